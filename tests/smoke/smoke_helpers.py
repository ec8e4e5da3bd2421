"""What the smoke scripts that drive the program and read it back share: checks that gather their
failures, keys typed with xdotool, and the accessibility tree over AT-SPI (pyatspi, imported where it
is first needed, so that a script that reads only a log does without it)."""
import subprocess
import sys
import time

failures = []


def check(condition, message):
    """Notes a failed check and goes on; the script's exit code comes from `failures` at its end."""
    if not condition:
        failures.append(message)
        print("FAILED: " + message, file=sys.stderr)
    return condition


def key(*names):
    subprocess.run(["xdotool", "key", "--delay", "30", *names], check=True)


def pump():
    """Hands the events that came over the bus to their listeners."""
    from gi.repository import GLib

    context = GLib.MainContext.default()
    while context.pending():
        context.iteration(False)


def wait_until(condition, seconds=10.0):
    """Asks again every 50 ms, the bus's events handed on meanwhile, until the condition holds or the time
    is up; the last answer."""
    end = time.monotonic() + seconds
    while True:
        pump()
        try:
            if condition():
                return True
        except Exception:  # an object that went away while it was read: ask again
            pass
        if time.monotonic() > end:
            return False
        time.sleep(0.05)


def walk(node):
    yield node
    for child in node:
        if child is not None:
            yield from walk(child)


def find_frame(pid):
    """The program's window on the accessibility bus, or None while it is not there."""
    import pyatspi

    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and app.get_process_id() == pid:
            for child in app:
                if child is not None:
                    return child
    return None


def wait_for_window(pid, seconds=20.0):
    """The program's window on the accessibility bus once it has its controls, or None."""
    frame = None

    def ready():
        nonlocal frame
        frame = find_frame(pid)
        return frame is not None and frame.childCount > 0

    return frame if wait_until(ready, seconds) else None
