#!/usr/bin/env bash
# Builds the fuzz targets (preset "fuzz") and runs each one for SECONDS
# (default 30) from its seeds in fuzz/corpus/<target>. Fails on a finding; the
# input that caused it is kept in build/fuzz/findings/.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-30}
scripts/ensure-packages.sh
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "$(nproc)"

findings=build/fuzz/findings
mkdir -p "$findings"
# New inputs of this run stay out of the repository's seeds.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

for target in build/fuzz/fuzz/*_fuzz; do
    name=$(basename "$target")
    mkdir -p "$work/$name"
    echo "== $name for ${seconds}s" >&2
    # Inputs up to 64 KiB: beyond the largest seed, past every buffer limit
    # of the readers.
    if ! "$target" -max_total_time="$seconds" -timeout=25 -max_len=65536 -print_final_stats=1 \
        -artifact_prefix="$findings/$name-" "$work/$name" "fuzz/corpus/$name" \
        >"$work/$name.log" 2>&1; then
        tail -n 60 "$work/$name.log" >&2
        echo "$name: finding kept in $findings/" >&2
        exit 1
    fi
    grep -E '^stat::number_of_executed_units' "$work/$name.log" >&2 || true
done
