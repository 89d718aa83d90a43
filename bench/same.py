#!/usr/bin/env python3
"""Duplicate finding: quarv -Z against jdupes and fdupes on a generated "dups" tree.

Checks that quarv finds the same sets of identical files as jdupes (membership only; empty
files left out, as jdupes leaves them out by default), prints the wall-time ratios (median
of several warm-cache runs) and the peak memory of quarv -FEZ per entry above the empty
program (-FE on an empty folder).

  bench/same.py --quarv build/src/app/quarv [--scale 0.1] [--runs 5] [--work DIR]

The full tree is about 1.7 GiB; --work keeps it for later runs (a temporary one is removed).
"""
import argparse
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
MKTREE = os.path.join(HERE, "mktree.py")


def ensure_tool(name):
    if shutil.which(name):
        return
    subprocess.run(["apt-get", "install", "-y", name], check=True,
                   stdout=subprocess.DEVNULL)


def timed(cmd, stdout=subprocess.DEVNULL):
    start = time.perf_counter()
    subprocess.run(cmd, check=True, stdout=stdout, stderr=subprocess.DEVNULL)
    return time.perf_counter() - start


def peak_kib(cmd):
    """The command's peak memory (max RSS) in KiB, from GNU time."""
    with tempfile.NamedTemporaryFile(mode="r") as out:
        subprocess.run(["/usr/bin/time", "-f", "%M", "-o", out.name] + cmd,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        return int(out.read().split()[-1])


def memory_per_entry(quarv, tree, work):
    """Median over three runs: bytes an entry of -FEZ above -FE on an empty folder."""
    empty = os.path.join(work, "empty")
    os.makedirs(empty, exist_ok=True)
    report = os.path.join(work, "memory.txt")
    entries = sum(1 + len(files) for _, _, files in os.walk(tree))
    base = statistics.median(peak_kib([quarv, "-FE", "-W:" + report, empty]) for _ in range(3))
    peak = statistics.median(peak_kib([quarv, "-FEZ", "-W:" + report, tree]) for _ in range(3))
    return (peak - base) * 1024 / entries, entries


def quarv_sets(report, tree):
    """Sets of identical files from a -Z report: the first column is the group number."""
    groups = {}
    with open(report, encoding="utf-8", errors="surrogateescape", newline="") as f:
        lines = f.read().split("\r\n")
    header = lines[0].split("\t")
    size_col, path_col = header.index("Byte"), header.index("Path")
    for line in lines[1:]:
        cells = line.split("\t")
        if len(cells) <= path_col or not cells[0] or cells[0] == "Err":
            continue
        if cells[size_col] == "0" or not cells[path_col].startswith(tree + "/"):
            continue
        groups.setdefault(cells[0], set()).add(cells[path_col])
    return {frozenset(g) for g in groups.values() if len(g) > 1}


def finder_sets(output):
    sets, current = set(), []
    for line in output.decode("utf-8", "surrogateescape").split("\n") + [""]:
        if line:
            current.append(line)
        elif current:
            sets.add(frozenset(current))
            current = []
    return sets


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--quarv", required=True)
    ap.add_argument("--scale", type=float, default=1.0)
    ap.add_argument("--runs", type=int, default=5)
    ap.add_argument("--work", help="folder for the tree (default: a new temporary folder)")
    args = ap.parse_args()
    for tool in ("jdupes", "fdupes"):
        ensure_tool(tool)
    work = args.work or tempfile.mkdtemp(prefix="quarv-same-bench-")
    tree = os.path.join(work, "dups")
    if not os.path.isdir(tree):
        subprocess.run([sys.executable, MKTREE, "--shape", "dups", "--seed", "1",
                        "--scale", str(args.scale), "--out", tree, "--quiet"], check=True)
    report = os.path.join(work, "quarv.txt")
    commands = {
        "quarv": [os.path.abspath(args.quarv), "-Z", "-W:" + report, tree],
        "jdupes": ["jdupes", "-r", tree],
        "fdupes": ["fdupes", "-r", tree],
    }
    # Warm the cache and check the sets once.
    timed(commands["quarv"])
    jd = subprocess.run(commands["jdupes"], check=True, capture_output=True).stdout
    ours, theirs = quarv_sets(report, tree), finder_sets(jd)
    fd = finder_sets(subprocess.run(commands["fdupes"], check=True, capture_output=True).stdout)
    print(f"tree {tree}: quarv {len(ours)} sets, jdupes {len(theirs)}, fdupes {len(fd)}")
    print("same sets as jdupes:", "yes" if ours == theirs else
          f"NO ({len(ours - theirs)} only in quarv, {len(theirs - ours)} only in jdupes)")
    times = {name: [] for name in commands}
    for _ in range(args.runs):
        for name, cmd in commands.items():
            times[name].append(timed(cmd))
    median = {name: statistics.median(t) for name, t in times.items()}
    for name in commands:
        print(f"{name:7s} median {median[name]:.3f} s  ({', '.join(f'{t:.3f}' for t in times[name])})")
    print(f"quarv / jdupes {median['quarv'] / median['jdupes']:.2f}x, "
          f"quarv / fdupes {median['quarv'] / median['fdupes']:.2f}x")
    per_entry, entries = memory_per_entry(os.path.abspath(args.quarv), tree, work)
    print(f"quarv -FEZ peak memory above the empty program: {per_entry:.0f} bytes an entry "
          f"({entries} entries), goal <= 200: {'met' if per_entry <= 200 else 'MISSED'}")
    if not args.work:
        shutil.rmtree(work)
    return 0 if ours == theirs else 1


if __name__ == "__main__":
    sys.exit(main())
