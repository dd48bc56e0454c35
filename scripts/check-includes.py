#!/usr/bin/env python3
"""Every source and test file compiles on its own.

The default build hides a missing include twice: each target's precompiled header brings in the
headers most files use, and a unity batch hands a file whatever the files before it included. This
compiles every file of the build (each .cpp and .c that a unity batch or the target itself names)
alone, with the flags of its target and without the shared header, syntax only. A header is checked
as far as the files that include it use it.

Usage: scripts/check-includes.py [BUILD_DIR [FILE...]]   (default build/, configured and built:
the generated moc headers must exist; FILEs, relative to the source tree, check those alone).
GEM_CHECK_JOBS sets how many compile at once (default: the cores). Exit status 1 when a file does
not compile on its own.
"""
import json
import os
import re
import shlex
import subprocess
import sys
from concurrent.futures import ThreadPoolExecutor

UNITY = re.compile(r"/Unity/unity_\d+_(cxx|c)\.(cxx|c)$")
INCLUDE = re.compile(r'^#include "(.+)"\s*$')


def own_flags(args):
    """The compile's flags without its output, its input and the precompiled header."""
    out = []
    skip = False
    for i, a in enumerate(args):
        if skip:
            skip = False
            continue
        if a in ("-o", "-c", "-MF", "-MT", "-MQ"):
            skip = True
            continue
        if a in ("-MD", "-MMD", "-Winvalid-pch"):
            continue
        if a == "-include" and i + 1 < len(args) and re.search(r"cmake_pch\.(hxx|h)$", args[i + 1]):
            skip = True
            continue
        if re.match(r"-include.*cmake_pch\.(hxx|h)$", a):
            continue
        out.append(a)
    return out


def sources_of(entry, source_dir):
    """The program's own files an entry compiles: a batch's members, or the file itself."""
    path = entry["file"]
    if UNITY.search(path):
        with open(path, encoding="utf-8") as f:
            return [m.group(1) for m in map(INCLUDE.match, f) if m]
    # Generated files (moc output, the precompiled header's own source) are not ours to check.
    return [path] if path.startswith(source_dir + os.sep) else []


def main():
    source_dir = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    build_dir = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(source_dir, "build"))
    only = {os.path.join(source_dir, f) for f in sys.argv[2:]}
    with open(os.path.join(build_dir, "compile_commands.json"), encoding="utf-8") as f:
        entries = json.load(f)
    jobs = []
    seen = set()
    for e in entries:
        args = e["arguments"] if "arguments" in e else shlex.split(e["command"])
        flags = own_flags(args)
        for src in sources_of(e, source_dir):
            if only and src not in only:
                continue
            # A file in two targets is checked with each target's flags.
            key = (src, tuple(flags))
            if key in seen:
                continue
            seen.add(key)
            jobs.append((src, e["directory"], flags + ["-fsyntax-only", src]))
    if not jobs:
        print("check-includes: no files found in " + build_dir, file=sys.stderr)
        return 1

    def compile_one(job):
        src, directory, cmd = job
        r = subprocess.run(cmd, cwd=directory, capture_output=True, text=True)
        return src, r.returncode, r.stdout + r.stderr

    workers = int(os.environ.get("GEM_CHECK_JOBS") or os.cpu_count() or 2)
    failed = []
    with ThreadPoolExecutor(max_workers=workers) as pool:
        for src, rc, text in pool.map(compile_one, jobs):
            if rc != 0:
                failed.append(os.path.relpath(src, source_dir))
                sys.stdout.write(text)
    if failed:
        print("\ncheck-includes: %d of %d files do not compile on their own (without the precompiled"
              " header and their unity batch); include what they use:" % (len(failed), len(jobs)))
        for f in sorted(failed):
            print("  " + f)
        return 1
    print("check-includes: %d files compile on their own" % len(jobs))
    return 0


if __name__ == "__main__":
    sys.exit(main())
