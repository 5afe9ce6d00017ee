#!/usr/bin/env python3
"""Mutation check: breaks one rule of the game at a time in a private copy of the tree and sees a test fail.

    python3 tools/mutants/run.py            # every mutant in tools/mutants/mutants.txt
    python3 tools/mutants/run.py 3 17       # only mutants 3 and 17 (numbered from 1, in file order)
    python3 tools/mutants/run.py --list     # print the mutants and check each one's text is found exactly once

The copy lives in $KVAKOVISKO_MUTANTS_DIR (default /tmp/kvakovisko-mutants) and keeps its build between runs, so
only what a mutant touches is compiled again (through ccache when it is installed). Each mutant is judged first by
the test named beside it, and only if that one passes by the whole normal suite, stopping at the first failure;
the tests known to fail now and then on a loaded machine (LOAD_SENSITIVE) are run last, only when all others pass.
Each mutant gets one verdict:
  killed            a test that is not load-sensitive failed (its name is printed)
  load-sensitive    only a load-sensitive test failed: no kill to count on
  survived          every test passed: a rule no test guards
  does not compile  the mutated tree does not build (the mutant's text needs fixing): no kill either
The script prints the figures killed / survived / does not compile (and load-sensitive when there are any), and
exits 2 when a mutant does not compile or the list or the unmutated tree is broken, 1 when any survived or was
caught only by a load-sensitive test, 0 when every mutant was killed.
"""

import argparse
import json
import os
import shutil
import subprocess
import sys
import time
from pathlib import Path

HERE = Path(__file__).resolve().parent
ROOT = HERE.parent.parent
LIST = HERE / "mutants.txt"
JOBS = os.environ.get("KVAKOVISKO_MUTANTS_JOBS", "2")
# Tests that fail now and then on a loaded machine: the crash-safety test kills saving processes at random moments.
# A failure of one of them alone does not count as a kill; they run only after every other test has passed.
LOAD_SENSITIVE = os.environ.get("KVAKOVISKO_MUTANTS_LOAD_SENSITIVE", "test_crashsafe").split()
TEST_TIMEOUT = "180"


class Mutant:
    def __init__(self, number, rule):
        self.number = number
        self.rule = rule
        self.file = None
        self.test = None
        self.old = None
        self.new = None

    def __str__(self):
        return f"#{self.number} {self.file}: {self.rule}"


def unescape(text):
    # "\n" stands for a line break and "\\" for one backslash; everything else, leading blanks too, is taken as is.
    out, i = [], 0
    while i < len(text):
        if text[i] == "\\" and i + 1 < len(text) and text[i + 1] in "n\\":
            out.append("\n" if text[i + 1] == "n" else "\\")
            i += 2
        else:
            out.append(text[i])
            i += 1
    return "".join(out)


def read_list(path):
    mutants, current = [], None
    for lineno, line in enumerate(path.read_text(encoding="utf-8").splitlines(), 1):
        where = f"{path.name}:{lineno}"
        if not line.strip() or line.startswith("#"):
            continue
        if line.startswith("== "):
            current = Mutant(len(mutants) + 1, line[3:].strip())
            mutants.append(current)
        elif current is None:
            sys.exit(f"{where}: a mutant starts with '== <the rule it breaks>'")
        elif line.startswith("file "):
            current.file = line[5:].strip()
        elif line.startswith("test "):
            current.test = line[5:].strip()
        elif line.startswith("- "):
            current.old = unescape(line[2:])
        elif line.startswith("+ "):
            current.new = unescape(line[2:])
        elif line == "+":
            current.new = ""
        else:
            sys.exit(f"{where}: not understood: {line!r}")
    for m in mutants:
        if not (m.file and m.test and m.old is not None and m.new is not None):
            sys.exit(f"mutant {m}: needs 'file', 'test', '- text' and '+ replacement'")
        if m.old == m.new:
            sys.exit(f"mutant {m}: the replacement is the text itself")
    return mutants


def check_once(tree, m):
    text = (tree / m.file).read_text(encoding="utf-8")
    count = text.count(m.old)
    if count != 1:
        sys.exit(f"mutant {m}\n  its text is found {count} times in {m.file}, not exactly once:\n{m.old}")
    return text


def sync_tree(copy):
    """Makes `copy` hold the tree's files (tracked and new, not ignored). Only files whose content differs are
    written, so the copy's build sees exactly what changed since the last run."""
    listed = subprocess.run(["git", "ls-files", "-z", "-co", "--exclude-standard"], cwd=ROOT, check=True,
                            capture_output=True).stdout.decode().split("\0")
    wanted = set()
    for name in filter(None, listed):
        source = ROOT / name
        if not source.is_file():
            continue  # deleted but still in the index
        wanted.add(name)
        target = copy / name
        data = source.read_bytes()
        if target.is_file() and target.read_bytes() == data:
            continue
        target.parent.mkdir(parents=True, exist_ok=True)
        target.write_bytes(data)
        shutil.copymode(source, target)
    for path in copy.rglob("*"):
        rel = path.relative_to(copy).as_posix()
        if rel.startswith("build/") or rel == "build" or not path.is_file():
            continue
        if rel not in wanted:
            path.unlink()


def run(cmd, cwd, log, env=None):
    with open(log, "ab") as out:
        out.write(("\n$ " + " ".join(cmd) + "\n").encode())
        out.flush()
        return subprocess.run(cmd, cwd=cwd, stdout=out, stderr=subprocess.STDOUT, env=env).returncode


def main():
    parser = argparse.ArgumentParser(description="Break each listed rule in a copy of the tree and run the tests.")
    parser.add_argument("numbers", nargs="*", type=int, help="only these mutants (numbered from 1)")
    parser.add_argument("--list", action="store_true", help="print the mutants, check their texts, build nothing")
    args = parser.parse_args()

    mutants = read_list(LIST)
    for m in mutants:
        check_once(ROOT, m)
    chosen = [m for m in mutants if not args.numbers or m.number in args.numbers]
    if args.list:
        for m in chosen:
            print(f"{m}  [{m.test}]")
        print(f"{len(mutants)} mutants, every text found exactly once")
        return 0

    copy = Path(os.environ.get("KVAKOVISKO_MUTANTS_DIR", "/tmp/kvakovisko-mutants"))
    copy.mkdir(parents=True, exist_ok=True)
    build = copy / "build"
    log = copy / "mutants.log"
    log.write_text("")
    env = dict(os.environ, QT_QPA_PLATFORM="offscreen")
    env.setdefault("CCACHE_BASEDIR", str(copy))
    configure = ["cmake", "-S", ".", "-B", "build", "-DCMAKE_BUILD_TYPE=RelWithDebInfo", "-DKVAKOVISKO_TESTS=ON",
                 "-DKVAKOVISKO_BENCH=OFF", "-DKVAKOVISKO_SANITIZE=OFF", "-DKVAKOVISKO_FUZZ=OFF"]
    if shutil.which("ccache"):
        configure.append("-DCMAKE_CXX_COMPILER_LAUNCHER=ccache")

    def build_target(target=None):
        cmd = ["cmake", "--build", "build", "-j", JOBS]
        if target:
            cmd += ["--target", target]
        return run(cmd, copy, log, env) == 0

    def tests(only=None, without=()):
        """Runs the tests named in `only` (all when None) but those in `without`, stopping at the first failure;
        returns the names of the tests that failed."""
        failed_log = build / "Testing" / "Temporary" / "LastTestsFailed.log"
        failed_log.unlink(missing_ok=True)
        cmd = ["ctest", "--stop-on-failure", "-j", JOBS, "--timeout", TEST_TIMEOUT]
        if only is not None:
            cmd += ["-R", "^(" + "|".join(only) + ")$"]
        if without:
            cmd += ["-E", "^(" + "|".join(without) + ")$"]
        if run(cmd, build, log, env) == 0:
            return []
        if failed_log.is_file():
            names = [line.split(":", 1)[-1].strip() for line in failed_log.read_text().splitlines() if line.strip()]
            if names:
                return names
        return ["(ctest failed without naming a test)"]

    programs = {}

    def program_of(test):
        """The build target of the program a ctest test runs: a test run at several settings (test_scale_1.5,
        test_language_C.UTF-8) is one program under several names."""
        if not programs:
            listing = subprocess.run(["ctest", "--show-only=json-v1"], cwd=build, env=env, capture_output=True,
                                     text=True)
            if listing.returncode == 0:
                for entry in json.loads(listing.stdout).get("tests", []):
                    command = entry.get("command") or []
                    if command:
                        # A program of the build by its name; a script (cmake -P, bash) needs the whole tree.
                        inside = Path(command[0]).resolve().is_relative_to(build.resolve())
                        programs[entry["name"]] = Path(command[0]).name if inside else None
        return programs.get(test, test)

    def judge(m):
        """One mutant's verdict: ("killed", test), ("load-sensitive", tests), ("survived", None) or
        ("does not compile", target)."""
        if not build_target(program_of(m.test)):
            return "does not compile", m.test
        failed = tests(only=[m.test])
        steady = [name for name in failed if name not in LOAD_SENSITIVE]
        if steady:
            return "killed", steady[0]
        if not build_target():
            return "does not compile", "the whole tree"
        failed = tests(without=LOAD_SENSITIVE)
        if failed:
            return "killed", failed[0]
        if LOAD_SENSITIVE:
            failed = tests(only=LOAD_SENSITIVE)
            if failed:
                return "load-sensitive", " ".join(failed)
        return "survived", None

    started = time.time()
    print(f"copy of the tree: {copy} (log: {log})", flush=True)
    sync_tree(copy)
    if run(configure, copy, log, env) != 0 or not build_target():
        print("the unmutated tree does not build; see the log", file=sys.stderr)
        return 2
    if tests(without=LOAD_SENSITIVE):
        print("the unmutated tree fails its tests; see the log", file=sys.stderr)
        return 2
    print(f"unmutated tree builds and passes ({time.time() - started:.0f} s)", flush=True)

    verdicts = {"killed": [], "survived": [], "does not compile": [], "load-sensitive": []}
    for m in chosen:
        t0 = time.time()
        original = check_once(copy, m)
        target = copy / m.file
        target.write_text(original.replace(m.old, m.new, 1), encoding="utf-8")
        try:
            verdict, detail = judge(m)
        finally:
            target.write_text(original, encoding="utf-8")
        verdicts[verdict].append(m)
        shown = {
            "killed": f"killed by {detail}",
            "survived": "SURVIVED",
            "does not compile": f"DOES NOT COMPILE ({detail})",
            "load-sensitive": f"caught only by the load-sensitive {detail}",
        }[verdict]
        print(f"{m}\n    {shown} ({time.time() - t0:.0f} s)", flush=True)

    build_target()  # leaves the copy's build matching the tree for the next run
    print()
    for m in verdicts["does not compile"]:
        print(f"does not compile (fix the list): {m}")
    for m in verdicts["load-sensitive"]:
        print(f"caught only by a load-sensitive test: {m}")
    for m in verdicts["survived"]:
        print(f"survived: {m}")
    figures = (f"killed {len(verdicts['killed'])} / survived {len(verdicts['survived'])} / "
               f"does not compile {len(verdicts['does not compile'])}")
    if verdicts["load-sensitive"]:
        figures += f" / caught only by a load-sensitive test {len(verdicts['load-sensitive'])}"
    print(f"{figures}, of {len(chosen)} mutants, in {time.time() - started:.0f} s")
    if verdicts["does not compile"]:
        return 2
    return 1 if verdicts["survived"] or verdicts["load-sensitive"] else 0


if __name__ == "__main__":
    sys.exit(main())
