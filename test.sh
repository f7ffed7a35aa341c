#!/usr/bin/env bash
# Builds the project and runs every test (preset "default", or the one given).
set -euo pipefail
cd "$(dirname "$0")"
preset=${1:-default}
scripts/build.sh "$preset"
ctest --preset "$preset" -j "$(nproc)"
