# Sourced by the benchmarks that walk the generated tree: ensure_walk_tree TREE SCALE builds
# the tree of 200,000 x SCALE files with the shared generator, or reuses it when its
# manifest has the wanted seed and file count and it still verifies.
mktree=/work/shared/bench/mktree.py

walk_tree_matches() {
  local tree=$1 expected_files=$2
  [[ -d "$tree" && -f "$tree.manifest.json" ]] || return 1
  python3 - "$tree.manifest.json" "$expected_files" <<'PY' || return 1
import json, sys
m = json.load(open(sys.argv[1]))
ok = m.get("shape") == "walk" and m.get("seed") == 1 and m["params"]["files"] == int(sys.argv[2])
sys.exit(0 if ok else 1)
PY
  python3 "$mktree" --verify --quiet --out "$tree" >/dev/null
}

ensure_walk_tree() {
  local tree=$1 scale=$2
  if walk_tree_matches "$tree" "$(python3 -c "print(round(200000 * float('$scale')))")"; then
    echo "tree: reusing $tree (verified)"
  else
    echo "tree: building $tree"
    mkdir -p "$(dirname "$tree")"
    python3 "$mktree" --shape walk --seed 1 --scale "$scale" --force --quiet --out "$tree"
  fi
}
