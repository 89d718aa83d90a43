#!/usr/bin/env bash
# Times Quarv's batch run through its windows (a display, the windows minimised, the grid
# filled, quit at the end) against the headless run (no display) on the generated
# 200,000-file tree, checks that both write the same report, compares their peak memory,
# and measures the longest gap between two message polls while the grid fills.
#
#   bench/gui.sh [--runs N] [--scale S] [--tree DIR] [--build DIR] [--rows N]
#
# Everything with a display runs inside one xvfb-run session, so that starting the X
# server is not timed. The server runs with -noreset, as a desktop's server does: without
# another client it would reset after every run and compile its keymap again for the next.
# --rows also times a synthetic listing of N rows being filled, sorted and scrolled
# (default 1,000,000; 0 skips it).
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
repo=$(dirname "$here")
source "$here/common.sh"
runs=5
scale=1
tree=""
build="$repo/build"
rows=1000000

usage() { sed -n '2,13p' "${BASH_SOURCE[0]}" | sed 's/^# \{0,1\}//'; }

while (($#)); do
  case "$1" in
    --runs) runs=$2; shift 2 ;;
    --scale) scale=$2; shift 2 ;;
    --tree) tree=$2; shift 2 ;;
    --build) build=$2; shift 2 ;;
    --rows) rows=$2; shift 2 ;;
    -h | --help) usage; exit 0 ;;
    --inside-display) inside=1; shift ;;
    *) echo "unknown option: $1" >&2; usage >&2; exit 2 ;;
  esac
done

quarv="$build/src/app/quarv"
bench_gui="$build/bench/bench_gui"
for binary in "$quarv" "$bench_gui"; do
  [[ -x "$binary" ]] || { echo "no $binary (build targets quarv and bench_gui)" >&2; exit 1; }
done
[[ -n "$tree" ]] || tree=$(default_tree walk "$scale")

# The part that needs the display runs again inside xvfb-run.
if [[ -z "${inside:-}" ]]; then
  command -v xvfb-run >/dev/null || { echo "xvfb-run is missing (package xvfb)" >&2; exit 1; }
  need_gnu_time
  prepare_tree walk "$tree" "$scale"
  exec xvfb-run -a -s "-noreset -screen 0 1280x1024x24" "${BASH_SOURCE[0]}" --inside-display \
    --runs "$runs" --tree "$tree" --build "$build" --rows "$rows"
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export XDG_RUNTIME_DIR="$work/runtime" XDG_CONFIG_HOME="$work/config"
mkdir -m 700 "$XDG_RUNTIME_DIR"
headless() { env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$@"; }

echo "tree: $tree, $(tree_summary "$tree")"
echo "display: $DISPLAY (Xvfb); warming the cache and the X server ..."
headless "$quarv" -FE "-W:$work/headless.txt" "$tree"
"$quarv" -FE "-W:$work/gui.txt" "$tree"

headless_times="" gui_times=""
for ((i = 1; i <= runs; i++)); do
  start=$(now_ns)
  headless "$quarv" -FE "-W:$work/headless.txt" "$tree"
  headless_times+="$((($(now_ns) - start) / 1000)) "
  start=$(now_ns)
  "$quarv" -FE "-W:$work/gui.txt" "$tree"
  gui_times+="$((($(now_ns) - start) / 1000)) "
done

runs_of() { for t in $1; do awk -v t="$t" 'BEGIN { printf "%.3f ", t / 1e6 }'; done; }
h=$(median "$headless_times")
g=$(median "$gui_times")
ratio=$(awk -v a="$g" -v b="$h" 'BEGIN { printf "%.2f", a / b }')
echo
echo "median wall time over $runs runs (seconds):"
printf '  headless (no display)   %7.3f   (runs: %s)\n' "$h" "$(runs_of "$headless_times")"
printf '  windows, minimised      %7.3f   (runs: %s)\n' "$g" "$(runs_of "$gui_times")"
echo "  windows / headless      ${ratio}x   goal <= 1.3x: $(verdict "$ratio" 1.3)"
if cmp -s "$work/headless.txt" "$work/gui.txt"; then
  echo "  reports: the same $(stat -c %s "$work/gui.txt") bytes"
else
  echo "  reports: DIFFER"
fi

peak_kib() { /usr/bin/time -f %M -o "$work/peak" "$@" >/dev/null && cat "$work/peak"; }
hk=$(peak_kib env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$quarv" -FE "-W:$work/m.txt" "$tree")
gk=$(peak_kib "$quarv" -FE "-W:$work/m.txt" "$tree")
delta=$(awk -v a="$gk" -v b="$hk" 'BEGIN { printf "%.1f", (a - b) / 1024 }')
echo
echo "peak memory (max RSS): headless ${hk} KiB, windows ${gk} KiB"
echo "  windows - headless      ${delta} MiB   goal <= 80 MiB: $(verdict "$delta" 80)"

echo
echo "message polls (longest gap goal <= 50 ms):"
"$bench_gui" batch "$tree" "$work/polls.txt" | sed 's/^/  /'
"$bench_gui" shown "$tree" | sed 's/^/  /'
if ((rows > 0)); then
  "$bench_gui" rows "$rows" | sed 's/^/  /'
fi
