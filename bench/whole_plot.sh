#!/usr/bin/env bash
# The whole plot against Ghostscript: makes an A0 drawing of its own (400
# lines 1 pt wide and 50 filled polygons), plots it through the plot host
# at 360 and 720 dpi in True Color, 256 Grays and Bitonal, renders the same
# drawing as PostScript with Ghostscript's pwgraster device at the same
# resolution and depth, and prints each median time, the peak memory and
# the ratio. Long (minutes); not part of the tests or of CI.
#
#   bench/whole_plot.sh [RUNS]        RUNS per measurement, 3 when not given
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-3}

# What the benchmark needs beyond the build.
bench_packages=(ghostscript python3 time)
missing=()
for package in "${bench_packages[@]}"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' ||
        missing+=("$package")
done
if [ ${#missing[@]} -ne 0 ]; then
    sudo=""
    [ "$(id -u)" -ne 0 ] && sudo="sudo"
    echo "Installing: ${missing[*]}" >&2
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}" >/dev/null
fi
scripts/build.sh default >/dev/null

host=build/default/out/host/plothost
config=examples/velko-lf44.plotter.json
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# One measurement: the median time in seconds of RUNS runs and the largest
# peak memory in KiB.
measure() {
    local times=() peak=0 line
    for ((run = 0; run < runs; ++run)); do
        line=$(/usr/bin/time -f "%e %M" "$@" 2>&1 >/dev/null | tail -n 1)
        times+=("${line% *}")
        ((${line#* } > peak)) && peak=${line#* }
    done
    printf '%s %s\n' "$(printf '%s\n' "${times[@]}" | sort -n | sed -n "$(((runs + 1) / 2))p")" "$peak"
}

printf '%-12s %4s  %9s %9s  %9s %9s  %7s\n' entry dpi "host s" "host MiB" "gs s" "gs MiB" "host/gs"
for dpi in 360 720; do
    resolution=$([ "$dpi" = 360 ] && echo 0 || echo 1)
    for entry in "True Color" "256 Grays" "Bitonal"; do
        case $entry in
        "True Color") gs_depth=(-dcupsColorSpace=19 -dcupsBitsPerColor=8) ;;
        "256 Grays") gs_depth=(-dcupsColorSpace=18 -dcupsBitsPerColor=8) ;;
        Bitonal) gs_depth=(-dcupsColorSpace=3 -dcupsBitsPerColor=1) ;;
        esac
        python3 bench/whole_plot/a0_drawing.py "$entry" "$resolution" "$work/a0.plot.json" "$work/a0.ps"
        read -r host_s host_kib < <(measure "$host" plot "$work/a0.plot.json" --config "$config" \
            --output "$work/host.pwg")
        read -r gs_s gs_kib < <(measure gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=pwgraster \
            -r"$dpi" "${gs_depth[@]}" -sOutputFile="$work/gs.pwg" "$work/a0.ps")
        awk -v e="$entry" -v d="$dpi" -v hs="$host_s" -v hk="$host_kib" -v gs="$gs_s" -v gk="$gs_kib" \
            'BEGIN { printf "%-12s %4d  %9.2f %9.0f  %9.2f %9.0f  %7.2f\n", e, d, hs, hk / 1024, gs, gk / 1024, hs / gs }'
    done
done
