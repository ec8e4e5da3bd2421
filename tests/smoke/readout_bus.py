#!/usr/bin/env python3
"""The read-out cursor as a screen reader meets it over AT-SPI: the graph is reached by the keyboard,
the cursor moved by keys, and what is told once it rests (the announcer's notification, which Orca
speaks) and the graph's node are read back against the run's samples, which the command line writes
to a CSV file of the same parameters. The node's text (its value) is the read-out after each key, and
is told by a text change event once the cursor rests.
   readout_bus.py <pid> <language> <csv of the run>"""
import csv
import re
import sys
import time

import pyatspi

from smoke_helpers import check, failures, key, pump, wait_for_window, wait_until, walk

READOUT = re.compile(r"^(?:(?P<name>[A-Za-z ]+) (?P<number>\d+): )?t = (?P<t>-?[\d.,]+) s, x = (?P<x>-?[\d.,E-]+) m$")
WORDS = {"English": {"maximum": "maximum", "zero": "zero crossing"},
         "German": {"maximum": "Maximum", "zero": "Nulldurchgang"}}


def number(text, separator):
    return float(text.replace(separator, "."))


def maxima(x):
    """The samples of the turns at the top, the start counted where the run first falls from it, as the
    read-out counts them (flat tops at their first sample)."""
    found, direction, flat = [], 0, 0
    for i in range(1, len(x)):
        d = (x[i] > x[i - 1]) - (x[i] < x[i - 1])
        if d == 0:
            continue
        if (direction == 0 and flat == 0 and d < 0) or (direction > 0 and d < 0):
            found.append(flat)
        direction, flat = d, i
    return found


def main():
    pid, language, table = int(sys.argv[1]), sys.argv[2], sys.argv[3]
    separator = "," if language == "German" else "."
    words = WORDS[language]
    with open(table, newline="") as f:
        rows = list(csv.reader(f))[1:]
    times = [float(row[0]) for row in rows]
    x = [float(row[1]) for row in rows]
    dt = times[1] - times[0]
    tops = maxima(x)
    frame = wait_for_window(pid)
    if frame is None:
        print("no window on the accessibility bus", file=sys.stderr)
        return 1
    graph = next((n for n in walk(frame) if n.getRole() == pyatspi.ROLE_IMAGE), None)
    if not check(graph is not None, "no graph node"):
        return 1
    name, description = graph.name, graph.description
    told = []

    def on_event(event):
        try:
            source = event.source
            if source.getRole() == pyatspi.ROLE_NOTIFICATION and event.detail1 == 1:
                told.append(source.name)
        except Exception:
            pass

    pyatspi.Registry.registerEventListener(on_event, "object:state-changed:showing")
    inserted, values = [], []

    def on_graph_event(event):
        try:
            if event.source == graph:
                if event.type.startswith("object:text-changed:insert"):
                    inserted.append(event.any_data)
                else:
                    values.append(event.type)
        except Exception:
            pass

    pyatspi.Registry.registerEventListener(on_graph_event, "object:text-changed:insert",
                                           "object:property-change:accessible-value")
    # Unused, the node has a text interface, and no read-out in it; no value interface (Orca would show
    # its number beside the graph's name).
    interfaces = sorted(graph.get_interfaces())
    check(interfaces == ["Accessible", "Action", "Component", "Text"], f"the graph's interfaces: {interfaces}")
    text = graph.queryText()
    check(text.getText(0, -1) == "" and text.characterCount == 0, f"a read-out before any key: {text.getText(0, -1)!r}")
    graph.queryComponent().grabFocus()
    check(wait_until(lambda: graph.getState().contains(pyatspi.STATE_FOCUSED), 5), "the graph took no focus")

    def sample_read(keys, match, text):
        """The sample a read-out reads, its time and elongation checked against the run's."""
        t = number(match["t"], separator)
        i = round(t / dt)
        check(abs(t - times[i]) < 1e-9, f"{keys}: t = {t} is no sample's time")
        shown = number(match["x"], separator)
        check(abs(shown - x[i]) <= 0.00501, f"{keys}: x = {shown} at t = {t}, the run has {x[i]}")
        check(separator in match["t"], f"{keys}: the time is not written with {separator!r}: {text!r}")
        return i

    def told_after(*keys):
        """What is told once the cursor rests after the keys: exactly one read-out, parsed."""
        told.clear()
        key(*keys)
        wait_until(lambda: told, 5)
        time.sleep(1.0)  # anything more would be a flood
        pump()
        print(f"{' '.join(keys)}: told {told}")
        if not check(len(told) == 1, f"{keys}: told {len(told)} times: {told}"):
            return None
        match = READOUT.match(told[0])
        if not check(match is not None, f"{keys}: not a read-out: {told[0]!r}"):
            return None
        return match, sample_read(keys, match, told[0])

    read = told_after("Home", "Right", "Right", "Right")
    if read:
        check(read[1] > 0 and read[0]["name"] is None, "three columns on from the start read a later sample")
    read = told_after("End")
    if read:
        check(read[1] == len(x) - 1, f"End read sample {read[1]}, not the last, {len(x) - 1}")
    # Home stands on maximum 1, the start: the next is maximum 2.
    read = told_after("Home", "m")
    if read and check(len(tops) >= 2, "the run has fewer than two maxima"):
        check(read[0]["name"] == words["maximum"] and read[0]["number"] == "2",
              f"the jump from the start is not named maximum 2: {told}")
        check(read[1] == tops[1], f"maximum 2 at sample {read[1]}, the samples have it at {tops[1]}")
    read = told_after("shift+m")
    if read:
        check(read[0]["number"] == "1" and read[1] == 0, f"back to maximum 1, the start: {told}")
    read = told_after("z")
    if read:
        i = read[1]
        check(read[0]["name"] == words["zero"] and read[0]["number"] == "1", f"not zero crossing 1: {told}")
        check(x[i - 1] * x[i + 1] < 0 or x[i] == 0, f"no change of sign about sample {i}")
    # Key by key, the node's text is the read-out of the sample nearest the cursor, read over the bus at
    # once (not only once the cursor rests).
    key("Escape")
    check(wait_until(lambda: graph.queryText().getText(0, -1) == ""), "Escape left a read-out in the node")
    read_before = ""

    def read_after(keys, name=None):
        """The sample the node's text reads once the key is handled, checked against the run's."""
        nonlocal read_before
        key(keys)
        wait_until(lambda: graph.queryText().getText(0, -1) not in ("", read_before), 5)
        read = graph.queryText().getText(0, -1)
        read_before = read
        print(f"{keys}: the node reads {read!r}")
        match = READOUT.match(read)
        if not check(match is not None, f"{keys}: the node's text is no read-out: {read!r}"):
            return None
        check(graph.queryText().characterCount == len(read), f"{keys}: the text's length is not its count")
        i = sample_read(keys, match, read)
        check(match["name"] == name, f"{keys}: named {match['name']!r}, not {name!r}: {read!r}")
        return i

    inserted.clear()
    values.clear()
    home = read_after("Home")
    check(home == 0, f"Home read sample {home}, not the first")
    right = read_after("Right")
    check(right is not None and 0 < right <= 5, f"Right read sample {right}, not one column (a few samples) on")
    tenth = read_after("shift+Right")
    # A tenth of the 10 s shown is 100 samples; the column's time rounds to the nearest sample either way.
    check(None not in (right, tenth) and abs(tenth - right - 100) <= 1, f"Shift+Right went from {right} to {tenth}")
    i = read_after("m", words["maximum"])
    check(i == tops[1] and READOUT.match(read_before)["number"] == "2",
          f"M from sample {tenth} read sample {i} ({read_before!r}), maximum 2 is at {tops[1]}")
    i = read_after("End")
    check(i == len(x) - 1, f"End read sample {i}, not the last, {len(x) - 1}")
    # At rest, the text change events told the last read-out. No value change is told: Orca 43 speaks a
    # focused image's name and role on one, before the announcement, at every rest.
    wait_until(lambda: inserted and inserted[-1] == read_before, 5)
    time.sleep(0.5)
    pump()
    print(f"text inserted {inserted}, value events {values}")
    check(inserted and inserted[-1] == read_before, f"the text event told {inserted[-1:]}, not {read_before!r}")
    check(not values, f"value changes were told: {values}")
    key("Escape")
    check(wait_until(lambda: graph.queryText().getText(0, -1) == ""), "Escape left a read-out in the node")

    # The graph's own node tells the run as before.
    check(graph.name == name and graph.description == description, "the graph's name or description changed")
    return 0 if not failures else 1


if __name__ == "__main__":
    sys.exit(main())
