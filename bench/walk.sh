#!/usr/bin/env bash
# Times Quarv's main job against du and find on a generated 200,000-file tree (warm cache)
# and measures its peak memory against the size of the report it writes.
#
#   bench/walk.sh [--runs N] [--scale S] [--tree DIR] [--quarv BIN]
#
# The tree is built once with the shared generator and reused while it still verifies.
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
repo=$(dirname "$here")
source "$here/walk-tree.sh"
runs=5
scale=1
tree=""
quarv="$repo/build-bench/src/app/quarv"

usage() { sed -n '2,8p' "${BASH_SOURCE[0]}" | sed 's/^# \{0,1\}//'; }

while (($#)); do
  case "$1" in
    --runs) runs=$2; shift 2 ;;
    --scale) scale=$2; shift 2 ;;
    --tree) tree=$2; shift 2 ;;
    --quarv) quarv=$2; shift 2 ;;
    -h | --help) usage; exit 0 ;;
    *) echo "unknown option: $1" >&2; usage >&2; exit 2 ;;
  esac
done

if [[ -z "$tree" ]]; then
  if [[ "$scale" == 1 ]]; then tree="$here/trees/walk"; else tree="$here/trees/walk-$scale"; fi
fi
[[ -x "$quarv" ]] || { echo "no quarv binary at $quarv (build target quarv)" >&2; exit 1; }

# Peak memory comes from GNU time; the shell keyword cannot report it.
if [[ ! -x /usr/bin/time ]]; then
  apt-get install -y time >/dev/null
fi

ensure_walk_tree "$tree" "$scale"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/empty"

names=(du find quarv_FE quarv_FETQGB quarv_FEI)
run_case() {
  case "$1" in
    du) du -ab "$tree" >"$work/du.txt" ;;
    find) find "$tree" -printf '%s\t%p\n' >"$work/find.txt" ;;
    quarv_FE) "$quarv" -FE "-W:$work/fe.txt" "$tree" ;;
    quarv_FETQGB) "$quarv" -FETQGB "-W:$work/all.txt" "$tree" ;;
    quarv_FEI) "$quarv" -FEI "-W:$work/sorted.txt" "$tree" ;;
  esac
}

now_ns() { date +%s%N; }

echo "tools: $(du --version | head -1); $(find --version | head -1); quarv $("$quarv" --version | head -1)"
echo "tree: $tree, $(python3 -c "import json; e = json.load(open('$tree.manifest.json'))['expect']; print(e['files'], 'files,', e['dirs_below_root'], 'directories')")"
echo "warming the cache ..."
for name in "${names[@]}"; do run_case "$name"; done

# Runs take turns so that a slow phase of the machine hits every command alike.
declare -A times
for ((i = 1; i <= runs; i++)); do
  for name in "${names[@]}"; do
    start=$(now_ns)
    run_case "$name"
    end=$(now_ns)
    times[$name]+="$(((end - start) / 1000)) "
  done
done

median() { tr ' ' '\n' <<<"$1" | grep . | sort -n | awk '{v[NR] = $1} END {
  if (NR % 2) print v[(NR + 1) / 2] / 1e6; else print (v[NR / 2] + v[NR / 2 + 1]) / 2e6 }'; }
declare -A med
echo
echo "median wall time over $runs runs (seconds):"
for name in "${names[@]}"; do
  med[$name]=$(median "${times[$name]}")
  printf '  %-14s %8.3f   (runs: %s)\n' "$name" "${med[$name]}" \
    "$(for t in ${times[$name]}; do awk -v t="$t" 'BEGIN { printf "%.3f ", t / 1e6 }'; done)"
done

ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }
verdict() { awk -v r="$1" -v g="$2" 'BEGIN { print (r <= g ? "met" : "MISSED") }'; }
line() {
  local r
  r=$(ratio "$2" "$3")
  if [[ -n "${4:-}" ]]; then
    printf '  %-34s %6sx   goal <= %sx: %s\n' "$1" "$r" "$4" "$(verdict "$r" "$4")"
  else
    printf '  %-34s %6sx\n' "$1" "$r"
  fi
}
echo
echo "ratios of medians:"
line "quarv -FE / du -ab" "${med[quarv_FE]}" "${med[du]}" 1.0
line "quarv -FETQGB / du -ab" "${med[quarv_FETQGB]}" "${med[du]}" 1.5
line "quarv -FEI / quarv -FE" "${med[quarv_FEI]}" "${med[quarv_FE]}" 1.25
line "find / du -ab" "${med[find]}" "${med[du]}"
line "quarv -FE / find" "${med[quarv_FE]}" "${med[find]}"

peak_kib() { /usr/bin/time -f %M -o "$work/peak" "$@" >/dev/null && cat "$work/peak"; }
empty_kib=$(peak_kib "$quarv" -FE "-W:$work/empty.txt" "$work/empty")
version_kib=$(peak_kib "$quarv" --version)
echo
echo "peak memory (max RSS):"
echo "  quarv --version                    ${version_kib} KiB"
echo "  quarv -FE on an empty folder       ${empty_kib} KiB   (the empty program)"
for flags in FE FETQGB FEI; do
  kib=$(peak_kib "$quarv" "-$flags" "-W:$work/mem.txt" "$tree")
  bytes=$(stat -c %s "$work/mem.txt")
  r=$(awk -v k="$kib" -v e="$empty_kib" -v b="$bytes" 'BEGIN { printf "%.2f", (k - e) * 1024 / b }')
  printf '  quarv -%-7s %9s KiB, report %s bytes (%s lines): (peak - empty) / report = %sx   goal <= 2x: %s\n' \
    "$flags" "$kib" "$bytes" "$(wc -l <"$work/mem.txt")" "$r" "$(verdict "$r" 2)"
done
