#!/usr/bin/env bash
# The main job: builds the project and runs the plot host on the bundled example.
set -euo pipefail
cd "$(dirname "$0")"
scripts/build.sh default
exec build/default/out/host/plothost load "$@"
