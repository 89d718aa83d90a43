#!/usr/bin/env bash
# Reading ahead on helper threads: the walk against du -ab with cold and warm caches, and
# "Same" against jdupes -r with cold caches, each beside Quarv on one thread
# (QUARV_READ_AHEAD=0). Cold runs drop the page cache before every command (root only).
#
#   bench/readahead.sh [--runs N] [--scale S] [--helpers N] [--quarv BIN]
#
# --scale scales both generated trees, the walk tree and the dups tree.
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
repo=$(dirname "$here")
source "$here/common.sh"
runs=5
scale=1
helpers=4
quarv="$repo/build/src/app/quarv"
while (($#)); do
  case "$1" in
    --runs) runs=$2; shift 2 ;;
    --scale) scale=$2; shift 2 ;;
    --helpers) helpers=$2; shift 2 ;;
    --quarv) quarv=$2; shift 2 ;;
    -h | --help) sed -n '2,8p' "${BASH_SOURCE[0]}" | sed 's/^# \{0,1\}//'; exit 0 ;;
    *) echo "unknown option: $1" >&2; exit 2 ;;
  esac
done
[[ -x "$quarv" ]] || { echo "no quarv binary at $quarv (build target quarv)" >&2; exit 1; }
[[ $(id -u) -eq 0 ]] || { echo "cold runs drop the page cache: run as root" >&2; exit 1; }
need_gnu_time
command -v jdupes >/dev/null || apt-get install -y jdupes >/dev/null

walk_tree=$(default_tree walk "$scale")
prepare_tree walk "$walk_tree" "$scale"
dups_tree=$(default_tree dups "$scale")
prepare_tree dups "$dups_tree" "$scale"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
drop() { sync; echo 3 >/proc/sys/vm/drop_caches; }

run_case() {
  case "$1" in
    du) du -ab "$walk_tree" >"$work/du.txt" ;;
    one) QUARV_READ_AHEAD=0 "$quarv" -FE "-W:$work/one.txt" "$walk_tree" ;;
    ahead) QUARV_READ_AHEAD=$helpers "$quarv" -FE "-W:$work/ahead.txt" "$walk_tree" ;;
    jdupes) jdupes -r "$dups_tree" >"$work/jdupes.txt" ;;
    zone) QUARV_READ_AHEAD=0 "$quarv" -Z "-W:$work/zone.txt" "$dups_tree" ;;
    zahead) QUARV_READ_AHEAD=$helpers "$quarv" -Z "-W:$work/zahead.txt" "$dups_tree" ;;
  esac
}

# times NAME COLD: one run's wall time in microseconds, after dropping the cache if COLD.
declare -A times
# Runs take turns so that a slow phase of the machine hits every command alike.
measure() {
  local name=$1 cold=$2 start end
  [[ $cold == 1 ]] && drop
  start=$(now_ns)
  run_case "$name"
  end=$(now_ns)
  times[$name$cold]+="$(((end - start) / 1000)) "
}

echo "tools: $(du --version | head -1); $(jdupes --version | head -1); $("$quarv" --version)"
echo "walk tree: $walk_tree ($(tree_summary "$walk_tree")); dups tree: $dups_tree; helpers: $helpers"
for name in du one ahead; do run_case "$name"; done  # warms the cache
for ((i = 1; i <= runs; i++)); do
  for name in du one ahead; do measure "$name" 0; done
done
for ((i = 1; i <= runs; i++)); do
  for name in du one ahead jdupes zone zahead; do measure "$name" 1; done
done
cmp -s "$work/one.txt" "$work/ahead.txt" && cmp -s "$work/zone.txt" "$work/zahead.txt" ||
  { echo "REPORTS DIFFER with and without read-ahead" >&2; exit 1; }

declare -A med
for key in "${!times[@]}"; do med[$key]=$(median "${times[$key]}"); done
echo
echo "median wall time over $runs runs (seconds): warm / cold"
for name in du one ahead; do printf '  %-8s %8.3f / %8.3f\n' "$name" "${med[${name}0]}" "${med[${name}1]}"; done
for name in jdupes zone zahead; do printf '  %-8s %8s / %8.3f\n' "$name" "" "${med[${name}1]}"; done
echo
echo "ratios of medians:"
line "cold: quarv -FE / du -ab" "${med[ahead1]}" "${med[du1]}" 0.6
line "cold: quarv -FE on one thread / du -ab" "${med[one1]}" "${med[du1]}"
line "warm: quarv -FE / du -ab" "${med[ahead0]}" "${med[du0]}" 0.55
line "warm: quarv -FE on one thread / du -ab" "${med[one0]}" "${med[du0]}"
line "cold: quarv -Z / jdupes -r" "${med[zahead1]}" "${med[jdupes1]}" 0.7
line "cold: quarv -Z on one thread / jdupes -r" "${med[zone1]}" "${med[jdupes1]}"

one_kib=$(QUARV_READ_AHEAD=0 peak_kib "$work/peak" "$quarv" -FE "-W:$work/m.txt" "$walk_tree")
ahead_kib=$(QUARV_READ_AHEAD=$helpers peak_kib "$work/peak" "$quarv" -FE "-W:$work/m.txt" "$walk_tree")
echo
echo "peak memory of -FE: one thread $one_kib KiB, read-ahead $ahead_kib KiB"
line "read-ahead / one thread" "$ahead_kib" "$one_kib" 1.2
