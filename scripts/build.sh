#!/usr/bin/env bash
# Configures and builds one preset (default: "default"): everything, or the
# targets given after it.
set -euo pipefail
cd "$(dirname "$0")/.."
preset=${1:-default}
shift || true
scripts/ensure-packages.sh
cmake --preset "$preset" >/dev/null
targets=()
for target in "$@"; do
    targets+=(--target "$target")
done
cmake --build --preset "$preset" -j "$(nproc)" "${targets[@]}"
