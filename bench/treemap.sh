#!/usr/bin/env bash
# Times the treemap of a -FE run on the generated walk trees: at scale 1 (200,000 files) and
# scale 5 (1,000,000 files) unless --scale names others. For each: the tree built from the
# listing and its bytes an entry, the layout alone, layout and drawing at 1600 x 1000, the
# window's first picture (tree included) and its picture after a resize, and the peak memory
# the open window adds to the listing's.
#
#   bench/treemap.sh [--runs N] [--scale S]... [--trees DIR] [--build DIR]
#
# The trees are built once with bench/mktree.py in DIR (default bench/trees, as walk and
# walk-S) and reused while they still verify.
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
repo=$(dirname "$here")
source "$here/common.sh"
runs=5
scales=()
trees="$here/trees"
build="$repo/build"

usage() { sed -n '2,11p' "${BASH_SOURCE[0]}" | sed 's/^# \{0,1\}//'; }

while (($#)); do
  case "$1" in
    --runs) runs=$2; shift 2 ;;
    --scale) scales+=("$2"); shift 2 ;;
    --trees) trees=$2; shift 2 ;;
    --build) build=$2; shift 2 ;;
    -h | --help) usage; exit 0 ;;
    *) echo "unknown option: $1" >&2; usage >&2; exit 2 ;;
  esac
done
((${#scales[@]})) || scales=(1 5)

bench="$build/bench/bench_treemap"
[[ -x "$bench" ]] || { echo "no $bench (build target bench_treemap)" >&2; exit 1; }

for scale in "${scales[@]}"; do
  tree=$(default_tree walk "$scale" "$trees")
  prepare_tree walk "$tree" "$scale"
  echo "tree: $tree, $(tree_summary "$tree")"
  "$bench" "$tree" "$runs" | sed 's/^/  /'
  echo
done
