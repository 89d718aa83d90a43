#!/usr/bin/env bash
# Times sorting by path in the user's locale on the generated 200,000-file tree (warm
# cache): quarv -FEP with LC_ALL=en_US.UTF-8 and de_DE.UTF-8 against the same run in the C
# locale, and in the C locale against the unsorted -FE; then the peak memory of each sorted
# run against the unsorted run in the same locale. sort -f over the same paths in en_US is
# timed beside as the standard tool.
#
#   bench/locale.sh [--runs N] [--scale S] [--tree DIR] [--quarv BIN]
#
# The two locales are compiled into bench/trees/locales with scripts/compile-locales.
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
repo=$(dirname "$here")
source "$here/common.sh"
walk_options 2,10 "$@"
export LOCPATH="$here/trees/locales"
"$repo/scripts/compile-locales" "$LOCPATH" en_US de_DE

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
find "$tree" >"$work/paths.txt"

# quarv_<locale>_<switches>
names=(quarv_C_FE quarv_C_FEP quarv_en_US_FEP quarv_de_DE_FEP sort_en_US)
locale_of() {
  case "$1" in
    *_C_*) echo C ;;
    *en_US*) echo en_US.UTF-8 ;;
    *de_DE*) echo de_DE.UTF-8 ;;
  esac
}
run_case() {
  case "$1" in
    sort_en_US) LC_ALL=en_US.UTF-8 sort -f --parallel=1 "$work/paths.txt" >"$work/sorted.txt" ;;
    *) LC_ALL=$(locale_of "$1") "$quarv" "-${1##*_}" "-W:$work/$1.txt" "$tree" ;;
  esac
}

echo "tools: $(sort --version | head -1); quarv $("$quarv" --version | head -1)"
echo "tree: $tree, $(tree_summary "$tree")"
run_in_turns "$runs" "${names[@]}"

echo
echo "ratios of medians:"
line "en_US.UTF-8 -FEP / C -FEP" "${med[quarv_en_US_FEP]}" "${med[quarv_C_FEP]}" 1.25
line "de_DE.UTF-8 -FEP / C -FEP" "${med[quarv_de_DE_FEP]}" "${med[quarv_C_FEP]}" 1.25
line "C -FEP / C -FE" "${med[quarv_C_FEP]}" "${med[quarv_C_FE]}" 1.25
line "en_US.UTF-8 -FEP / sort -f (en_US)" "${med[quarv_en_US_FEP]}" "${med[sort_en_US]}"

echo
echo "peak memory (max RSS), sorted run / unsorted run in the same locale:"
for locale in C en_US.UTF-8 de_DE.UTF-8; do
  unsorted=$(peak_kib "$work/peak" env LC_ALL="$locale" "$quarv" -FE "-W:$work/mem.txt" "$tree")
  sorted=$(peak_kib "$work/peak" env LC_ALL="$locale" "$quarv" -FEP "-W:$work/mem.txt" "$tree")
  line "$locale -FEP $sorted KiB / -FE $unsorted KiB" "$sorted" "$unsorted" 1.3
done
