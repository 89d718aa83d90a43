#!/usr/bin/env bash
# Times the grid's row sort (bench_sort: 1,000,000 rows by size and by path from several
# starting orders) and, in the same run, sort(1) on the same rows written as a file.
#
#   bench/sort.sh [--rows N] [--runs R] [--bench BIN]
#
# sort(1) gets plain sizes (sort -n does not read thousands separators) in the C locale.
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
repo=$(dirname "$here")
rows=1000000
runs=3
bench="$repo/build/bench/bench_sort"

usage() { sed -n '2,7p' "${BASH_SOURCE[0]}" | sed 's/^# \{0,1\}//'; }

while (($#)); do
  case "$1" in
    --rows) rows=$2; shift 2 ;;
    --runs) runs=$2; shift 2 ;;
    --bench) bench=$2; shift 2 ;;
    -h | --help) usage; exit 0 ;;
    *) echo "unknown option: $1" >&2; usage >&2; exit 2 ;;
  esac
done
[[ -x "$bench" ]] || { echo "no benchmark at $bench (build target bench_sort)" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

echo "tools: $(sort --version | head -1)"
"$bench" --rows "$rows" --repeat "$runs" --root "$here/trees/walk/" --sort-input "$work/rows.txt" |
  tee "$work/grid.txt"
grid_seconds=$(awk '$1 == "size" && $2 == "random" { print $3 }' "$work/grid.txt")

LC_ALL=C sort -t$'\t' -k1,1n --parallel=1 "$work/rows.txt" >"$work/sorted.txt"  # warm-up
times=()
for ((i = 1; i <= runs; i++)); do
  start=$(date +%s%N)
  LC_ALL=C sort -t$'\t' -k1,1n --parallel=1 "$work/rows.txt" >"$work/sorted.txt"
  end=$(date +%s%N)
  times+=("$(((end - start) / 1000))")
done
sort_seconds=$(printf '%s\n' "${times[@]}" | sort -n | awk '{v[NR] = $1} END {
  if (NR % 2) print v[(NR + 1) / 2] / 1e6; else print (v[NR / 2] + v[NR / 2 + 1]) / 2e6 }')

echo
printf 'sort -t\\t -k1,1n --parallel=1 on %s rows (%s bytes): median %.3f s over %s runs\n' \
  "$rows" "$(stat -c %s "$work/rows.txt")" "$sort_seconds" "$runs"
awk -v g="$grid_seconds" -v s="$sort_seconds" 'BEGIN {
  r = g / s
  printf "grid size sort from random / sort(1): %.3f s / %.3f s = %.2fx   goal <= 1x: %s\n",
    g, s, r, (r <= 1 ? "met" : "MISSED") }'
