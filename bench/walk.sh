#!/usr/bin/env bash
# Times Quarv's main job against du and find on a generated 200,000-file tree (warm cache)
# and measures its peak memory against the size of the report it writes.
#
#   bench/walk.sh [--runs N] [--scale S] [--tree DIR] [--quarv BIN]
#
# The tree is built once with bench/mktree.py and reused while it still verifies.
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
repo=$(dirname "$here")
source "$here/common.sh"
walk_options 2,7 "$@"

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

echo "tools: $(du --version | head -1); $(find --version | head -1); quarv $("$quarv" --version | head -1)"
echo "tree: $tree, $(tree_summary "$tree")"
run_in_turns "$runs" "${names[@]}"

echo
echo "ratios of medians:"
line "quarv -FE / du -ab" "${med[quarv_FE]}" "${med[du]}" 1.0
line "quarv -FETQGB / du -ab" "${med[quarv_FETQGB]}" "${med[du]}" 1.5
line "quarv -FEI / quarv -FE" "${med[quarv_FEI]}" "${med[quarv_FE]}" 1.25
line "find / du -ab" "${med[find]}" "${med[du]}"
line "quarv -FE / find" "${med[quarv_FE]}" "${med[find]}"

empty_kib=$(peak_kib "$work/peak" "$quarv" -FE "-W:$work/empty.txt" "$work/empty")
version_kib=$(peak_kib "$work/peak" "$quarv" --version)
echo
echo "peak memory (max RSS):"
echo "  quarv --version                    ${version_kib} KiB"
echo "  quarv -FE on an empty folder       ${empty_kib} KiB   (the empty program)"
entries=$(python3 -c "import json; e = json.load(open('$tree.manifest.json'))['expect']; print(e['files'] + e['dirs_below_root'] + 1)")
declare -A entry_goal=([FE]=100 [FETQGB]=130)
for flags in FE FETQGB FEI; do
  kib=$(peak_kib "$work/peak" "$quarv" "-$flags" "-W:$work/mem.txt" "$tree")
  bytes=$(stat -c %s "$work/mem.txt")
  r=$(awk -v k="$kib" -v e="$empty_kib" -v b="$bytes" 'BEGIN { printf "%.2f", (k - e) * 1024 / b }')
  per=$(awk -v k="$kib" -v e="$empty_kib" -v n="$entries" 'BEGIN { printf "%.0f", (k - e) * 1024 / n }')
  printf '  quarv -%-7s %9s KiB, report %s bytes (%s lines): (peak - empty) / report = %sx   goal <= 2x: %s\n' \
    "$flags" "$kib" "$bytes" "$(wc -l <"$work/mem.txt")" "$r" "$(verdict "$r" 2)"
  goal=${entry_goal[$flags]:-}
  printf '  %-16s (peak - empty) / %s entries = %s bytes an entry%s\n' "" "$entries" "$per" \
    "${goal:+   goal <= $goal: $(verdict "$per" "$goal")}"
done
