"""Reads the main window over AT-SPI, as a screen reader does.

Each case starts the program afresh, forms an aspect by pressing selectors through their
accessible actions, and checks the names and descriptions of the lamps, the signals and
the note. A last check listens for description changes while a lamp flashes: the timers
blink the lamps but must not change what they read as. Every program is then ended as a
user ends it, by closing its main window (the window manager's WM_DELETE_WINDOW message),
and must exit by itself with status 0, so that whatever it reports at exit counts.

Usage: screen_reader.py PROGRAM, inside an X server and a session bus (see run.sh).
"""

import os
import subprocess
import sys
import time
from typing import NamedTuple, Optional

import pyatspi
from gi.repository import GLib
from Xlib import X, Xatom, display, protocol

LIT, SLOW, DARK = "svítí", "bliká pomalu", "nesvítí"
MAIN, DISTANT, REPEATER = "Hlavní lumitrak", "Samostatná předvěst", "Návěstní opakovač"
LAMPS = {
    MAIN: ["Horní žlutá", "Zelená", "Červená", "Bílá", "Dolní žlutá", "Horní zelený pruh",
           "Žlutý pruh", "Dolní zelený pruh"],
    DISTANT: ["Žlutá", "Zelená"],
    REPEATER: ["Žlutá", "Červená", "Zelená", "Žluté mezikruží", "Modrá"],
}
NOTE = "Vyžaduje obsluhu TB"
DESCRIPTION_CHANGED = "object:property-change:accessible-description"
PATIENCE = 30.0  # seconds for the program to appear and to react; never reached when it works


class Case(NamedTuple):
    pressed: list  # selectors by caption, pressed in this order from the start
    signal: str
    lit: dict  # lamp name -> state; the signal's other lamps are dark
    summary: str
    note: Optional[str] = None


CASES = [
    Case([], MAIN, {}, "Návěstidlo nesvítí; tma"),
    Case(["Stůj"], MAIN, {"Červená": LIT}, "Stůj; svítí: Červená"),
    Case(["Stůj", "Přivolávací návěst"], MAIN, {"Červená": LIT, "Bílá": SLOW},
         "Přivolávací návěst; svítí: Červená; bliká pomalu: Bílá"),
    Case(["Výstraha", "Opakování návěsti ..."], MAIN, {"Horní žlutá": LIT, "Bílá": LIT},
         "Opakování návěsti Výstraha; svítí: Horní žlutá, Bílá"),
    Case(["Volno", "Zobrazit:"], DISTANT, {"Zelená": LIT}, "svítí: Zelená"),
    Case(["Stůj", "Zobrazit:", "Návěstní opakovač"], REPEATER, {"Červená": LIT},
         "svítí: Červená", note="zobrazena"),
    Case(["Volno", "Zobrazit:", "Návěstní opakovač"], REPEATER, {"Zelená": LIT},
         "svítí: Zelená", note="skryta"),
]

failures = []
ended = []  # the exit status of every program started


def check(condition, message):
    if not condition:
        failures.append(message)
        print("FAIL:", message)


def pump(seconds):
    """Lets AT-SPI deliver its events for a while."""
    context = GLib.MainContext.default()
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        while context.iteration(False):
            pass
        time.sleep(0.01)


def eventually(condition):
    """The condition's first true result within the patience, or None."""
    end = time.monotonic() + PATIENCE
    while time.monotonic() < end:
        try:
            result = condition()
        except GLib.Error:  # the tree is still being built
            result = None
        if result:
            return result
        pump(0.05)
    return None


def wait_until(condition, what):
    result = eventually(condition)
    if not result:
        raise AssertionError("gave up waiting for " + what)
    return result


def descendants(root):
    pending = [root]
    while pending:
        node = pending.pop(0)
        yield node
        pending.extend(child for child in node if child is not None)


def find(root, role, name):
    """The first node of the name and, unless None, the role."""
    for node in descendants(root):
        if node.name == name and role in (None, node.getRole()):
            return node
    return None


def lamps_of(group):
    """The group's lamps by name; the signal's unnamed parts are not lamps."""
    return {child.name: child for child in group
            if child is not None and child.getRole() == pyatspi.ROLE_FILLER
            and child.name in LAMPS[group.name]}


class Program:
    def __init__(self, path):
        env = dict(os.environ, QT_QPA_PLATFORM="xcb", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
        env.pop("QT_SCALE_FACTOR", None)
        self.process = subprocess.Popen([path], env=env)
        self.window = wait_until(self._window, "the main window on the accessibility bus")

    def _window(self):
        if self.process.poll() is not None:
            raise AssertionError("the program ended with %d" % self.process.returncode)
        for app in pyatspi.Registry.getDesktop(0):
            if app is not None and app.get_process_id() == self.process.pid:
                return find(app, None, "Simulátor rychlostní návěstní soustavy")
        return None

    def press(self, caption):
        """Presses a check box or radio button through its own accessible action."""
        control = None
        for role in (pyatspi.ROLE_CHECK_BOX, pyatspi.ROLE_RADIO_BUTTON):
            control = control or find(self.window, role, caption)
        assert control is not None, "no selector " + caption
        was_checked = control.getState().contains(pyatspi.STATE_CHECKED)
        action = control.queryAction()
        names = [action.getName(i) for i in range(action.nActions)]
        chosen = next((n for n in ("Press", "Toggle") if n in names), None)
        assert chosen is not None, "%s offers only %s" % (caption, names)
        action.doAction(names.index(chosen))
        wait_until(lambda: control.getState().contains(pyatspi.STATE_CHECKED) != was_checked,
                   caption + " to change")

    def group(self, name):
        return wait_until(lambda: find(self.window, pyatspi.ROLE_PANEL, name), name)

    def stop(self):
        """Closes the main window and waits for the program to end by itself."""
        if self.process.poll() is None:
            try:
                close_shown_windows(self.process.pid)
                self.process.wait(PATIENCE)
            except (AssertionError, subprocess.TimeoutExpired) as problem:
                check(False, "closing the main window did not end the program: %s" % problem)
                self.process.kill()
                self.process.wait()
                return
        ended.append(self.process.returncode)
        check(self.process.returncode == 0,
              "the program ended with %d, not 0" % self.process.returncode)


def close_shown_windows(pid):
    """Sends WM_DELETE_WINDOW to each shown top-level window of the process, as a window
    manager does when the user closes a window."""
    x = display.Display()
    try:
        root = x.screen().root
        wm_protocols = x.intern_atom("WM_PROTOCOLS")
        wm_delete = x.intern_atom("WM_DELETE_WINDOW")
        net_wm_pid = x.intern_atom("_NET_WM_PID")
        closed = 0
        for window in root.query_tree().children:
            owner = window.get_full_property(net_wm_pid, Xatom.CARDINAL)
            if (owner is None or list(owner.value) != [pid]
                    or window.get_attributes().map_state != X.IsViewable):
                continue
            assert wm_delete in (window.get_wm_protocols() or []), \
                "window 0x%x does not take WM_DELETE_WINDOW" % window.id
            window.send_event(protocol.event.ClientMessage(
                window=window, client_type=wm_protocols,
                data=(32, [wm_delete, X.CurrentTime, 0, 0, 0])))
            closed += 1
        x.sync()
        assert closed > 0, "no shown window of process %d" % pid
    finally:
        x.close()


def check_case(program, case):
    for caption in case.pressed:
        program.press(caption)
    group = program.group(case.signal)
    label = "%s after %s" % (case.signal, " + ".join(case.pressed) or "the start")
    # The logic runs once the press has been handled: wait for it, then read everything.
    eventually(lambda: group.description == case.summary)
    check(group.description == case.summary,
          "%s reads '%s', not '%s'" % (label, group.description, case.summary))
    lamps = lamps_of(group)
    check(sorted(lamps) == sorted(LAMPS[case.signal]),
          "%s has the lamps %s" % (label, sorted(lamps)))
    for name, lamp in lamps.items():
        expected = case.lit.get(name, DARK)
        check(lamp.description == expected,
              "%s: %s reads '%s', not '%s'" % (label, name, lamp.description, expected))
        print("  %s / %s: %s" % (case.signal, name, lamp.description))
    if case.note is not None:
        note = find(group, pyatspi.ROLE_LABEL, NOTE)
        check(note is not None and note.description == case.note,
              "%s: the note reads '%s'" % (label, note and note.description))
    print("%s: '%s'" % (label, group.description))


def check_flashing_keeps_descriptions(path):
    """While a lamp flashes, no description changes; a choice that changes lamps does."""
    changed = []
    listener = lambda event: changed.append(event.source.name)
    pyatspi.Registry.registerEventListener(listener, DESCRIPTION_CHANGED)
    program = Program(path)
    try:
        program.press("Stůj")
        program.press("Přivolávací návěst")
        white = lamps_of(program.group(MAIN))["Bílá"]
        wait_until(lambda: white.description == SLOW, "the white lamp to flash")
        pump(0.5)
        changed.clear()
        readings = []
        for _ in range(6):  # over 1.8 s: three slow and six fast ticks
            pump(0.3)
            readings.append(white.description)
        check(changed == [], "descriptions changed while lamps flashed: %s" % changed)
        check(readings == [SLOW] * len(readings), "the white lamp read %s" % readings)

        program.press("Přivolávací návěst")
        wait_until(lambda: "Bílá" in changed, "a description change when the white lamp stops")
        check(white.description == DARK, "the white lamp reads '%s'" % white.description)
        print("flashing: %d readings of 'Bílá' all '%s'; on unticking: %s"
              % (len(readings), SLOW, changed))
    finally:
        program.stop()
        pyatspi.Registry.deregisterEventListener(listener, DESCRIPTION_CHANGED)


def main():
    path = sys.argv[1]
    for case in CASES:
        program = Program(path)
        try:
            check_case(program, case)
        finally:
            program.stop()
    check_flashing_keeps_descriptions(path)
    if failures:
        print("%d failures" % len(failures))
        return 1
    print("all %d cases and the flashing check passed; all %d programs ended with status 0 "
          "when their main window was closed" % (len(CASES), len(ended)))
    return 0


if __name__ == "__main__":
    sys.exit(main())
