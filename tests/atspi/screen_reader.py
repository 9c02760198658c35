#!/usr/bin/python3
"""The program as a screen reader meets it: a real AT-SPI client reads both windows' accessibility trees, presses
their buttons through the buttons' actions and listens to the events the program sends.

    screen_reader.py PROGRAM

Runs on an X display with a session bus whose accessibility bus is enabled (with-x.sh, with-atspi.sh)."""

import subprocess
import sys
import time
from dataclasses import dataclass

import pyatspi
from gi.repository import GLib

# Generous: the program runs on the real clock, and the machine may be busy.
TIMEOUT_S = 60

FORM1 = "Unterkritische Masse - keine Spaltkaskade möglich"
FORM2 = "Kritische Masse - die Spaltkaskade setzt ein"
TITLE1 = "Wenig spaltbares Material"
LABEL1 = "U-235-Kerne"
LABEL2 = ("Ein Atomkern zerfällt entweder spontan oder durch Neutroneneinfang und setzt dabei 2 oder 3 "
          "Neutronen frei.")
LABEL3 = ("Diese fliegen auseinander und können auf ihrem Weg mit anderen Urankernen zusammenstoßen und "
          "weitere Kernspaltungen auslösen.")
LABEL4 = ("Wenn zuwenig spaltbares Material vorhanden ist wie hier, entweichen jedoch die meisten Neutronen "
          "einfach - es kommt zu keiner Spaltkaskade!")
TITLE2 = "Kritische Masse überschritten - die Spaltkaskade"
EXPLANATION2 = ("Hier ist eine deutlich größere Menge an spaltbarem Uran vorhanden. Damit steigt die "
                "Wahrscheinlichkeit stark an, dass ein freigesetztes Neutron auf einen anderen Kern prallt und "
                "diesen spaltet. Die Spaltkaskade setzt ein!")
PHOTOGRAPH = "Foto einer Kernexplosion"
PHOTOGRAPH_DESCRIPTION = "Ein Feuerball steigt über einer Staubwolke auf."

# The status as it is announced, at most once a second, during each window's run. On the critical window the
# counts 4, 6 and 15 come less than a second after an announcement and are passed over, and once the photograph
# covers the window the status tells of it.
FORM1_STATUS = [
    "0 von 10 Kernen gespalten.",
    "1 von 10 Kernen gespalten, 3 Neutronen unterwegs.",
    "2 von 10 Kernen gespalten, 5 Neutronen unterwegs.",
    "2 von 10 Kernen gespalten, 3 Neutronen unterwegs.",
    "2 von 10 Kernen gespalten.",
]
FORM2_STATUS = [
    "0 von 34 Kernen gespalten.",
    "1 von 34 Kernen gespalten, 3 Neutronen unterwegs.",
    "3 von 34 Kernen gespalten, 7 Neutronen unterwegs.",
    "5 von 34 Kernen gespalten, 5 Neutronen unterwegs.",
    "10 von 34 Kernen gespalten, 6 Neutronen unterwegs.",
    "Zu sehen ist ein Foto einer Kernexplosion.",
]
STATUS = "(status)"


@dataclass
class Event:
    type: str
    source_role: str
    source_name: str
    detail1: int


events = []


def on_event(event):
    try:
        events.append(Event(event.type, event.source.getRoleName(), event.source.name, event.detail1))
    except Exception as error:  # pylint: disable=broad-except
        events.append(Event(event.type, "?", repr(error), event.detail1))


def fail(message):
    print("FAIL: " + message, file=sys.stderr)
    sys.exit(1)


def pump(seconds):
    """Lets the client's main loop deliver events for a while."""
    context = GLib.MainContext.default()
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        while context.pending():
            context.iteration(False)
        time.sleep(0.01)


def wait_for(condition, what, timeout=TIMEOUT_S):
    end = time.monotonic() + timeout
    while time.monotonic() < end:
        result = condition()
        if result:
            return result
        pump(0.05)
    fail("timed out waiting for " + what)


def application():
    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and app.name == "kettenreaktion":
            return app
    return None


def frame(caption):
    """The window with this caption while it shows."""
    app = application()
    if app is None:
        return None
    for window in app:
        if window is not None and window.name == caption and window.getState().contains(pyatspi.STATE_SHOWING):
            return window
    return None


def tree(window):
    """The window's children in reading order: role and name, the status's name replaced by STATUS."""
    return [(child.getRoleName(), STATUS if child.getRoleName() == "status bar" else child.name)
            for child in window]


def child(window, role, name):
    for each in window:
        if each.getRoleName() == role and each.name == name:
            return each
    fail(f"{window.name} has no {role} {name!r}: {tree(window)}")
    return None


def press(window, caption):
    button = child(window, "push button", caption)
    action = button.queryAction()
    names = [action.getName(i) for i in range(action.nActions)]
    if "Press" not in names:
        fail(f"{caption} offers no Press action: {names}")
    action.doAction(names.index("Press"))


def status(window):
    return child_of_role(window, "status bar").name


def child_of_role(window, role):
    found = [each for each in window if each.getRoleName() == role]
    if len(found) != 1:
        fail(f"{window.name} has {len(found)} children of role {role}: {tree(window)}")
    return found[0]


def expect_tree(window, expected, allowed_status):
    actual = tree(window)
    if actual != expected:
        fail(f"{window.name}: expected\n  {expected}\nbut found\n  {actual}")
    if status(window) not in allowed_status:
        fail(f"{window.name}: status {status(window)!r} is none of {allowed_status}")


def showing(name):
    return [e for e in events if e.type == "object:state-changed:showing" and e.detail1 == 1 and e.source_name == name]


def added(window_name):
    return [e for e in events if e.type.startswith("object:children-changed:add") and e.source_name == window_name]


def announced(window_name_status_list):
    """The status texts announced so far through changes of the status's name, in order."""
    return [e.source_name for e in events
            if e.type == "object:property-change:accessible-name" and e.source_role == "status bar"
            and e.source_name in window_name_status_list]


def appears(name, window_name):
    """Waits until the part named name has been told as showing, then checks it was told exactly once, together with
    its arrival among the window's children."""
    wait_for(lambda: showing(name), f"{name!r} to be announced")
    pump(0.5)
    shown = showing(name)
    if len(shown) != 1:
        fail(f"{name!r} was announced {len(shown)} times")
    told = events.index(shown[0])
    if not [e for e in events[max(0, told - 3):told] if e in added(window_name)]:
        fail(f"{window_name} told of no new child just before {name!r} showed: {events[max(0, told - 3):told]}")


def expect_status_announcements(expected):
    """Waits for the last of the window's announcements, then checks that exactly these were heard."""
    wait_for(lambda: expected[-1] in announced(expected), f"the status {expected[-1]!r}")
    # Nothing more while nothing changes.
    pump(2.5)
    heard = announced(expected)
    if heard != expected[1:]:
        fail(f"status announcements: expected {expected[1:]}, heard {heard}")


def main():
    program = sys.argv[1]
    pyatspi.Registry.registerEventListener(on_event, "object:state-changed:showing", "object:children-changed",
                                           "object:property-change:accessible-name")
    process = subprocess.Popen([program])
    try:
        form1 = wait_for(lambda: frame(FORM1), "the subcritical window")
        buttons1 = [("push button", "Start"), ("push button", "Weiter"), ("push button", "Ende")]
        buttons1_running = [("push button", "Nochmal")] + buttons1[1:]
        status1 = [("status bar", STATUS)]
        expect_tree(form1, [("heading", TITLE1), ("label", LABEL1)] + buttons1 + status1, FORM1_STATUS[:1])

        press(form1, "Start")
        appears(LABEL2, FORM1)
        expect_tree(form1, [("heading", TITLE1), ("label", LABEL1), ("label", LABEL2)] + buttons1_running + status1,
                    FORM1_STATUS)
        appears(LABEL3, FORM1)
        expect_tree(form1, [("heading", TITLE1), ("label", LABEL1), ("label", LABEL2), ("label", LABEL3)]
                    + buttons1_running + status1, FORM1_STATUS)
        appears(LABEL4, FORM1)
        expect_tree(form1, [("heading", TITLE1), ("label", LABEL1), ("label", LABEL2), ("label", LABEL3),
                            ("label", LABEL4)] + buttons1_running + status1, FORM1_STATUS)
        expect_status_announcements(FORM1_STATUS)
        if status(form1) != FORM1_STATUS[-1]:
            fail(f"the subcritical window's status is {status(form1)!r} at its end")

        press(form1, "Weiter")
        form2 = wait_for(lambda: frame(FORM2), "the critical window")
        # The buttons as they stand from left to right, which is not their tab order.
        buttons2 = [("push button", "Start"), ("push button", "Weiter"), ("push button", "Ende")]
        expect_tree(form2, [("heading", TITLE2), ("label", EXPLANATION2)] + buttons2 + status1, FORM2_STATUS[:1])

        press(form2, "Start")
        appears(PHOTOGRAPH, FORM2)
        buttons2_running = [("push button", "Nochmal")] + buttons2[1:]
        # The photograph covers the texts, which are no longer read.
        expect_tree(form2, buttons2_running + status1 + [("image", PHOTOGRAPH)], FORM2_STATUS)
        photograph = child(form2, "image", PHOTOGRAPH)
        if photograph.description != PHOTOGRAPH_DESCRIPTION:
            fail(f"the photograph is described as {photograph.description!r}")
        if child(form2, "push button", "Weiter").getState().contains(pyatspi.STATE_SHOWING):
            fail("Weiter shows above the photograph")
        expect_status_announcements(FORM2_STATUS)

        press(form2, "Ende")
        try:
            code = process.wait(timeout=TIMEOUT_S)
        except subprocess.TimeoutExpired:
            fail("the program did not end after Ende")
        if code != 0:
            fail(f"the program ended with status {code}")
    finally:
        if process.poll() is None:
            process.kill()
            process.wait()
    print("PASS")


if __name__ == "__main__":
    main()
