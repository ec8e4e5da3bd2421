#!/usr/bin/python3
"""What Orca says, read from its debug log while the keyboard moves through the window: the first field
as the window opens, the fields reached by Tab and Shift+Tab with their values whole ("0.01", not "0.0"),
and F1's help joined where the box breaks its lines by hand, with the keys for the copy and the
context menu.

    orca_reads.py <Orca's debug log> <English|German>

Prints what Orca said and ends with exit code 0 when everything is as expected."""
import re
import sys
import time

from smoke_helpers import check, failures, key

EXPECTED = {
    "English": {
        "fields": [("Mass m, kg", "1.00"), ("Friction force constant k, N·s/m", "1.00"),
                   ("Spring constant D, N/m", "10.00"), ("Maximum time tmax, s", "10.00"),
                   ("Time interval Δt, s", "0.01")],
        "help": "alert  Pendrava - Help.",
        "help_passages": ["frictional resistance. It calculates", "the total simulation time tMax",
                          "the result of this simulation will", "Ctrl+Ins", "menu key", "Shift+F10"],
    },
    "German": {
        "fields": [("Masse m, kg", "1,00"), ("Reibungskraftkonstante k, N·s/m", "1,00"),
                   ("Federkonstante D, N/m", "10,00"), ("max. Zeit tmax, s", "10,00"),
                   ("Zeitintervall Δt, s", "0,01")],
        "help": "alert  Pendrava - Hilfe.",
        "help_passages": ["die eine gewisse Reibungskraft", "Schwingungs-Differenzialgleichungen",
                          "eines harmonischen Oszillators", "die Gesamtzeit", "Strg+Einfg", "Menütaste",
                          "Umschalt+F10"],
    },
}

STAMP = re.compile(r"^\d\d:\d\d:\d\d\.\d+ - ")
CONTINUED = " " * 18  # Orca's log indents the further lines of an entry

def utterances(log):
    """Everything Orca said so far, in order: the text of each SPEECH OUTPUT entry, lines joined."""
    said = []
    with open(log, encoding="utf-8", errors="replace") as lines:
        current = None
        for line in lines:
            line = line.rstrip("\r\n")  # the log comes through a terminal
            if current is not None and line.startswith(CONTINUED) and not STAMP.match(line):
                current.append(line[len(CONTINUED):])
                continue
            if current is not None:
                said.append("\n".join(current))
                current = None
            found = re.search(r" - SPEECH OUTPUT: '(.*)$", line)
            if found:
                current = [found.group(1)]
        if current is not None:
            said.append("\n".join(current))
    # Each ends in the closing quote and the voice Orca chose: "'{...}", "' {...}" or "' voice=... {...}".
    voiced = re.compile(r"(.*)'(?: voice=\w+)? ?\{[^{}]*\}", re.S)
    return [found.group(1) if (found := voiced.fullmatch(text)) else text for text in said]


def wait_for(log, condition, seconds=15.0):
    """Reads the log every 50 ms until condition(utterances) gives something, or the time is up."""
    end = time.monotonic() + seconds
    while True:
        found = condition(utterances(log))
        if found is not None or time.monotonic() > end:
            return found
        time.sleep(0.05)


def after_next(log, heard_before, what):
    """The utterance that follows the next time Orca says what, once it is in the log."""
    def found(said):
        for i in range(heard_before, len(said) - 1):
            if said[i] == what:
                return i + 1, said[i + 1]
        return None
    return wait_for(log, found)


def main():
    log, language = sys.argv[1], sys.argv[2]
    texts = EXPECTED[language]
    fields = texts["fields"]

    def value_heard(at, name, value, how):
        """The field's value after its name and role, whole; Orca adds "selected" where Tab selected it."""
        found = after_next(log, at, f"{name} text.")
        if not check(found is not None, f"Orca did not name the field {name!r} {how}"):
            return at
        index, heard = found
        print(f"{how}: {name!r} -> {heard!r}")
        check(re.fullmatch(re.escape(value) + r"( selected)?\.", heard) is not None,
              f"{how}: the value of {name!r} is heard as {heard!r}, not {value!r}")
        return index

    # The first field has the focus as the window opens; Tab goes on, Shift+Tab comes back to it.
    at = value_heard(0, *fields[0], "as the window opens")
    key("Tab")
    at = value_heard(at, *fields[1], "by Tab")
    key("shift+Tab")
    at = value_heard(at, *fields[0], "by Shift+Tab")
    for name, value in fields[1:]:
        key("Tab")
        at = value_heard(at, name, value, "by Tab")

    key("F1")
    found = after_next(log, at, texts["help"])
    if check(found is not None, f"Orca did not announce the help box as {texts['help']!r}"):
        help_text = found[1]
        print(f"F1: {texts['help']!r} -> {help_text[:160]!r}...")
        check(re.search(r"\w-\s*\n", help_text) is None, "a line of the help is heard ending in a hyphen")
        check(re.search(r" \n|\n ", help_text) is None, "the help is heard with the box's blanks at its line ends")
        for passage in texts["help_passages"]:
            check(passage in help_text, f"the help is not heard with {passage!r}")
    key("Return")

    if failures:
        print("\n".join(["--- what Orca said ---"] + utterances(log)), file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
