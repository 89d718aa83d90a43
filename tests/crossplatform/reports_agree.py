#!/usr/bin/env python3
"""Builds a tree and writes its report with the Linux program and with the Windows program
under Wine, for a table of switch sets, and compares the two reports byte for byte. The
Windows report's name holds a blank, so that its command line quotes it; without a report
the Windows program must say that it has no windows yet and end with exit code 2.

  reports_agree.py LINUX_QUARV WINDOWS_QUARV WINE_RUN

The listed folder is /tmp/... on Linux and Z:\\tmp\\... under Wine (Wine's Z: is /): in each
report that folder's path is replaced by "<base>", and in the Windows report "\\" by "/" (no
name holds a "\\"); everything else must be equal, CR LF line ends, numbers and times
included. Both run in the C locale with TZ=UTC. Dot-files are hidden on both: Wine reports a
name that begins with "." with the hidden attribute. Not compared: the attribute column (the
bits on Windows, derived from the mode on Linux), creation and access times (Wine's are not
the birth time, and listing a folder may change its access time), "Same" (files are not read
on Windows yet). Exit code 77 (skipped) when the Linux program has not been built.
"""
import os
import subprocess
import sys
import tempfile

# Names of siblings are never prefixes of one another, so that a path sort meets no separator
# ("/" and "\\" order differently against other characters).
FILES = {
    "plain.txt": 1500,
    "empty": 0,
    "with blanks and, commas.txt": 42,
    "Gr\u00f6\u00dfe \u00e9t\u00e9 \u65e5\u672c \U0001F4C1.dat": 777,
    "punct #%&'()+;=@[]^_`{}~!.bin": 3,
    ".hidden-file": 900,
    "UPPER.TXT": 12345,
    "sub/inner.o": 70,
    "sub/kept.txt": 5000,
    ".dot-folder/secret": 64,
    "many/files/deeper/leaf.txt": 1,
}
MODIFIED = 1308916800  # 2011-06-24 12:00:00 UTC
SWITCH_SETS = [
    ["-FE"],
    ["-E"],
    ["-F"],
    ["-FEL"],
    ["-FEN"],
    ["-FES"],
    ["-FE1"],
    ["-FEI"],
    ["-FEP"],
    ["-FET"],
    ["-FEM"],
    ["-FEC"],
    ["-FE", "--exclude=*.o"],
    ["-FE", "--links=once"],
    ["-E", "--disk-usage"],
    ["-FE", "--disk-usage"],
    ["-FE", "--one-file-system"],
]


def build_tree(root):
    for relative, size in FILES.items():
        path = os.path.join(root, relative)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "wb") as file:
            file.write(b"x" * size)
    os.link(os.path.join(root, "plain.txt"), os.path.join(root, "sub", "hardlink.txt"))
    # Past 260 characters: folders of 50 characters, eight deep.
    deep = root
    for level in range(8):
        deep = os.path.join(deep, f"level{level}-" + "d" * 43)
    os.makedirs(deep)
    with open(os.path.join(deep, "far.txt"), "wb") as file:
        file.write(b"y" * 321)
    for folder, dirs, files in os.walk(root, topdown=False):
        for name in files + dirs:
            os.utime(os.path.join(folder, name), (MODIFIED, MODIFIED))
    os.utime(root, (MODIFIED, MODIFIED))


def windows_path(path):
    return "Z:" + path.replace("/", "\\")


def normalized(report, base, windows):
    text = report.replace(windows_path(base).encode(), b"<base>") if windows else report
    if windows:
        text = text.replace(b"\\", b"/")
    return text.replace(base.encode(), b"<base>")


def main():
    linux, windows, wine = sys.argv[1:4]
    if not os.access(linux, os.X_OK):
        print(f"skipped: no Linux program at {linux}")
        return 77
    env = dict(os.environ, LC_ALL="C", TZ="UTC")
    env.pop("DISPLAY", None)
    env.pop("WAYLAND_DISPLAY", None)
    # Wine reads the names on disk in the character set of the locale it is started in; the
    # Windows program itself has the C locale's settings whatever the environment says.
    wine_env = dict(env, LC_ALL="C.UTF-8")
    failed = 0
    with tempfile.TemporaryDirectory(prefix="quarv-agree-", dir="/tmp") as work:
        tree = os.path.join(work, "tree")
        build_tree(tree)
        for switches in SWITCH_SETS:
            out_linux = os.path.join(work, "linux.txt")
            out_windows = os.path.join(work, "windows report.txt")
            ran_linux = subprocess.run([linux, *switches, "-W:" + out_linux, tree], env=env,
                                       capture_output=True)
            ran_windows = subprocess.run(
                [wine, windows, *switches, "/W:" + windows_path(out_windows), windows_path(tree)],
                env=wine_env, capture_output=True)
            with open(out_linux, "rb") as file:
                expected = normalized(file.read(), tree, False)
            with open(out_windows, "rb") as file:
                got = normalized(file.read(), tree, True)
            name = " ".join(switches)
            if (ran_linux.returncode, expected) != (ran_windows.returncode, got):
                failed += 1
                print(f"{name}: the reports differ (exit codes {ran_linux.returncode} and "
                      f"{ran_windows.returncode}; Windows said {ran_windows.stderr!r})")
                for a, b in zip(expected.split(b"\r\n"), got.split(b"\r\n")):
                    if a != b:
                        print(f"  Linux:   {a!r}\n  Windows: {b!r}")
            else:
                print(f"{name}: the same {len(got)} bytes")
        no_report = subprocess.run([wine, windows, "/FE", windows_path(tree)], env=wine_env,
                                   capture_output=True)
        if no_report.returncode != 2 or b"has no windows yet; /W:" not in no_report.stderr:
            failed += 1
            print(f"without /W: exit code {no_report.returncode}, {no_report.stderr!r}")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
