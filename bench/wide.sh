#!/usr/bin/env bash
# One folder with 1,000,000 files: Quarv's walk against du -ab (warm cache), and Quarv's
# peak memory against the size of the report it writes.
#
#   bench/wide.sh [--runs N] [--entries N] [--quarv BIN]
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
repo=$(dirname "$here")
runs=3
entries=1000000
quarv="$repo/build/src/app/quarv"
while (($#)); do
  case "$1" in
    --runs) runs=$2; shift 2 ;;
    --entries) entries=$2; shift 2 ;;
    --quarv) quarv=$2; shift 2 ;;
    -h | --help) sed -n '2,5p' "${BASH_SOURCE[0]}" | sed 's/^# \{0,1\}//'; exit 0 ;;
    *) echo "unknown option: $1" >&2; exit 2 ;;
  esac
done
[[ -x "$quarv" ]] || { echo "no quarv binary at $quarv (build target quarv)" >&2; exit 1; }
[[ -x /usr/bin/time ]] || apt-get install -y time >/dev/null

# Files of 0 to 96 bytes, named f0000000 on; built once and reused while the count holds.
tree="$here/trees/wide-$entries"
if [[ ! -d "$tree" || $(find "$tree" -mindepth 1 -maxdepth 1 | wc -l) -ne $entries ]]; then
  echo "tree: building $tree"
  rm -rf "$tree"
  python3 - "$tree" "$entries" <<'PY'
import os, sys
folder, count = sys.argv[1], int(sys.argv[2])
os.makedirs(folder)
for i in range(count):
    fd = os.open(f"{folder}/f{i:07d}", os.O_CREAT | os.O_WRONLY, 0o644)
    if i % 3:
        os.write(fd, b"x" * (i % 97))
    os.close(fd)
PY
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/empty"
seconds() { local start end; start=$(date +%s%N); "$@" >/dev/null; end=$(date +%s%N); echo $(((end - start) / 1000000)); }
median() { tr ' ' '\n' <<<"$1" | grep . | sort -n | awk '{v[NR] = $1} END { print v[int((NR + 1) / 2)] / 1000 }'; }

echo "tree: $tree, $entries files in one folder"
du -ab "$tree" >/dev/null  # warms the cache
du_times="" quarv_times=""
for ((i = 1; i <= runs; i++)); do
  du_times+="$(seconds du -ab "$tree") "
  quarv_times+="$(seconds "$quarv" -FE "-W:$work/r.txt" "$tree") "
done
du_s=$(median "$du_times")
quarv_s=$(median "$quarv_times")
printf 'median of %d runs: du -ab %.3f s, quarv -FE %.3f s, ratio %.2fx\n' "$runs" "$du_s" "$quarv_s" \
  "$(awk -v a="$quarv_s" -v b="$du_s" 'BEGIN { print a / b }')"

peak_kib() { /usr/bin/time -f %M -o "$work/peak" "$@" >/dev/null && cat "$work/peak"; }
empty_kib=$(peak_kib "$quarv" -FE "-W:$work/empty.txt" "$work/empty")
kib=$(peak_kib "$quarv" -FE "-W:$work/r.txt" "$tree")
bytes=$(stat -c %s "$work/r.txt")
r=$(awk -v k="$kib" -v e="$empty_kib" -v b="$bytes" 'BEGIN { printf "%.2f", (k - e) * 1024 / b }')
echo "peak memory: $kib KiB (empty program $empty_kib KiB), report $bytes bytes:" \
  "(peak - empty) / report = ${r}x  (goal <= 2x)"
