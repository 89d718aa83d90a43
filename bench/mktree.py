#!/usr/bin/env python3
"""Builds the trees the benchmarks run on: the same seed and options give the same tree
(names, sizes, modes, times and contents).

  walk  many small sparse files in a deep tree, for timing a walk: 200,000 files in 15,000
        directories below the root, depth 1..8, mixed-case names of mixed length (some
        non-ASCII, some with blanks), ~2% dot-files, ~2% dot-directories, ~3% of the
        directories empty; sizes heavy-tailed (3% empty, a lognormal body, 10 huge files of
        2-8 GiB), set with truncate so the tree costs inodes, not blocks: check totals with
        apparent sizes (du -b). Modes ~1% 0444, ~2% 0755, the rest 0644.
  dups  files with real content, for finding duplicates: 20,000 files in 300 directories,
        about 1.7 GiB: 30% in groups of 2..5 identical copies; 2,000 files of 128 KiB equal
        but for their last 2 bytes (a big-endian index); 3 pairs of 100..200 MiB files equal
        but for one byte in their last 64 KiB; 1,000 empty files; the rest unique, of
        heavy-tailed sizes from 16 bytes. No dot-files unless --hidden-fraction asks.

mtime and atime lie between 2000-01-01 and 2025-01-01. OUT.manifest.json, beside OUT so that
it does not count, keeps the parameters, the expected figures and a digest of (path, size,
mtime, mode) of every entry; --verify walks OUT again and compares.

  bench/mktree.py --shape walk --out bench/trees/walk
  bench/mktree.py --shape walk --scale 0.01 --out /tmp/small      # 2,000 files
  bench/mktree.py --verify --out bench/trees/walk
"""
import argparse
import hashlib
import json
import os
import random
import shutil
import stat
import string
import sys
import time
from array import array
from itertools import accumulate

VERSION = 1
GENERATOR = "quarv bench/mktree.py"
FIRST_TIME = 946684800  # 2000-01-01 UTC
LAST_TIME = 1735689600  # 2025-01-01 UTC
DIR_MODE = 0o755
FILE_FLAGS = os.O_CREAT | os.O_EXCL | os.O_WRONLY | os.O_CLOEXEC
CHUNK = 1 << 20
PROGRESS_EVERY = 500_000

WALK = {"files": 200_000, "dirs": 15_000, "max_depth": 8, "hidden_fraction": 0.02,
        "hidden_dir_fraction": 0.02, "empty_dir_fraction": 0.03, "huge": 10}
DUPS = {"files": 20_000, "dirs": 300, "max_depth": 3, "hidden_fraction": 0.0,
        "hidden_dir_fraction": 0.0, "empty_dir_fraction": 0.0, "dup_fraction": 0.30,
        "lastbyte_files": 2000, "lastbyte_size": 128 << 10, "big_pairs": 3,
        "big_min_mib": 100, "big_max_mib": 200, "empty_files": 1000}
SCALED = {"walk": ("files", "dirs"),
          "dups": ("files", "dirs", "lastbyte_files", "big_pairs", "empty_files")}

NAME_CHARS = string.ascii_letters + string.digits
INNER_CHARS = NAME_CHARS + "_-+,()"
WIDE_CHARS = "äöüÄÖÜßéèêçñøåæœÆŒЖжщЯλΩπ中文字日本語한국🙂"
EXTENSIONS = ("", "", ".txt", ".dat", ".jpg", ".c", ".h", ".log", ".tar.gz", ".PDF", ".mp3",
              ".json", ".Bak")
NAME_BYTES = 200


class Figures:
    """What a tree holds, counted alike while it is built and when it is walked again. The
    digest adds up a hash of every entry, so that the order of a walk does not matter."""

    def __init__(self):
        self.counts = dict.fromkeys(("files", "dirs_below_root", "hidden_files", "hidden_dirs",
                                     "empty_dirs", "apparent_bytes"), 0)
        self.sum = 0

    def _hash(self, rel, kind, size, mtime, mode):
        record = rel + f"\0{kind} {size} {mtime} {mode:o}".encode()
        value = int.from_bytes(hashlib.blake2b(record, digest_size=16).digest(), "big")
        self.sum = (self.sum + value) % (1 << 128)

    def add_file(self, rel, hidden, size, mtime, mode):
        self.counts["files"] += 1
        self.counts["hidden_files"] += hidden
        self.counts["apparent_bytes"] += size
        self._hash(rel, "f", size, mtime, mode)

    def add_dir(self, rel, hidden, empty, mtime, mode):
        if rel != b".":
            self.counts["dirs_below_root"] += 1
            self.counts["hidden_dirs"] += hidden
        self.counts["empty_dirs"] += empty
        self._hash(rel, "d", 0, mtime, mode)

    def add_other(self, rel, mtime, mode):
        self._hash(rel, "o", 0, mtime, mode)

    def digest(self):
        return f"{self.sum:032x}"


def child_rel(rel, name):
    return name if rel == b"." else rel + b"/" + name


class Progress:
    def __init__(self, quiet, total):
        self.quiet, self.total, self.done = quiet, total, 0

    def file_made(self):
        self.done += 1
        if not self.quiet and self.done % PROGRESS_EVERY == 0:
            print(f"  {self.done:,} of {self.total:,} files", file=sys.stderr, flush=True)


# ----- the plan: directories, which of them stay empty, how many files each holds -----

def plan_dirs(rng, count, max_depth):
    """The parent of each directory, index 0 the root; a parent always comes before its
    children. Depths follow a hump over 1..max_depth, not the log-depth of a random tree."""
    depths = range(1, max_depth + 1)
    cumulative = list(accumulate(d * (max_depth + 2 - d) for d in depths))
    parents = array("l", [-1])
    by_depth = [[0]] + [[] for _ in depths]
    deepest = 0
    for index in range(1, count + 1):
        depth = min(rng.choices(depths, cum_weights=cumulative)[0], deepest + 1)
        parents.append(rng.choice(by_depth[depth - 1]))
        by_depth[depth].append(index)
        deepest = max(deepest, depth)
    return parents


def children_of(parents):
    children = [[] for _ in parents]
    for index in range(1, len(parents)):
        children[parents[index]].append(index)
    return children


def spread_files(rng, files, children, empty_fraction):
    """Files per directory: some leaves stay empty, every other leaf gets one file first, and
    the rest go where lognormal weights send them, so that some directories are crowded."""
    leaves = [i for i in range(1, len(children)) if not children[i]]
    empty = set(rng.sample(leaves, min(len(leaves), round(empty_fraction * (len(children) - 1)))))
    counts = array("l", [0]) * len(children)
    for leaf in leaves:
        if files and leaf not in empty:
            counts[leaf] = 1
            files -= 1
    holders = [i for i in range(len(children)) if i not in empty]
    cumulative = list(accumulate(rng.lognormvariate(0.0, 1.0) for _ in holders))
    while files:
        batch = min(files, 100_000)
        for holder in rng.choices(holders, cum_weights=cumulative, k=batch):
            counts[holder] += 1
        files -= batch
    return counts


# ----- names, times, sizes, contents -----

def make_name(rng, used, hidden, with_extension):
    while True:
        r = rng.random()
        length = (rng.randint(1, 3) if r < 0.1 else rng.randint(4, 14) if r < 0.75
                  else rng.randint(15, 32) if r < 0.95 else rng.randint(33, 64))
        chars = [rng.choice(NAME_CHARS)] + rng.choices(INNER_CHARS, k=length - 1)
        if rng.random() < 0.05:
            chars = [rng.choice(WIDE_CHARS) if rng.random() < 0.4 else c for c in chars]
        if length > 2 and rng.random() < 0.05:
            chars[rng.randint(1, length - 2)] = " "
        name = ("." if hidden else "") + "".join(chars)
        if with_extension:
            name += rng.choice(EXTENSIONS)
        encoded = name.encode()
        if len(encoded) <= NAME_BYTES and encoded not in used:
            used.add(encoded)
            return encoded


def make_times(rng):
    mtime = rng.randrange(FIRST_TIME, LAST_TIME)
    return rng.randrange(mtime, LAST_TIME), mtime


def walk_mode(rng):
    r = rng.random()
    return 0o444 if r < 0.01 else 0o755 if r < 0.03 else 0o644


def walk_size(rng, huge):
    if huge:
        return rng.randint(2 << 30, 8 << 30)
    if rng.random() < 0.03:
        return 0
    return min(int(rng.lognormvariate(8.0, 2.5)) + 1, 1 << 30)


def content_size(rng):
    """Heavy-tailed, from 16 bytes, about 36 KB on average."""
    return 16 + min(int(rng.lognormvariate(8.5, 2.0)), 64 << 20)


def content_chunks(key, size):
    """Random bytes named by KEY, in chunks: SHAKE-128 makes them five times as fast as
    random.randbytes."""
    for index, start in enumerate(range(0, size, CHUNK)):
        yield hashlib.shake_128(b"%s/%d" % (key, index)).digest(min(CHUNK, size - start))


# ----- building -----

class Builder:
    """Makes the planned directories in index order, each from a random stream of its own, and
    lets the shape fill each one with its files."""

    def __init__(self, out, params, quiet):
        self.root = os.fsencode(out)
        self.params = params
        self.figures = Figures()
        self.progress = Progress(quiet, params["files"])
        self.rng = random.Random(f"{params['seed']}/{params['shape']}")
        self.parents = plan_dirs(self.rng, params["dirs"], params["max_depth"])
        self.children = children_of(self.parents)
        self.counts = spread_files(self.rng, params["files"], self.children,
                                   params["empty_dir_fraction"])

    def build(self, fill):
        """Calls fill(dir_fd, rel, rng, used, count) for each directory, then sets the times of
        the directories, which their new entries have changed."""
        rels = [b"."] + [None] * (len(self.parents) - 1)
        hidden = bytearray(len(self.parents))
        times = array("q")
        os.mkdir(self.root, DIR_MODE)
        # A parent comes first and names its children, so rels[index] is known when reached.
        for index, rel in enumerate(rels):
            rng = random.Random(f"{self.params['seed']}/{self.params['shape']}/{index}")
            used = set()
            dir_fd = os.open(self.path(rel), os.O_RDONLY | os.O_DIRECTORY | os.O_CLOEXEC)
            try:
                for child in self.children[index]:
                    hidden[child] = rng.random() < self.params["hidden_dir_fraction"]
                    name = make_name(rng, used, hidden[child], False)
                    os.mkdir(name, DIR_MODE, dir_fd=dir_fd)
                    rels[child] = child_rel(rel, name)
                fill(dir_fd, rel, rng, used, self.counts[index])
            finally:
                os.close(dir_fd)
            atime, mtime = make_times(rng)
            times.extend((atime, mtime))
            empty = not self.children[index] and not self.counts[index]
            self.figures.add_dir(rel, hidden[index], empty, mtime, DIR_MODE)
        for index, rel in enumerate(rels):
            os.utime(self.path(rel), (times[2 * index], times[2 * index + 1]))

    def path(self, rel):
        return self.root + b"/" + rel

    def file_name(self, rng, used):
        hidden = rng.random() < self.params["hidden_fraction"]
        return make_name(rng, used, hidden, True), hidden

    def file_made(self, rel, name, hidden, size, mtime, mode):
        self.figures.add_file(child_rel(rel, name), hidden, size, mtime, mode)
        self.progress.file_made()


def build_walk(out, params, quiet):
    builder = Builder(out, params, quiet)
    huge = set(builder.rng.sample(range(params["files"]), min(params["huge"], params["files"])))
    made = 0

    def fill(dir_fd, rel, rng, used, count):
        nonlocal made
        for _ in range(count):
            name, hidden = builder.file_name(rng, used)
            size, mode = walk_size(rng, made in huge), walk_mode(rng)
            atime, mtime = make_times(rng)
            fd = os.open(name, FILE_FLAGS, mode, dir_fd=dir_fd)
            try:
                if size:
                    os.ftruncate(fd, size)
                os.utime(fd, (atime, mtime))
            finally:
                os.close(fd)
            builder.file_made(rel, name, hidden, size, mtime, mode)
            made += 1

    builder.build(fill)
    return builder.figures, {}


def plan_dups(rng, params):
    """One entry a file, shuffled: (key, size, flip, tail) is SIZE bytes of the stream KEY
    with the byte at FLIP inverted (-1: none) and TAIL in place of the last bytes. Returns
    them with the expected duplicate figures."""
    seed, files = params["seed"], params["files"]
    lastbyte, pairs, empties = params["lastbyte_files"], params["big_pairs"], params["empty_files"]
    entries = [(b"", 0, -1, b"")] * empties
    entries += [(b"%d/lastbyte" % seed, params["lastbyte_size"], -1, index.to_bytes(2, "big"))
                for index in range(lastbyte)]
    for pair in range(pairs):
        size = rng.randint(params["big_min_mib"] << 20, params["big_max_mib"] << 20)
        flip = size - 1 - rng.randrange(64 << 10)
        key = b"%d/big/%d" % (seed, pair)
        entries += [(key, size, -1, b""), (key, size, flip, b"")]
    rest = files - len(entries)
    copies = min(round(params["dup_fraction"] * files), rest)
    groups = grouped = 0
    while copies - grouped >= 2:
        left = copies - grouped
        group = left if left <= 5 else rng.randint(2, 5)
        if left - group == 1:
            group -= 1
        entries += [(b"%d/group/%d" % (seed, groups), content_size(rng), -1, b"")] * group
        groups += 1
        grouped += group
    entries += [(b"%d/unique/%d" % (seed, index), content_size(rng), -1, b"")
                for index in range(rest - grouped)]
    rng.shuffle(entries)
    return entries, {"dup_groups": groups, "dup_files": grouped, "empty_files": empties,
                     "lastbyte_files": lastbyte, "big_pairs": pairs}


def write_content(fd, key, size, flip, tail):
    offset = 0
    for chunk in content_chunks(key, size - len(tail)):
        if offset <= flip < offset + len(chunk):
            chunk = bytearray(chunk)
            chunk[flip - offset] ^= 0xFF
        write_all(fd, chunk)
        offset += len(chunk)
    write_all(fd, tail)


def write_all(fd, data):
    view = memoryview(data)
    while view:
        view = view[os.write(fd, view):]


def build_dups(out, params, quiet):
    builder = Builder(out, params, quiet)
    entries, expect = plan_dups(builder.rng, params)
    pending = iter(entries)

    def fill(dir_fd, rel, rng, used, count):
        for key, size, flip, tail in (next(pending) for _ in range(count)):
            name, hidden = builder.file_name(rng, used)
            atime, mtime = make_times(rng)
            fd = os.open(name, FILE_FLAGS, 0o644, dir_fd=dir_fd)
            try:
                write_content(fd, key, size, flip, tail)
                os.utime(fd, (atime, mtime))
            finally:
                os.close(fd)
            builder.file_made(rel, name, hidden, size, mtime, 0o644)

    builder.build(fill)
    return builder.figures, expect


# ----- checking what is on disk -----

def walk_figures(out):
    """The figures of the tree as it is now, walked without holding more than the stack."""
    figures = Figures()
    root = os.fsencode(out)
    st = os.lstat(root)
    stack = [(b".", False, st)]
    while stack:
        rel, hidden, st = stack.pop()
        empty = True
        with os.scandir(root + b"/" + rel if rel != b"." else root) as entries:
            for entry in entries:
                empty = False
                entry_st = entry.stat(follow_symlinks=False)
                entry_rel = child_rel(rel, entry.name)
                entry_hidden = entry.name.startswith(b".")
                mtime, mode = entry_st.st_mtime_ns // 10**9, stat.S_IMODE(entry_st.st_mode)
                if stat.S_ISDIR(entry_st.st_mode):
                    stack.append((entry_rel, entry_hidden, entry_st))
                elif stat.S_ISREG(entry_st.st_mode):
                    figures.add_file(entry_rel, entry_hidden, entry_st.st_size, mtime, mode)
                else:
                    figures.add_other(entry_rel, mtime, mode)
        figures.add_dir(rel, hidden, empty, st.st_mtime_ns // 10**9, stat.S_IMODE(st.st_mode))
    return figures


def manifest_path(out):
    return os.path.normpath(out) + ".manifest.json"


def verify(out):
    """Compares OUT with its manifest; returns the differences (none: it verifies)."""
    try:
        with open(manifest_path(out), encoding="utf-8") as f:
            manifest = json.load(f)
    except (OSError, ValueError) as error:
        return [f"no readable manifest: {error}"]
    if manifest.get("generator") != GENERATOR or manifest.get("version") != VERSION:
        return ["the manifest comes from another generator or version"]
    try:
        figures = walk_figures(out)
    except OSError as error:
        return [f"cannot walk: {error}"]
    expect = manifest.get("expect", {})
    differences = [f"{name}: {value}, expected {expect.get(name)}"
                   for name, value in figures.counts.items() if value != expect.get(name)]
    if figures.digest() != manifest.get("digest"):
        differences.append("digest of (path, size, mtime, mode) differs")
    return differences


# ----- the command -----

def count(text):
    value = float(text)
    if value < 0:
        raise argparse.ArgumentTypeError(f"{text} is negative")
    return value


def parse_args(argv):
    ap = argparse.ArgumentParser(
        prog="mktree.py", description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--shape", choices=("walk", "dups"), default="walk")
    ap.add_argument("--out", required=True, help="the folder to build (must not exist or be empty)")
    ap.add_argument("--seed", type=int, default=1)
    ap.add_argument("--scale", type=count, default=1.0,
                    help="multiplies the default counts (walk: files, dirs; dups: files, dirs, "
                         "lastbyte files, empty files, big pairs); --files and --dirs win")
    ap.add_argument("--files", type=lambda text: int(count(text)), help="how many files")
    ap.add_argument("--dirs", type=lambda text: int(count(text)),
                    help="how many directories below the root")
    ap.add_argument("--hidden-fraction", type=count,
                    help="share of dot-files (walk 0.02, dups 0)")
    ap.add_argument("--force", action="store_true", help="replace an existing OUT")
    ap.add_argument("--verify", action="store_true",
                    help="walk OUT again and compare it with OUT.manifest.json")
    ap.add_argument("--quiet", action="store_true", help="print nothing on success")
    return ap.parse_args(argv)


def shape_params(args):
    params = dict(WALK if args.shape == "walk" else DUPS)
    for name in SCALED[args.shape]:
        params[name] = round(params[name] * args.scale)
    for name in ("files", "dirs", "hidden_fraction"):
        if getattr(args, name) is not None:
            params[name] = getattr(args, name)
    if args.shape == "dups":
        if params["lastbyte_files"] > 1 << 16:
            sys.exit("mktree: a 2-byte index tells at most 65,536 lastbyte files apart")
        fixed = params["lastbyte_files"] + 2 * params["big_pairs"] + params["empty_files"]
        if fixed > params["files"]:
            sys.exit(f"mktree: {params['files']} files cannot hold the {fixed} fixed ones")
    return {"shape": args.shape, "seed": args.seed, "scale": args.scale, **params}


def clear_out(out, force):
    if os.path.lexists(out):
        if os.path.isdir(out) and not os.path.islink(out) and not os.listdir(out):
            os.rmdir(out)
        elif force:
            shutil.rmtree(out)
        else:
            sys.exit(f"mktree: {out} exists and is not empty (--force replaces it)")
    if os.path.exists(manifest_path(out)):
        os.remove(manifest_path(out))
    os.makedirs(os.path.dirname(os.path.abspath(out)), exist_ok=True)


def build(args):
    params = shape_params(args)
    clear_out(args.out, args.force)
    start = time.monotonic()
    old_umask = os.umask(0)
    try:
        builder = build_walk if args.shape == "walk" else build_dups
        figures, shape_expect = builder(args.out, params, args.quiet)
    finally:
        os.umask(old_umask)
    seconds = round(time.monotonic() - start, 1)
    manifest = {"generator": GENERATOR, "version": VERSION, "shape": params["shape"],
                "seed": params["seed"], "params": params,
                "expect": {**figures.counts, **shape_expect},
                "digest": figures.digest(), "build_seconds": seconds}
    temporary = manifest_path(args.out) + ".new"
    with open(temporary, "w", encoding="utf-8") as f:
        json.dump(manifest, f, indent=1)
        f.write("\n")
    os.replace(temporary, manifest_path(args.out))
    if not args.quiet:
        e = manifest["expect"]
        print(f"{args.out}: {e['files']:,} files, {e['dirs_below_root']:,} directories, "
              f"{e['apparent_bytes']:,} bytes, built in {seconds} s")


def main(argv):
    args = parse_args(argv)
    if not args.verify:
        build(args)
        return 0
    differences = verify(args.out)
    for line in differences:
        print(f"mktree: {args.out}: {line}", file=sys.stderr)
    if not differences and not args.quiet:
        print(f"{args.out}: verified")
    return 1 if differences else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
