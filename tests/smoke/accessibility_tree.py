#!/usr/bin/python3
"""The window as a screen reader reads it over AT-SPI: the whole tree with roles, names and states,
the tab chain read from the focused control, a law chosen by its button's accessible action, the graph
described after the calculation and a repair told in the repaired field's description.

    accessibility_tree.py <pid of the program> <English|German> [unstable]

With "unstable" the program runs m 1, k 300, D 1, Δt 0.01: the measurements panel warns, the warning
and its button are read, the button is reached by Tab and its action enters the suggested step.

Prints the tree (role | name) and ends with exit code 0 when everything is as expected."""
import sys

import pyatspi

from smoke_helpers import check, failures, key, wait_for_window, wait_until, walk

EXPECTED = {
    "English": {
        "fields": ["Mass m, kg", "Friction force constant k, N·s/m", "Spring constant D, N/m",
                   "Maximum time tmax, s", "Time interval Δt, s", "Initial elongation x0, m",
                   "Initial velocity v0, m/s"],
        "groups": ["Friction law", "Spring law"],
        "restore": "Restore defaults",
        "graph": "Graph of the elongation x over the time t",
        "graph_start": "Time span from 0 to 10 s. Starting elongation 1 m. Largest elongation 1 m. Period ",
        "dry": "Coefficient of friction µ",
        "repair": "Time interval set to 0.0001 s: 0 cannot be used.",
        "panel": "Measurements",
        "values": ["Period, measured: 2.005 s", "Period, exact: 2.012 s", "Logarithmic decrement, measured: 0.956",
                   "Logarithmic decrement, exact: 1.006", "Damping ratio, measured: 0.150",
                   "Damping ratio, exact: 0.158", "Accuracy: ±2.1 %"],
        "unstable_values": ["Period, measured: not available", "Logarithmic decrement, measured: not available",
                            "Damping ratio, measured: not available"],
        "accuracy": "Accuracy: ±",
        "warning": "⚠ Unstable: the curve shows the time step, not the motion.\nGood time step: Δt\u00a0=\u00a00.005\u00a0s",
        "use_step": "Use Δt = 0.005 s",
        "step": "0.005",
    },
    "German": {
        "fields": ["Masse m, kg", "Reibungskraftkonstante k, N·s/m", "Federkonstante D, N/m",
                   "max. Zeit tmax, s", "Zeitintervall Δt, s", "Anfangsauslenkung x0, m",
                   "Anfangsgeschwindigkeit v0, m/s"],
        "groups": ["Reibungsgesetz", "Federgesetz"],
        "restore": "Standard-Einstellungen",
        "graph": "Graph der Auslenkung x über der Zeit t",
        "graph_start": "Zeitspanne von 0 bis 10 s. Anfangsauslenkung 1 m. Größte Auslenkung 1 m. Periode ",
        "dry": "Reibungszahl µ",
        "repair": "Zeitintervall auf 0,0001 s gesetzt: 0 ist nicht möglich.",
        "panel": "Messwerte",
        "values": ["Periode, gemessen: 2,005 s", "Periode, exakt: 2,012 s", "Logarithmisches Dekrement, gemessen: 0,956",
                   "Logarithmisches Dekrement, exakt: 1,006", "Dämpfungsgrad, gemessen: 0,150",
                   "Dämpfungsgrad, exakt: 0,158", "Genauigkeit: ±2,1 %"],
        "unstable_values": ["Periode, gemessen: nicht verfügbar", "Logarithmisches Dekrement, gemessen: nicht verfügbar",
                            "Dämpfungsgrad, gemessen: nicht verfügbar"],
        "accuracy": "Genauigkeit: ±",
        "warning": "⚠ Instabil: die Kurve zeigt den Zeitschritt, nicht die Bewegung.\n"
                   "Guter Zeitschritt: Δt\u00a0=\u00a00,005\u00a0s",
        "use_step": "Δt = 0,005 s übernehmen",
        "step": "0,005",
    },
}
FRICTION_LAWS = ["F = µ·m·g", "F = k·v", "F = k·v²"]
SPRING_LAWS = ["F = D·x", "F = D·x²", "F = D·x³"]


def states(node):
    return node.getState()


def focused(frame):
    for node in walk(frame):
        if states(node).contains(pyatspi.STATE_FOCUSED):
            return node
    return None


def focused_name(frame):
    node = focused(frame)
    return node.name if node is not None else None


def action(node, name):
    acting = node.queryAction()
    for i in range(acting.nActions):
        if acting.getName(i) == name:
            return acting.doAction(i)
    raise AssertionError(f"{node.name!r} has no action {name!r}")


def print_tree(node, depth=0):
    print("  " * depth + f"{node.getRoleName()} | {node.name}")
    for child in node:
        print_tree(child, depth + 1)


def names(node):
    return [child.name for child in node]


def main():
    pid, language = int(sys.argv[1]), sys.argv[2]
    unstable = sys.argv[3:] == ["unstable"]
    texts = EXPECTED[language]
    frame = wait_for_window(pid)
    if frame is None:
        print("no window with controls from the program on the accessibility bus", file=sys.stderr)
        return 1
    # The measurements panel fills in when the accuracy is estimated.
    def panel_filled():
        panel = frame[10]
        return panel.name == texts["panel"] and any(name.startswith(texts["accuracy"]) for name in names(panel))

    check(wait_until(panel_filled, 30), "the measurements panel did not show the accuracy")
    print(f"--- the accessible tree, {language}{', unstable' if unstable else ''} ---")
    print_tree(frame)

    # The tree: the frame named by the title, the fields, the two named groups of radio buttons, the
    # restore button, the measurements and the graph; nothing invisible, no loose label (texts only
    # in the measurements panel), no helper control.
    check(frame.getRole() == pyatspi.ROLE_FRAME and frame.name == "Pendrava",
          f"the window is a {frame.getRoleName()} named {frame.name!r}")
    children = list(frame)
    expected = ([(pyatspi.ROLE_TEXT, name) for name in texts["fields"]]
                + [(pyatspi.ROLE_PANEL, name) for name in texts["groups"]]
                + [(pyatspi.ROLE_PUSH_BUTTON, texts["restore"]), (pyatspi.ROLE_PANEL, texts["panel"]),
                   (pyatspi.ROLE_IMAGE, texts["graph"])])
    check([(c.getRole(), c.name) for c in children] == expected,
          f"the frame's children: {[(c.getRoleName(), c.name) for c in children]}")
    panel = children[10]
    if unstable:
        expected_panel = ([(pyatspi.ROLE_LABEL, name) for name in texts["unstable_values"]]
                          + [(pyatspi.ROLE_LABEL, texts["accuracy"])]
                          + [(pyatspi.ROLE_LABEL, texts["warning"]), (pyatspi.ROLE_PUSH_BUTTON, texts["use_step"])])
        got = [(c.getRole(), c.name) for c in panel]
        # The accuracy's figure is the estimate's; the text before it is checked.
        if len(got) == len(expected_panel) and got[3][1].startswith(texts["accuracy"]):
            got[3] = (got[3][0], texts["accuracy"])
    else:
        expected_panel = [(pyatspi.ROLE_LABEL, name) for name in texts["values"]]
        got = [(c.getRole(), c.name) for c in panel]
    check(got == expected_panel, f"the measurements panel's entries: {[(c.getRoleName(), c.name) for c in panel]}")
    for group, laws in zip(children[7:9], [FRICTION_LAWS, SPRING_LAWS]):
        check([(b.getRole(), b.name) for b in group] == [(pyatspi.ROLE_RADIO_BUTTON, law) for law in laws],
              f"the group {group.name!r}: {[(b.getRoleName(), b.name) for b in group]}")
        check(sum(states(b).contains(pyatspi.STATE_CHECKED) for b in group) == 1,
              f"one checked button in {group.name!r}")
    for node in walk(frame):
        check(states(node).contains(pyatspi.STATE_SHOWING), f"{node.getRoleName()} {node.name!r} is not showing")
        loose_label = node.getRole() == pyatspi.ROLE_LABEL and node.parent != panel
        check(not loose_label and node.getRole() != pyatspi.ROLE_CHECK_BOX,
              f"a {node.getRoleName()} {node.name!r} in the tree")
        check(node.name == node.name.strip() and node.name, f"the name {node.name!r}")
    graph = children[11]
    if unstable:
        return unstable_run(frame, texts)
    check(graph.description.startswith(texts["graph_start"]), f"the graph's description {graph.description!r}")

    # The tab chain, read as a screen reader reads it: the focused control's name.
    check(wait_until(lambda: focused_name(frame) == texts["fields"][0]),
          f"the mass field has no focus at start: {focused_name(frame)!r}")
    chain = texts["fields"][1:] + ["F = k·v", "F = D·x", texts["restore"], texts["panel"], texts["graph"],
                                   texts["fields"][0]]
    for name in chain:
        key("Tab")
        check(wait_until(lambda: focused_name(frame) == name, 5),
              f"Tab reached {focused_name(frame)!r} where {name!r} was expected")

    # A law chosen by the radio button's accessible action does what a click does: the friction
    # field becomes the coefficient of dry friction and the graph is calculated anew.
    friction = children[7]
    before = graph.description
    action(friction[0], "Toggle")
    check(wait_until(lambda: states(friction[0]).contains(pyatspi.STATE_CHECKED)), "Toggle did not check µ·m·g")
    check(wait_until(lambda: children[1].name == texts["dry"]),
          f"after Toggle the friction field is named {children[1].name!r}")
    check(wait_until(lambda: graph.description != before),
          f"the graph's description did not follow the law: {graph.description!r}")

    # A repair told in words: Δt typed as 0 and Enter.
    for name in [texts["dry"]] + texts["fields"][2:5]:
        key("Tab")
        check(wait_until(lambda: focused_name(frame) == name, 5), f"Tab reached {focused_name(frame)!r}")
    key("End", *["BackSpace"] * 8, "0", "Return")
    delta_t = children[4]
    check(wait_until(lambda: delta_t.description == texts["repair"]),
          f"the repaired time step is described as {delta_t.description!r}")
    check(delta_t.queryText().getText(0, -1) in ("0.0001", "0,0001"), "the repaired value is shown")
    return 1 if failures else 0


def unstable_run(frame, texts):
    """The warning's button: reached by Tab after the restore button and the panel, and its action types
    the step."""
    check(wait_until(lambda: focused_name(frame) == texts["fields"][0]),
          f"the mass field has no focus at start: {focused_name(frame)!r}")
    chain = texts["fields"][1:] + ["F = k·v", "F = D·x", texts["restore"], texts["panel"], texts["use_step"],
                                   texts["graph"], texts["fields"][0]]
    for name in chain:
        key("Tab")
        check(wait_until(lambda: focused_name(frame) == name, 5),
              f"Tab reached {focused_name(frame)!r} where {name!r} was expected")
    key("shift+Tab", "shift+Tab")
    check(wait_until(lambda: focused_name(frame) == texts["use_step"], 5),
          f"Shift+Tab reached {focused_name(frame)!r} where the warning's button was expected")

    panel = frame[10]
    button = panel[panel.childCount - 1]
    action(button, "Press")
    delta_t = frame[4]
    check(wait_until(lambda: delta_t.queryText().getText(0, -1) == texts["step"]),
          f"the button's action entered {delta_t.queryText().getText(0, -1)!r} into the Δt field")
    check(wait_until(lambda: not any(c.getRole() == pyatspi.ROLE_PUSH_BUTTON for c in frame[10]), 30),
          f"the warning stays after the suggested step: {names(frame[10])}")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
