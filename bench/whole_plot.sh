#!/usr/bin/env bash
# The whole plot against Ghostscript: makes an A0 drawing of its own (400
# lines 1 pt wide and 50 filled polygons), plots it through the plot host
# at 360 and 720 dpi in True Color, 256 Grays and Bitonal, renders the same
# drawing as PostScript with Ghostscript's pwgraster device at the same
# resolution and depth, and prints each median time, the peak memory and
# the ratio; for the host also its median user and system seconds and the
# seconds its page images took to be faulted in (first touch, by threads of
# their own alongside the drawing) and cleared.
# Long (minutes); not part of the tests or of CI.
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

# One measurement of RUNS runs: the median wall, user and system seconds,
# the largest peak memory in KiB, and the median seconds the imaging library
# logged for making page memory ready and for clearing it ("-" when it
# logged none).
measure() {
    local walls=() users=() systems=() readies=() zeros=() peak=0 line
    local log="$work/memory.log"
    for ((run = 0; run < runs; ++run)); do
        rm -f "$log"
        line=$(IMGO_PAGE_MEMORY_LOG="$log" /usr/bin/time -f "%e %U %S %M" "$@" 2>&1 >/dev/null |
            tail -n 1)
        read -r wall user system kib <<<"$line"
        walls+=("$wall") users+=("$user") systems+=("$system")
        ((kib > peak)) && peak=$kib
        if [ -s "$log" ]; then
            readies+=("$(logged_seconds ready "$log")")
            zeros+=("$(logged_seconds zero "$log")")
        fi
    done
    printf '%s %s %s %s %s %s\n' "$(median "${walls[@]}")" "$(median "${users[@]}")" \
        "$(median "${systems[@]}")" "$peak" "$(median "${readies[@]}")" "$(median "${zeros[@]}")"
}

median() {
    if [ $# -eq 0 ]; then
        echo -
    else
        printf '%s\n' "$@" | sort -n | sed -n "$((($# + 1) / 2))p"
    fi
}

# The seconds of every STEP line of the imaging library's log, summed.
logged_seconds() {
    awk -v step="$1" '$1 == step { sub("seconds=", "", $4); sum += $4 } END { printf "%.3f", sum }' "$2"
}

printf '%-12s %4s  %7s %7s %7s %7s %7s %8s  %7s %8s  %7s\n' entry dpi "host s" "user s" \
    "sys s" "touch s" "clear s" "host MiB" "gs s" "gs MiB" "host/gs"
for dpi in 360 720; do
    resolution=$([ "$dpi" = 360 ] && echo 0 || echo 1)
    for entry in "True Color" "256 Grays" "Bitonal"; do
        case $entry in
        "True Color") gs_depth=(-dcupsColorSpace=19 -dcupsBitsPerColor=8) ;;
        "256 Grays") gs_depth=(-dcupsColorSpace=18 -dcupsBitsPerColor=8) ;;
        Bitonal) gs_depth=(-dcupsColorSpace=3 -dcupsBitsPerColor=1) ;;
        esac
        python3 bench/whole_plot/a0_drawing.py "$entry" "$resolution" "$work/a0.plot.json" "$work/a0.ps"
        read -r host_s user_s sys_s host_kib touch_s clear_s < <(measure "$host" plot \
            "$work/a0.plot.json" --config "$config" --output "$work/host.pwg")
        read -r gs_s _ _ gs_kib _ _ < <(measure gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=pwgraster \
            -r"$dpi" "${gs_depth[@]}" -sOutputFile="$work/gs.pwg" "$work/a0.ps")
        awk -v e="$entry" -v d="$dpi" -v hs="$host_s" -v us="$user_s" -v ss="$sys_s" \
            -v ts="$touch_s" -v cs="$clear_s" -v hk="$host_kib" -v gs="$gs_s" -v gk="$gs_kib" \
            'BEGIN { printf "%-12s %4d  %7.2f %7.2f %7.2f %7s %7s %8.0f  %7.2f %8.0f  %7.2f\n",
                     e, d, hs, us, ss, ts, cs, hk / 1024, gs, gk / 1024, hs / gs }'
    done
done
