#!/usr/bin/env bash
# Times the Windows build's batch run under Wine against the Linux build's on the walk tree
# (bench/mktree.py, as bench/walk.sh uses it) and prints the ratio, Wine's own cost included.
#
#   bench/windows.sh [--runs N] [--scale S] [--tree DIR] [--quarv BIN]
#
# --quarv names the Linux program; the Windows one is build-windows/quarv.exe, run through
# build-windows/wine-run. Both write -FE reports, which must be the same but for the paths.
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
repo=$(dirname "$here")
source "$here/common.sh"
walk_options 2,9 "$@"
exe="$repo/build-windows/quarv.exe"
wine_run="$repo/build-windows/wine-run"
[[ -f "$exe" && -x "$wine_run" ]] || { echo "no Windows build (scripts/build-windows)" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
tree=$(cd "$tree" && pwd)
wtree="Z:${tree//\//\\}"
wwork="Z:${work//\//\\}"
# Both order names as the C locale does (the Windows build has no other order yet); Wine
# reads the names on disk in the character set of the locale it starts in.
export TZ=UTC
wine() { LC_ALL=C.UTF-8 "$wine_run" "$@"; }

names=(linux_FE wine_FE wine_start)
run_case() {
  case "$1" in
    linux_FE) LC_ALL=C "$quarv" -FE "-W:$work/linux.txt" "$tree" ;;
    wine_FE) wine "$exe" /FE "/W:$wwork\\windows.txt" "$wtree" ;;
    # The cost of starting a program under Wine, on an empty folder.
    wine_start) wine "$exe" /FE "/W:$wwork\\empty.txt" "$wwork" ;;
  esac
}

echo "tree: $tree, $(tree_summary "$tree")"
wine  # the prefix, made once, before anything is timed
run_in_turns "$runs" "${names[@]}"

sed "s|$tree|<base>|" "$work/linux.txt" >"$work/linux.norm"
sed "s|Z:${tree//\//\\\\}|<base>|; s|\\\\|/|g" "$work/windows.txt" >"$work/windows.norm"
same=$(cmp -s "$work/linux.norm" "$work/windows.norm" && echo yes || echo no)
rows=$(cmp -s <(sort "$work/linux.norm") <(sort "$work/windows.norm") && echo yes || echo no)
echo
echo "ratios of medians:"
line "quarv.exe /FE under Wine / quarv -FE" "${med[wine_FE]}" "${med[linux_FE]}"
line "(wine_FE - wine_start) / quarv -FE" \
  "$(awk -v a="${med[wine_FE]}" -v b="${med[wine_start]}" 'BEGIN { print a - b }')" "${med[linux_FE]}"
echo "  the same report but for the paths: $same (the same rows in any order: $rows)"
