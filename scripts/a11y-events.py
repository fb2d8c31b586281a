#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Hears the accessibility bus as a screen reader does, for scripts/a11y-check.sh.

  a11y-events.py listen <log>          log every event a screen reader acts on,
                                       one JSON object a line, until SIGTERM
  a11y-events.py windows <pid>         print the top-level windows of the
                                       program with that process id
  a11y-events.py tree <pid> <name>     print every object inside the program's
                                       window of that name, with its depth
  a11y-events.py wait <log> <step> <what> <seconds> [<pid>]
                                       wait until the log shows <what> in the
                                       step that the line {"step": <step>}
                                       began; exit 1 when the time is up
  a11y-events.py summary <log> <pid> [<orca log> <orca steps>]
                                       print, step by step, what the program
                                       sent and what Orca said

<what> is "ready" (the listener listens) or one of CONDITIONS below.
"""

import json
import os
import signal
import sys
import time

# The events Orca registers for and acts on: focus, names and descriptions
# that change, announcements and alerts, windows that open or are activated.
EVENTS = [
    "focus:",
    "object:state-changed:focused",
    "object:state-changed:showing",
    "object:state-changed:selected",
    "object:state-changed:expanded",
    "object:property-change:accessible-name",
    "object:property-change:accessible-description",
    "object:property-change:accessible-value",
    "object:announcement",
    "object:selection-changed",
    "object:active-descendant-changed",
    "window:activate",
    "window:deactivate",
    "window:create",
]


def describe(accessible):
    """Role, name and description of an object, empty where it is gone."""
    import pyatspi

    out = {}
    for key, read in (
        ("role", lambda a: a.getRoleName()),
        ("name", lambda a: a.name),
        ("description", lambda a: a.description),
        ("pid", lambda a: a.get_process_id()),
        ("path", lambda a: a.path),
        ("focused", lambda a: a.getState().contains(pyatspi.STATE_FOCUSED)),
    ):
        try:
            out[key] = read(accessible)
        except Exception:  # the object may be gone by the time it is read
            out[key] = None
    return out


def listen(log_path):
    import pyatspi

    log = open(log_path, "a", buffering=1, encoding="utf-8")
    start = time.monotonic()

    def write(record):
        record["t"] = round(time.monotonic() - start, 3)
        log.write(json.dumps(record, ensure_ascii=False) + "\n")

    def on_event(event):
        record = {"type": event.type}
        record.update(describe(event.source))
        record["detail1"] = event.detail1
        data = event.any_data
        if isinstance(data, (str, int, float, bool)) or data is None:
            record["data"] = data
        else:
            record["data"] = describe(data)
        write(record)

    for kind in EVENTS:
        pyatspi.Registry.registerEventListener(on_event, kind)

    def stop(*_):
        pyatspi.Registry.stop()

    signal.signal(signal.SIGTERM, stop)
    signal.signal(signal.SIGINT, stop)
    write({"ready": True})
    pyatspi.Registry.start()
    log.close()


def program(pid):
    import pyatspi

    desktop = pyatspi.Registry.getDesktop(0)
    for app in desktop:
        try:
            if app is not None and app.get_process_id() == pid:
                return app
        except Exception:  # an application that has just gone
            continue
    return None


def windows(pid):
    app = program(pid)
    if app is None:
        return 1
    for window in app:
        print(json.dumps(describe(window), ensure_ascii=False))
    return 0


def labelled_by(accessible):
    """The names of the objects this one labels."""
    import pyatspi

    try:
        return [
            relation.getTarget(i).name
            for relation in accessible.getRelationSet()
            if relation.getRelationType() == pyatspi.RELATION_LABEL_FOR
            for i in range(relation.getNTargets())
        ]
    except Exception:  # the object may be gone by the time it is read
        return []


def tree(pid, name):
    app = program(pid)
    if app is None:
        return 1

    def walk(accessible, depth):
        try:
            children = list(accessible)
        except Exception:  # an object that has just gone
            children = []
        for child in children:
            if child is None:
                continue
            record = describe(child)
            record["depth"] = depth
            record["label_for"] = labelled_by(child)
            print(json.dumps(record, ensure_ascii=False))
            walk(child, depth + 1)

    for window in app:
        if window is not None and window.name == name:
            walk(window, 1)
            return 0
    return 1


def read_log(log_path):
    try:
        with open(log_path, encoding="utf-8") as log:
            lines = log.readlines()
    except FileNotFoundError:
        return []
    records = []
    for line in lines:
        try:
            records.append(json.loads(line))
        except json.JSONDecodeError:  # a line still being written
            pass
    return records


def split_steps(records):
    """The events before the first step, then each step's name and events."""
    steps = [("before", [])]
    for record in records:
        if "step" in record:
            steps.append((record["step"], []))
        elif "type" in record:
            steps[-1][1].append(record)
    return steps


def step_events(records, step, pid):
    for name, events in split_steps(records):
        if name == step:
            return [e for e in events if pid is None or e.get("pid") == pid]
    return []


def reading_before(records, step):
    """The last reading that a picker told before the step."""
    last = None
    for record in records:
        if record.get("step") == step:
            break
        description = record.get("description") or ""
        if record.get("role") == "combo box" and description.startswith("Reads "):
            last = description
    return last


def told_reading(event):
    """The reading a description change tells: its data where that is the text,
    else the description read back from the object."""
    data = event.get("data")
    return data if isinstance(data, str) else event.get("description") or ""


def is_type(event, *types):
    return event["type"] in types


def told_in_event(e, before):
    data = e.get("data")
    if is_type(
        e,
        "object:property-change:accessible-description",
        "object:property-change:accessible-name",
    ):
        return (
            e.get("focused") is True
            and isinstance(data, str)
            and data.startswith("Reads ")
            and data != before
        )
    if is_type(e, "object:announcement"):
        return isinstance(data, str) and "Reads " in data
    if is_type(e, "object:state-changed:showing"):
        return (
            e.get("role") in ("notification", "alert")
            and e.get("detail1") == 1
            and "Reads " in (e.get("name") or "")
        )
    return False


# What each step waits for, and what the check requires.
CONDITIONS = {
    "any": lambda e, before: True,
    "focus-picker": lambda e, before: is_type(e, "object:state-changed:focused")
    and e.get("role") == "combo box"
    and e.get("detail1") == 1,
    # the focused picker's description now reads the new value, whatever the
    # event carries
    "reading-rewritten": lambda e, before: is_type(
        e, "object:property-change:accessible-description"
    )
    and e.get("role") == "combo box"
    and e.get("focused") is True
    and told_reading(e).startswith("Reads ")
    and told_reading(e) != before,
    # an event that brings the new reading's text itself, as a screen reader
    # speaks it: a changed description or name of the focused object, an
    # announcement, or a notification or alert that shows
    "reading-told": lambda e, before: told_in_event(e, before),
    "menu-shown": lambda e, before: is_type(e, "object:state-changed:showing")
    and e.get("role") == "popup menu"
    and e.get("detail1") == 1,
    "menu-hidden": lambda e, before: is_type(e, "object:state-changed:showing")
    and e.get("role") == "popup menu"
    and e.get("detail1") == 0,
    "dialog-active": lambda e, before: is_type(e, "window:activate")
    and e.get("role") == "dialog",
}


def found(records, step, what, pid):
    if what == "ready":
        return any(r.get("ready") for r in records)
    if what not in CONDITIONS:
        raise SystemExit(f"a11y-events: unknown condition {what!r}")
    before = reading_before(records, step)
    return any(CONDITIONS[what](e, before) for e in step_events(records, step, pid))


def wait(log_path, step, what, seconds, pid):
    deadline = time.monotonic() + seconds
    while True:
        if found(read_log(log_path), step, what, pid):
            return 0
        if time.monotonic() >= deadline:
            return 1
        time.sleep(0.1)


def orca_speech(orca_log, offsets):
    """What Orca would have spoken in each step, from its debug log and the
    log's size when each step began."""
    try:
        with open(orca_log, "rb") as log:
            text = log.read()
    except FileNotFoundError:
        return {}
    marks = []
    with open(offsets, encoding="utf-8") as steps:
        for line in steps:
            name, _, offset = line.rstrip("\n").rpartition(" ")
            marks.append((name, int(offset)))
    spoken = {}
    ends = [offset for _, offset in marks[1:]] + [len(text)]
    for (name, begin), end in zip(marks, ends):
        lines = text[begin:end].decode("utf-8", "replace").splitlines()
        spoken[name] = [
            line.split("SPEECH OUTPUT: ", 1)[1].split("{", 1)[0].strip()
            for line in lines
            if "SPEECH OUTPUT: " in line
        ]
    return spoken


def summary(log_path, pid, orca_log, offsets):
    """One block a step: what the program sent, then what Orca said."""
    records = read_log(log_path)
    spoken = orca_speech(orca_log, offsets) if orca_log else {}
    out = []
    for name, events in split_steps(records):
        out.append(f"== {name}")
        seen = {}
        for e in events:
            if e.get("pid") != pid:
                continue
            line = f'  {e["type"]} [{e.get("role")}] "{e.get("name")}"'
            if e["type"].endswith("accessible-description"):
                line += f' -> "{told_reading(e)}"'
                if not isinstance(e.get("data"), str):
                    line += " (the event carries an object, not the text)"
            elif e["type"].startswith("object:state-changed") or e["type"] == "focus:":
                line += f' {e.get("detail1")}'
            if e.get("focused"):
                line += " (focused)"
            seen[line] = seen.get(line, 0) + 1
        for line, count in seen.items():
            out.append(line + (f"  x{count}" if count > 1 else ""))
        if orca_log:
            said = spoken.get(name, [])
            out.append("  orca says: " + (" | ".join(said) if said else "(nothing)"))
    print("\n".join(out))
    return 0


def main(argv):
    if len(argv) == 3 and argv[1] == "listen":
        listen(argv[2])
        return 0
    if len(argv) == 3 and argv[1] == "windows":
        return windows(int(argv[2]))
    if len(argv) == 4 and argv[1] == "tree":
        return tree(int(argv[2]), argv[3])
    if len(argv) in (6, 7) and argv[1] == "wait":
        pid = int(argv[6]) if len(argv) == 7 else None
        return wait(argv[2], argv[3], argv[4], float(argv[5]), pid)
    if len(argv) in (4, 6) and argv[1] == "summary":
        orca = argv[4:6] if len(argv) == 6 else [None, None]
        return summary(argv[2], int(argv[3]), *orca)
    print(__doc__, file=sys.stderr)
    return 2


if __name__ == "__main__":
    os.environ.setdefault("NO_AT_BRIDGE", "1")  # the listener itself needs no bridge
    sys.exit(main(sys.argv))
