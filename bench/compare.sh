#!/usr/bin/env bash
# Times a run that compares with an earlier report against the plain run, and measures the
# memory the comparison adds, on the generated 200,000-file tree changed since its report:
# 10 % of its files grown, 5 % new and 5 % gone (warm cache).
#
#   bench/compare.sh [--runs N] [--scale S] [--tree DIR] [--quarv BIN]
#
# The tree is built once with bench/mktree.py, the changed tree from it by this script's own
# generator; both are reused while they still match.
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
repo=$(dirname "$here")
source "$here/common.sh"
walk_options 2,8 "$@"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
changed="$tree-changed"

# The tree as it is some time after its report: every file kept, grown (by half and up to
# 4 KiB), or gone, and new files beside them; sparse, as the tree is. Seeded, so that the
# same tree gives the same changes.
python3 - "$tree" "$changed" <<'PY'
import json, os, random, shutil, sys
source, out = sys.argv[1], sys.argv[2]
params = {"seed": 1, "grown": 0.10, "new": 0.05, "gone": 0.05,
          "source": json.load(open(source + ".manifest.json"))["digest"]}
manifest = out + ".manifest.json"
if os.path.isdir(out) and os.path.exists(manifest) and json.load(open(manifest))["params"] == params:
    print("changed tree: reusing " + out)
    sys.exit(0)
print("changed tree: building " + out)
shutil.rmtree(out, ignore_errors=True)
rng = random.Random(params["seed"])
folders, sizes, counts = [], [], {"grown": 0, "new": 0, "gone": 0, "files": 0}
for root, dirs, files in os.walk(source):
    dirs.sort()
    below = os.path.relpath(root, source)
    target = os.path.normpath(os.path.join(out, below))
    os.makedirs(target, exist_ok=True)
    folders.append(target)
    for name in sorted(files):
        size = os.lstat(os.path.join(root, name)).st_size
        sizes.append(size)
        draw = rng.random()
        if draw < params["gone"]:
            counts["gone"] += 1
            continue
        if draw < params["gone"] + params["grown"]:
            size += size // 2 + rng.randint(1, 4096)
            counts["grown"] += 1
        with open(os.path.join(target, name), "wb") as f:
            f.truncate(size)
        counts["files"] += 1
for i in range(round(len(sizes) * params["new"])):
    with open(os.path.join(rng.choice(folders), "new-%d.dat" % i), "wb") as f:
        f.truncate(rng.choice(sizes))
    counts["new"] += 1
    counts["files"] += 1
json.dump({"params": params, "counts": counts, "folders": len(folders)}, open(manifest, "w"))
PY

# The report of the tree before the changes, as the same folder gave it: a nightly run's.
"$quarv" -FE "-W:$work/before.txt" "$tree"
python3 - "$work/before.txt" "$tree" "$changed" <<'PY'
import sys
report, before, after = sys.argv[1:]
lines = open(report, "rb").read().split(b"\r\n")
old, new = before.encode() + b"/", after.encode() + b"/"
lines = [l.replace(b"\t" + old, b"\t" + new, 1) if b"\t" + old in l else l for l in lines]
open(report, "wb").write(b"\r\n".join(lines))
PY

names=(plain compare compare_sorted)
run_case() {
  case "$1" in
    plain) "$quarv" -FE "-W:$work/plain.txt" "$changed" ;;
    compare) "$quarv" -FE "--compare=$work/before.txt" "-W:$work/compare.txt" "$changed" ;;
    compare_sorted) "$quarv" -FE --sort=change "--compare=$work/before.txt" \
      "-W:$work/sorted.txt" "$changed" ;;
  esac
}

echo "quarv $("$quarv" --version | head -1)"
echo "tree: $changed, changed from $tree ($(tree_summary "$tree")):" \
  "$(python3 -c "import json; c = json.load(open('$changed.manifest.json'))['counts']; print(c['grown'], 'grown,', c['new'], 'new,', c['gone'], 'gone')")"
run_in_turns "$runs" "${names[@]}"
echo "report with the comparison: $(grep -c $'^\t-' "$work/compare.txt") gone rows," \
  "$(grep -c $'\t+' "$work/compare.txt") rows grown or new"

# The processor time of the same runs (user and system, every thread), which a loaded
# machine disturbs less than the wall time.
declare -A cpu
for name in "${names[@]}"; do
  times=""
  for ((i = 1; i <= runs; i++)); do
    /usr/bin/time -f "%U %S" -o "$work/cpu" bash -c "$(declare -f run_case); $(declare -p work changed quarv); run_case $name"
    times+="$(awk '{ printf "%d ", ($1 + $2) * 1e6 }' "$work/cpu")"
  done
  cpu[$name]=$(median "$times")
done

echo
echo "ratios of medians:"
line "--compare / plain" "${med[compare]}" "${med[plain]}" 1.3
line "--compare --sort=change / plain" "${med[compare_sorted]}" "${med[plain]}"
line "processor time, --compare / plain" "${cpu[compare]}" "${cpu[plain]}" 1.3

entries=$(python3 -c "import json; m = json.load(open('$changed.manifest.json')); print(m['counts']['files'] + m['folders'])")
plain_kib=$(peak_kib "$work/peak" "$quarv" -FE "-W:$work/mem.txt" "$changed")
compare_kib=$(peak_kib "$work/peak" "$quarv" -FE "--compare=$work/before.txt" "-W:$work/mem.txt" \
  "$changed")
per=$(awk -v c="$compare_kib" -v p="$plain_kib" -v n="$entries" \
  'BEGIN { printf "%.1f", (c - p) * 1024 / n }')
echo
echo "peak memory (max RSS):"
echo "  plain   ${plain_kib} KiB"
echo "  compare ${compare_kib} KiB, report compared with $(wc -l <"$work/before.txt") lines"
printf '  (compare - plain) / %s entries = %s bytes an entry   goal <= 24: %s\n' \
  "$entries" "$per" "$(verdict "$per" 24)"
