#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Runs clang-tidy over the tree's sources in a compile_commands.json, each
once, as many at a time as there are cores, and remembers the sources it
found clean.

clang-tidy takes about ten minutes of a full check on two cores, and most of
it is spent again on sources that did not change. A clean result is kept
under a hash of everything clang-tidy's answer depends on: the source and
every file of the tree or the build folder it includes, however deep (moc's
output too), the compile flags with the tree's own path written as a
placeholder (so that another clone of the same commit hits the same entries),
.clang-tidy, the clang-tidy version, and the installed packages, which own
every other header (Qt's, Boost's, the standard library's). A source whose
hash is known is not read again. Findings are never kept: a source with a
finding is checked again on every run.

The includes are found by reading the #include lines, not by running the
preprocessor: that took about 25 s of a run on two cores, even on a fresh
machine where nothing is known yet. An #include under an #if that is off
still counts, so a change there only costs a needless check.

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


INCLUDE = re.compile(rb'^[ \t]*#[ \t]*include[ \t]*([<"])([^>"\n]+)[>"]', re.M)


def compile_words(entry):
    return shlex.split(entry["command"]) if "command" in entry else list(entry["arguments"])


def search_dirs(words, directory):
    """The folders the compiler looks in for an #include: -I, -iquote and
    -isystem, in their order, and the files it includes first (-include)."""
    dirs, forced = [], []
    takes = {"-I": dirs, "-iquote": dirs, "-isystem": dirs, "-include": forced}
    pending = None
    for word in words[1:]:
        if pending is not None:
            pending.append(os.path.join(directory, word))
            pending = None
            continue
        for flag, into in takes.items():
            if word == flag:
                pending = into
                break
            if word.startswith(flag) and flag != "-include":
                into.append(os.path.join(directory, word[len(flag):]))
                break
    return dirs, forced


def installed_packages():
    """What the packages installed on this machine are, at which versions:
    they own every header outside the tree."""
    try:
        with open("/var/lib/dpkg/status", "rb") as f:
            return hashlib.sha256(f.read()).digest()
    except OSError:
        return None


def own_files(entry, root, build_dir):
    """The source and every file of the tree or of the build folder that it
    includes, directly or through another, as (name, contents) sorted by
    name. A header that is not found there is one of the installed ones."""
    words = compile_words(entry)
    directory = entry["directory"]
    dirs, forced = search_dirs(words, directory)
    ours = (root + os.sep, os.path.abspath(build_dir) + os.sep)
    source = os.path.normpath(os.path.join(directory, entry["file"]))
    found, todo = {}, [source] + [os.path.normpath(f) for f in forced]
    while todo:
        name = todo.pop()
        if name in found or not name.startswith(ours) or not os.path.isfile(name):
            continue
        with open(name, "rb") as f:
            text = f.read()
        found[name] = text
        here = os.path.dirname(name)
        for quote, include in INCLUDE.findall(text):
            include = include.decode("utf-8", "replace")
            for base in ([here] if quote == b'"' else []) + dirs:
                candidate = os.path.normpath(os.path.join(base, include))
                if os.path.isfile(candidate):
                    todo.append(candidate)
                    break
    return sorted(found.items())


def key_of(entry, root, build_dir, fixed):
    digest = hashlib.sha256(fixed)
    words = compile_words(entry)
    digest.update(" ".join(words[1:]).replace(root, "@ROOT@").encode())
    for name, text in own_files(entry, root, build_dir):
        digest.update(b"\0" + name.replace(root, "@ROOT@").encode() + b"\0")
        digest.update(text)
    return digest.hexdigest()


def check(entry, build_dir, root, fixed, cache):
    source = entry["file"]
    key = key_of(entry, root, build_dir, fixed) if cache else None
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
    # read once for all sources; without it there is no way to tell when a
    # header outside the tree changed, so nothing is kept
    packages = installed_packages()
    if packages is None:
        cache = None
    else:
        fixed += packages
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
