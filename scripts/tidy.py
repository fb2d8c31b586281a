#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Runs clang-tidy over the tree's sources in a compile_commands.json, each
once, as many at a time as there are cores, and remembers the sources it
found clean.

clang-tidy takes about ten minutes of a full check on two cores, and most of
it is spent again on sources that did not change. A clean result is kept
under a hash of everything clang-tidy's answer depends on: the source as the
compiler sees it after preprocessing (so every header it includes, with the
tree's own path written as a placeholder, so that another clone of the same
commit hits the same entries), the compile flags, .clang-tidy and the
clang-tidy version. A source whose hash is known is not read again. Findings
are never kept: a source with a finding is checked again on every run.

    scripts/tidy.py BUILD_DIR SOURCE_REGEX

The cache lives in $VESKARN_TIDY_CACHE, else $XDG_CACHE_HOME/veskarn/clang-tidy
(~/.cache/...). Set VESKARN_TIDY_CACHE=off to check every source.
"""
import concurrent.futures
import hashlib
import json
import os
import re
import shlex
import subprocess
import sys
import time


def cache_dir():
    chosen = os.environ.get("VESKARN_TIDY_CACHE")
    if chosen == "off":
        return None
    if chosen:
        return chosen
    base = os.environ.get("XDG_CACHE_HOME") or os.path.expanduser("~/.cache")
    return os.path.join(base, "veskarn", "clang-tidy")


def preprocess_command(entry):
    """The entry's compile command, run by clang++ to write the preprocessed
    source to standard output. clang++ rather than the build's compiler, so
    that the headers chosen under __clang__ are the ones clang-tidy reads."""
    words = shlex.split(entry["command"]) if "command" in entry else list(entry["arguments"])
    out = ["clang++"]
    skip = False
    for word in words[1:]:
        if skip:
            skip = False
            continue
        if word in ("-o", "-c"):
            skip = word == "-o"
            continue
        out.append(word)
    out += ["-E", "-Wno-everything"]
    return out, words


def key_of(entry, root, fixed):
    command, words = preprocess_command(entry)
    done = subprocess.run(command, cwd=entry["directory"], capture_output=True)
    if done.returncode != 0:
        return None  # let clang-tidy say what is wrong
    text = done.stdout.replace(root.encode(), b"@ROOT@")
    flags = " ".join(words[1:]).replace(root, "@ROOT@")
    digest = hashlib.sha256(fixed)
    digest.update(flags.encode())
    digest.update(b"\0")
    digest.update(text)
    return digest.hexdigest()


def check(entry, build_dir, root, fixed, cache):
    source = entry["file"]
    key = key_of(entry, root, fixed) if cache else None
    mark = os.path.join(cache, key[:2], key) if key else None
    if mark and os.path.exists(mark):
        return source, 0, "", True, 0.0
    started = time.monotonic()
    done = subprocess.run(["clang-tidy", "-quiet", "-p", build_dir, source],
                          capture_output=True, text=True)
    took = time.monotonic() - started
    if done.returncode == 0 and mark:
        os.makedirs(os.path.dirname(mark), exist_ok=True)
        with open(mark, "w", encoding="utf-8") as f:
            f.write(os.path.relpath(source, root) + "\n")
    # clang-tidy's count of suppressed warnings in headers is noise here
    output = "\n".join(line for line in (done.stdout + done.stderr).splitlines()
                       if not re.match(r"^(\d+ warnings? generated\.|Suppressed \d+ warnings)", line)
                       and "Use -header-filter" not in line and "Use -system-headers" not in line)
    return source, done.returncode, output, False, took


def main():
    if len(sys.argv) != 3:
        print(__doc__, file=sys.stderr)
        return 2
    build_dir, pattern = sys.argv[1], re.compile(sys.argv[2])
    root = os.getcwd()
    with open(os.path.join(build_dir, "compile_commands.json"), encoding="utf-8") as f:
        entries = [e for e in json.load(f) if pattern.search(e["file"])]
    seen = set()
    entries = [e for e in entries if not (e["file"] in seen or seen.add(e["file"]))]
    version = subprocess.run(["clang-tidy", "--version"], capture_output=True, text=True).stdout
    with open(".clang-tidy", "rb") as f:
        fixed = version.encode() + b"\0" + f.read() + b"\0"
    cache = cache_dir()
    start = time.monotonic()
    failed, kept, times = [], 0, []
    with concurrent.futures.ThreadPoolExecutor(max_workers=os.cpu_count() or 2) as pool:
        jobs = [pool.submit(check, e, build_dir, root, fixed, cache) for e in entries]
        for job in concurrent.futures.as_completed(jobs):
            source, code, output, hit, took = job.result()
            kept += hit
            if not hit:
                times.append((took, os.path.relpath(source, root)))
            if code != 0:
                failed.append(source)
                print(output, flush=True)
    took = time.monotonic() - start
    print(f"{len(entries)} sources, {kept} known clean from an earlier run, "
          f"{len(entries) - kept} read, in {took:.0f} s", flush=True)
    # where the time went, so that the next addition shows what it costs
    slowest = sorted(times, reverse=True)[:10]
    if slowest:
        print("slowest: " + ", ".join(f"{name} {seconds:.0f} s" for seconds, name in slowest),
              flush=True)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
