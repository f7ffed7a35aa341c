#!/usr/bin/env bash
# The main job: builds what a plot needs (the host, the driver and the
# modules it loads; ./test.sh builds the rest), plots the bundled example
# through the plot host to files and writes a preview PNG of what was
# printed; the host prints where they are. Further arguments go to
# `plothost plot`.
set -euo pipefail
cd "$(dirname "$0")"
scripts/build.sh default plot_tools
out=build/example
mkdir -p "$out"
exec build/default/out/host/plothost plot examples/site-plans.plot.json \
    --config examples/velko-lf44.plotter.json \
    --output "$out/site-plans.pwg" \
    --preview "$out/site-plans-preview.png" "$@"
