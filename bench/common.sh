# Shared by the benchmark scripts (sourced after setting here and repo): the generated trees,
# medians and ratio lines.

mktree="$here/mktree.py"

# prepare_tree SHAPE TREE SCALE: the tree of that shape and scale with seed 1, reused when its
# manifest says so and it still verifies, built otherwise.
prepare_tree() {
  local shape=$1 tree=$2 scale=$3
  if [[ -d "$tree" && -f "$tree.manifest.json" ]] &&
    python3 - "$tree.manifest.json" "$shape" "$scale" <<'PY' &&
import json, sys
m = json.load(open(sys.argv[1]))
p = m.get("params", {})
ok = (m.get("shape"), m.get("seed"), p.get("scale")) == (sys.argv[2], 1, float(sys.argv[3]))
sys.exit(0 if ok else 1)
PY
    python3 "$mktree" --verify --quiet --out "$tree" >/dev/null; then
    echo "tree: reusing $tree (verified)"
  else
    echo "tree: building $tree"
    python3 "$mktree" --shape "$shape" --seed 1 --scale "$scale" --force --quiet --out "$tree"
  fi
}

# default_tree SHAPE SCALE [DIR]: where the tree of that shape and scale lives, in DIR
# (default bench/trees).
default_tree() {
  local dir=${3:-$here/trees}
  if [[ "$2" == 1 ]]; then echo "$dir/$1"; else echo "$dir/$1-$2"; fi
}

tree_summary() {
  python3 -c "import json; e = json.load(open('$1.manifest.json'))['expect']; print(e['files'], 'files,', e['dirs_below_root'], 'directories')"
}

now_ns() { date +%s%N; }

# The median of microsecond counts, in seconds.
median() { tr ' ' '\n' <<<"$1" | grep . | sort -n | awk '{v[NR] = $1} END {
  if (NR % 2) print v[(NR + 1) / 2] / 1e6; else print (v[NR / 2] + v[NR / 2 + 1]) / 2e6 }'; }

ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }
verdict() { awk -v r="$1" -v g="$2" 'BEGIN { print (r <= g ? "met" : "MISSED") }'; }

# line TEXT A B [GOAL]: A / B, with the verdict when there is a goal.
line() {
  local r
  r=$(ratio "$2" "$3")
  if [[ -n "${4:-}" ]]; then
    printf '  %-46s %6sx   goal <= %sx: %s\n' "$1" "$r" "$4" "$(verdict "$r" "$4")"
  else
    printf '  %-46s %6sx\n' "$1" "$r"
  fi
}

# peak_kib FILE COMMAND...: the command's peak memory (max RSS) in KiB, from GNU time.
peak_kib() {
  local file=$1
  shift
  /usr/bin/time -f %M -o "$file" "$@" >/dev/null && cat "$file"
}

need_gnu_time() {
  if [[ ! -x /usr/bin/time ]]; then
    apt-get install -y time >/dev/null
  fi
}

# run_in_turns RUNS NAME...: after one warming round, runs `run_case NAME` (defined by the
# caller) for every name in turn, RUNS times, so that a slow phase of the machine hits every
# command alike; prints the median wall time of each and keeps it in med[NAME].
declare -A med
run_in_turns() {
  local runs=$1 name start end i
  shift
  local -A times
  echo "warming the cache ..."
  for name in "$@"; do run_case "$name"; done
  for ((i = 1; i <= runs; i++)); do
    for name in "$@"; do
      start=$(now_ns)
      run_case "$name"
      end=$(now_ns)
      times[$name]+="$(((end - start) / 1000)) "
    done
  done
  echo
  echo "median wall time over $runs runs (seconds):"
  for name in "$@"; do
    med[$name]=$(median "${times[$name]}")
    printf '  %-18s %8.3f   (runs: %s)\n' "$name" "${med[$name]}" \
      "$(for t in ${times[$name]}; do awk -v t="$t" 'BEGIN { printf "%.3f ", t / 1e6 }'; done)"
  done
}

# walk_options USAGE_LINES ARGS...: reads --runs, --scale, --tree and --quarv into runs,
# scale, tree and quarv (defaults 5, 1, the tree of that scale and the quarv of scripts/build),
# checks the binary and prepares the tree. USAGE_LINES are the lines of the calling script
# that --help prints.
walk_options() {
  local lines=$1 script=${BASH_SOURCE[1]}
  shift
  runs=5
  scale=1
  tree=""
  quarv="$repo/build/src/app/quarv"
  usage() { sed -n "${lines}p" "$script" | sed 's/^# \{0,1\}//'; }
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
  [[ -n "$tree" ]] || tree=$(default_tree walk "$scale")
  [[ -x "$quarv" ]] || { echo "no quarv binary at $quarv (build target quarv)" >&2; exit 1; }
  need_gnu_time
  prepare_tree walk "$tree" "$scale"
}
