#!/usr/bin/env bash
# Times the counting options against the plain -FE run on a generated 200,000-file tree (warm
# cache): --links=once, --disk-usage, twenty exclude patterns of every shape, and all at once.
#
#   bench/counting.sh [--runs N] [--scale S] [--tree DIR] [--quarv BIN]
#
# The tree is built once with bench/mktree.py and reused while it still verifies.
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
repo=$(dirname "$here")
source "$here/common.sh"
walk_options 2,7 "$@"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Names, extensions, prefixes, general and path patterns, as users write them; few match.
excludes=()
for pattern in .git node_modules __pycache__ '*.o' '*.pyc' '*.swp' '*~' '*.tmp' '*.bak' \
  'tmp*' 'cache*' '.#*' 'core.[0-9]' '*mid*zz' 'a?c.zz' 'build/out' 'x/*/y' '*/target' \
  'docs/*.pdf' 'vendor/*'; do
  excludes+=("--exclude=$pattern")
done

names=(plain links_once disk_usage excludes20 all)
run_case() {
  case "$1" in
    plain) "$quarv" -FE "-W:$work/plain.txt" "$tree" ;;
    links_once) "$quarv" -FE --links=once "-W:$work/links.txt" "$tree" ;;
    disk_usage) "$quarv" -FE --disk-usage "-W:$work/disk.txt" "$tree" ;;
    excludes20) "$quarv" -FE "${excludes[@]}" "-W:$work/excludes.txt" "$tree" ;;
    all) "$quarv" -FE --links=once --disk-usage --one-file-system --exclude-caches \
      "${excludes[@]}" "-W:$work/all.txt" "$tree" ;;
  esac
}

echo "quarv $("$quarv" --version | head -1)"
echo "tree: $tree, $(tree_summary "$tree")"
run_in_turns "$runs" "${names[@]}"

echo
echo "ratios of medians:"
line "--links=once / plain" "${med[links_once]}" "${med[plain]}" 1.05
line "--disk-usage / plain" "${med[disk_usage]}" "${med[plain]}" 1.05
line "20 excludes / plain" "${med[excludes20]}" "${med[plain]}" 1.1
line "all options / plain" "${med[all]}" "${med[plain]}"
echo "report lines: plain $(wc -l <"$work/plain.txt"), 20 excludes $(wc -l <"$work/excludes.txt")"
