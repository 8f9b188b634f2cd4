"""Reads the main window over AT-SPI, as a screen reader does.

Each case starts the program afresh, forms an aspect by pressing selectors through their
accessible actions, and checks the names and descriptions of the lamps, the signals and
the note. Further checks walk both windows' trees (nothing decorative, the lists named by
their captions, the links as links), listen for description changes while a lamp flashes
(the timers blink the lamps but must not change what they read as), hear each user choice
announced, and go through a lesson by keys alone (xdotool): the lists, the About window,
its links opened by a stand-in opener, and Escape; and a practice question read, answered
by keys and its feedback heard, with the answer named nowhere while it was open. Every program is then ended as a
user ends it, by closing its main window (the window manager's WM_DELETE_WINDOW message),
and must exit by itself with status 0, so that whatever it reports at exit counts.

Usage: screen_reader.py PROGRAM, inside an X server and a session bus (see run.sh).
"""

import os
import shutil
import subprocess
import sys
import tempfile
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
MAIN_WINDOW, ABOUT_WINDOW = "Simulátor rychlostní návěstní soustavy", "O programu"
PRACTICE_WINDOW = "Procvičování návěstí – Lumitrak"
SPEED, EXPECTED = "Rychlost ...", "Očekávejte (rychlost) ..."
DESCRIPTION_CHANGED = "object:property-change:accessible-description"
SHOWING = "object:state-changed:showing"
FOCUSED = "object:state-changed:focused"
# Every event a screen reader could speak from.
ALL_EVENTS = ("object", "window", "focus")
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


def settle(program):
    """Delivers every event the program raised before now: it answers a request only once it
    is done with what came before, and the bus delivers those events ahead of the answer."""
    program.window.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    context = GLib.MainContext.default()
    while context.iteration(False):
        pass


class Ticks:
    """Counts a lamp's changes of light as the X server shows them, from the pixel in its
    middle: the timers' ticks, seen without asking the program."""

    def __init__(self, program, lamp):
        self.x = display.Display()
        self.window = self.x.create_resource_object("window", program.x_window())
        # Within the window, as Qt places it there: where Qt has the window on the screen
        # may differ from the server's for a moment on a busy machine.
        box = lamp.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        window = program.window.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        self.point = (box.x - window.x + box.width // 2, box.y - window.y + box.height // 2)
        self.last = self.pixel()
        self.changes = 0

    def pixel(self):
        return self.window.get_image(*self.point, 1, 1, X.ZPixmap, 0xffffffff).data

    def wait(self, count, meanwhile=lambda: None):
        """True once the lamp has changed count times, meanwhile called at every look."""
        end = time.monotonic() + PATIENCE
        while self.changes < count and time.monotonic() < end:
            now = self.pixel()
            if now != self.last:
                self.changes += 1
                self.last = now
            meanwhile()
            pump(0.01)
        return self.changes >= count

    def close(self):
        self.x.close()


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
            if child is not None and child.getRole() == pyatspi.ROLE_IMAGE
            and child.name in LAMPS[group.name]}


class Program:
    def __init__(self, path, extra_path=None, arguments=(), data_home=None):
        env = dict(os.environ, QT_QPA_PLATFORM="xcb", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
        env.pop("QT_SCALE_FACTOR", None)
        if extra_path is not None:
            env["PATH"] = extra_path + os.pathsep + env["PATH"]
        if data_home is not None:
            env["XDG_DATA_HOME"] = data_home
        self.process = subprocess.Popen([path] + list(arguments), env=env)
        self.window = wait_until(lambda: self.top_level(MAIN_WINDOW),
                                 "the main window on the accessibility bus")

    def top_level(self, title):
        if self.process.poll() is not None:
            raise AssertionError("the program ended with %d" % self.process.returncode)
        for app in pyatspi.Registry.getDesktop(0):
            if app is not None and app.get_process_id() == self.process.pid:
                return next((w for w in app if w is not None and w.name == title), None)
        return None

    def keys(self, *names):
        """Types keys on the X server, to whichever window has the keyboard."""
        subprocess.run(["xdotool", "key", "--delay", "50"] + list(names), check=True)

    def x_window(self, title=MAIN_WINDOW):
        """The shown X window of the program's window of that title."""
        found = subprocess.run(["xdotool", "search", "--sync", "--all", "--onlyvisible",
                                "--pid", str(self.process.pid), "--name", "^" + title + "$"],
                               check=True, capture_output=True, text=True)
        return int(found.stdout.split()[0])

    def give_keyboard(self, title=MAIN_WINDOW):
        """Puts the X keyboard focus on a window of the program, as a window manager would;
        there is none on the test's X server."""
        subprocess.run(["xdotool", "windowfocus", "--sync", str(self.x_window(title))],
                       check=True)

    def tab_to(self, control, what):
        """Presses Tab until the control has the focus, each time once the focus has moved;
        at most once round the window."""
        moves = []
        listener = lambda event: event.detail1 and moves.append(event.source.name)
        pyatspi.Registry.registerEventListener(listener, FOCUSED)
        try:
            for _ in range(20):
                if control.getState().contains(pyatspi.STATE_FOCUSED):
                    return
                before = len(moves)
                self.keys("Tab")
                wait_until(lambda: len(moves) > before, "the focus to move on Tab")
        finally:
            pyatspi.Registry.deregisterEventListener(listener, FOCUSED)
        assert control.getState().contains(pyatspi.STATE_FOCUSED), "Tab never reached " + what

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
        # All read before any is closed: closing the main window ends the program, and its
        # other windows with it.
        shown = []
        for window in root.query_tree().children:
            owner = window.get_full_property(net_wm_pid, Xatom.CARDINAL)
            if (owner is None or list(owner.value) != [pid]
                    or window.get_attributes().map_state != X.IsViewable):
                continue
            assert wm_delete in (window.get_wm_protocols() or []), \
                "window 0x%x does not take WM_DELETE_WINDOW" % window.id
            shown.append(window)
        for window in shown:
            window.send_event(protocol.event.ClientMessage(
                window=window, client_type=wm_protocols,
                data=(32, [wm_delete, X.CurrentTime, 0, 0, 0])))
        x.sync()
        assert shown, "no shown window of process %d" % pid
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
        settle(program)
        changed.clear()
        readings = []
        ticks = Ticks(program, white)
        try:
            # Three times on and off: three slow and six fast ticks.
            check(ticks.wait(6, lambda: readings.append(white.description)),
                  "the white lamp changed only %d times on the screen" % ticks.changes)
        finally:
            ticks.close()
        settle(program)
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


def roles_in(root):
    return [(node.getRole(), node.name) for node in descendants(root)]


def labelled_by(node):
    return [relation.getTarget(i).name for relation in node.getRelationSet()
            if relation.getRelationType() == pyatspi.RELATION_LABELLED_BY
            for i in range(relation.getNTargets())]


def speed_lists(window):
    """The two lists by the caption they are labelled by."""
    lists = {}
    for node in descendants(window):
        if node.getRole() == pyatspi.ROLE_COMBO_BOX:
            for caption in labelled_by(node):
                lists[caption] = node
    return lists


def check_nothing_decorative(nodes, where):
    """Decorative shapes read as unnamed fillers or unknown objects; Button2 by its name."""
    noise = [(role.value_nick if hasattr(role, "value_nick") else str(role), name)
             for role, name in nodes
             if role in (pyatspi.ROLE_FILLER, pyatspi.ROLE_UNKNOWN, pyatspi.ROLE_INVALID)
             or name == "Button2"]
    check(noise == [], "%s holds decoration: %s" % (where, noise))


def check_main_window_tree(path):
    """The main window holds the controls, captions and signals; each signal holds its lamps
    (and the repeater its note) and nothing else; the lists are named by their captions."""
    program = Program(path)
    try:
        nodes = roles_in(program.window)
        check_nothing_decorative(nodes, "the main window")
        images = sorted(name for role, name in nodes if role == pyatspi.ROLE_IMAGE)
        check(images == sorted(sum(LAMPS.values(), [])),
              "the main window's images are %s, not just the lamps" % images)
        for signal, lamps in LAMPS.items():
            group = program.group(signal)
            children = [(child.getRole(), child.name) for child in group]
            expected = [(pyatspi.ROLE_IMAGE, lamp) for lamp in lamps]
            if signal == REPEATER:
                expected.append((pyatspi.ROLE_LABEL, NOTE))
            check(sorted(children) == sorted(expected),
                  "%s holds %s" % (signal, [name for _, name in children]))
        lists = speed_lists(program.window)
        check(sorted(lists) == sorted([SPEED, EXPECTED]),
              "the lists are labelled by %s" % sorted(lists))
        for caption, speed_list in lists.items():
            label = find(program.window, pyatspi.ROLE_LABEL, caption)
            targets = [relation.getTarget(0) for relation in label.getRelationSet()
                       if relation.getRelationType() == pyatspi.RELATION_LABEL_FOR]
            check(targets == [speed_list], "'%s' is no label for its list" % caption)
            check(speed_list.name == "bez omezeni",
                  "the list '%s' reads '%s', not its chosen item" % (caption, speed_list.name))
        links = [node for node in descendants(program.window)
                 if node.getRole() == pyatspi.ROLE_LINK]
        check(len(links) == 1 and links[0].description.startswith("https://"),
              "the main window's links: %s" % [(l.name, l.description) for l in links])
        print("main window: %d nodes, images %s, lists labelled by %s, link %s"
              % (len(nodes), len(images), sorted(lists), [l.description for l in links]))
    finally:
        program.stop()


def check_choices_are_announced(path):
    """Each choice that changes the main signal raises its description change and shows the
    window's notification with the new aspect first, which a screen reader speaks whatever
    has the focus; the side panel announces what it shows when chosen; and then two seconds
    of flashing raise no event at all."""
    heard = []  # description changes: (source, its description on arrival)
    spoken = []  # notifications shown, by what they read
    everything = []
    # Qt's event carries no text: the new description is read from its source on arrival.
    listener = lambda event: heard.append((event.source.name, event.source.description))
    of = lambda signal: [entry for entry in heard if entry[0] == signal]

    def on_showing(event):
        if event.detail1 and event.source.getRole() == pyatspi.ROLE_NOTIFICATION:
            spoken.append(event.source.name)

    catch_all = lambda event: everything.append((event.type, event.source.name))
    pyatspi.Registry.registerEventListener(listener, DESCRIPTION_CHANGED)
    pyatspi.Registry.registerEventListener(on_showing, SHOWING)
    program = Program(path)
    try:
        settle(program)
        check(spoken == [], "the start announced %s" % spoken)
        heard.clear()
        program.press("Výstraha")
        caution = "Výstraha; svítí: Horní žlutá"
        wait_until(lambda: (MAIN, caution) in heard, "the caution aspect's description change")
        wait_until(lambda: caution in spoken, "the caution aspect announced")
        settle(program)
        check(of(MAIN) == [(MAIN, caution)], "ticking Výstraha changed %s" % of(MAIN))
        check(spoken == [caution], "ticking Výstraha announced %s" % spoken)
        print("tick Výstraha: announced %s" % spoken)

        # 60 km/h by keys: Down twice on the closed list.
        program.give_keyboard()
        speed = speed_lists(program.window)[SPEED]
        program.tab_to(speed, "the list " + SPEED)
        heard.clear()
        del spoken[:]
        program.keys("Down", "Down")
        sixty = "Rychlost 60 km/h a výstraha; svítí: Horní žlutá, Dolní žlutá, Žlutý pruh"
        wait_until(lambda: sixty in spoken, "60 km/h announced")
        check(of(MAIN) and of(MAIN)[-1] == (MAIN, sixty), "the main signal reads %s" % of(MAIN))
        check(speed.name == "60 km/h", "the list reads '%s'" % speed.name)
        print("Down, Down on '%s': announced %s" % (SPEED, spoken))

        del spoken[:]
        program.press("Zobrazit:")
        distant = DISTANT + ": bliká rychle: Žlutá"
        wait_until(lambda: distant in spoken, "the distant signal announced when shown")
        print("tick Zobrazit: announced %s" % spoken)

        settle(program)
        pyatspi.Registry.registerEventListener(catch_all, *ALL_EVENTS)
        heard.clear()
        del spoken[:]
        ticks = Ticks(program, lamps_of(program.group(DISTANT))["Žlutá"])
        try:
            # Four times on and off: eight fast ticks and four slow.
            check(ticks.wait(8), "the distant lamp changed only %d times on the screen"
                  % ticks.changes)
        finally:
            ticks.close()
        settle(program)
        check(heard == [] and spoken == [] and everything == [],
              "flashing raised events: %s %s %s" % (heard, spoken, everything))
        print("%d changes of fast flashing: %d events" % (ticks.changes, len(everything)))
    finally:
        pyatspi.Registry.deregisterEventListener(catch_all, *ALL_EVENTS)
        pyatspi.Registry.deregisterEventListener(on_showing, SHOWING)
        pyatspi.Registry.deregisterEventListener(listener, DESCRIPTION_CHANGED)
        program.stop()


def check_about_window_by_keys(path):
    """Opens the About window from the keyboard, walks its tree, opens both links with
    Enter and Space through a stand-in opener, and closes the window with Escape."""
    opener_dir = tempfile.mkdtemp()
    log = os.path.join(opener_dir, "opened.log")
    with open(os.path.join(opener_dir, "xdg-open"), "w") as script:
        script.write("#!/bin/sh\nprintf '%%s\\n' \"$1\" >> '%s'\n" % log)
    os.chmod(os.path.join(opener_dir, "xdg-open"), 0o755)
    opened = lambda: open(log).read().splitlines() if os.path.exists(log) else []
    program = Program(path, extra_path=opener_dir)
    try:
        program.give_keyboard()
        button = find(program.window, pyatspi.ROLE_PUSH_BUTTON, ABOUT_WINDOW)
        program.tab_to(button, "the About button")
        program.keys("space")
        about = wait_until(
            lambda: (lambda w: w if w is not None and w.getState().contains(
                pyatspi.STATE_SHOWING) else None)(program.top_level(ABOUT_WINDOW)),
            "the About window")

        nodes = roles_in(about)
        check_nothing_decorative(nodes, "the About window")
        images = [name for role, name in nodes if role == pyatspi.ROLE_IMAGE]
        check(len(images) == 2 and "Logo Lumitrak" in images
              and any(name.startswith("Schéma umístění návěstidel: ") for name in images),
              "the About window's images are %s" % images)
        for part in ("L1", "PřL1", "min. zábrzdná vzdálenost"):
            check(find(about, None, part) is None, "the diagram's '%s' is heard apart" % part)
        links = [node for node in descendants(about) if node.getRole() == pyatspi.ROLE_LINK]
        check(len(links) == 2, "the About window has %d links" % len(links))
        contact = next(l for l in links if l.description.startswith("mailto:"))
        home = next(l for l in links if not l.description.startswith("mailto:"))
        print("About window: images %s, links %s"
              % (images, [(l.name, l.description) for l in links]))
        check(not any(l.getState().contains(pyatspi.STATE_FOCUSED) for l in links),
              "a link has the focus as the window opens")

        # Tab goes from the top down: the contact address, then the home page.
        program.keys("Tab")
        wait_until(lambda: contact.getState().contains(pyatspi.STATE_FOCUSED),
                   "the contact link focused by Tab")
        program.keys("Tab")
        wait_until(lambda: home.getState().contains(pyatspi.STATE_FOCUSED),
                   "the home-page link focused by the second Tab")
        program.keys("Return")
        wait_until(lambda: len(opened()) == 1, "Enter to open the home page")
        program.keys("Tab", "space")
        wait_until(lambda: len(opened()) == 2, "Space to open the contact address")
        check(opened() == [home.description, contact.description],
              "the opener was given %s" % opened())
        print("opened by Enter and Space: %s" % opened())

        program.keys("Escape")
        wait_until(lambda: not about.getState().contains(pyatspi.STATE_SHOWING),
                   "Escape to close the About window")
        wait_until(lambda: button.getState().contains(pyatspi.STATE_FOCUSED),
                   "the focus back on the About button")
        check(program.window.getState().contains(pyatspi.STATE_ACTIVE),
              "the main window is not active again")
        # The main window takes input again.
        program.keys("space")
        wait_until(lambda: program.top_level(ABOUT_WINDOW).getState().contains(
            pyatspi.STATE_SHOWING), "Space on the About button to open the window again")
        program.keys("Escape")
        wait_until(lambda: not about.getState().contains(pyatspi.STATE_SHOWING),
                   "Escape to close it again")
        print("Escape closed the About window; the focus is back on '%s'" % button.name)
    finally:
        program.stop()
        shutil.rmtree(opener_dir)


def readings(root, skip):
    """Every name and description in the tree, but those of the nodes SKIP accepts."""
    found = []
    for node in descendants(root):
        if not skip(node):
            found.extend(text for text in (node.name, node.description) if text)
    return found


def check_practice_question(path):
    """Reads a practice question with a signal shown and its three options, hears it
    announced, answers it by keys and hears the feedback; and checks that while it was open
    no part of either window but the options named the right answer."""
    spoken = []

    def on_showing(event):
        if event.detail1 and event.source.getRole() == pyatspi.ROLE_NOTIFICATION:
            spoken.append(event.source.name)

    pyatspi.Registry.registerEventListener(on_showing, SHOWING)
    data_home = tempfile.mkdtemp()
    program = Program(path, arguments=["--practice"], data_home=data_home)
    try:
        practice = wait_until(lambda: program.top_level(PRACTICE_WINDOW), "the practice window")
        program.give_keyboard(PRACTICE_WINDOW)
        checked = False
        for _ in range(12):  # until a question shows a signal and offers options
            wait_until(lambda: spoken, "a question announced")
            question = spoken[-1]
            # The options read as radio buttons: one of the three is chosen.
            options = [node for node in descendants(practice)
                       if node.getRole() == pyatspi.ROLE_RADIO_BUTTON
                       and node.getState().contains(pyatspi.STATE_SHOWING)
                       and node.name[:1] in "123" and node.name[1:2] == " "]
            signal = find(practice, pyatspi.ROLE_PANEL, MAIN)
            shown = signal is not None and signal.getState().contains(pyatspi.STATE_SHOWING)
            before_practice = readings(practice, lambda node: node in options or
                                       node.getRole() == pyatspi.ROLE_NOTIFICATION)
            before_main = [node.description for node in descendants(program.window)
                           if node.description]
            del spoken[:]
            if len(options) == 3 and shown:
                texts = [option.name[1:].strip() for option in options]
                check(all(text in question for text in texts),
                      "the question was announced as '%s', without its options %s"
                      % (question, texts))
                check(signal.description in question,
                      "the announcement '%s' does not read the signal '%s'"
                      % (question, signal.description))
                program.keys("1", "Return")
                feedback = wait_until(lambda: next(
                    (text for text in spoken if text.startswith(("Správně.", "Chyba."))), None),
                    "the feedback announced")
                label = find(practice, pyatspi.ROLE_LABEL, feedback)
                check(label is not None, "no label reads the feedback '%s'" % feedback)
                # "Správně. NAME: …" or "Chyba. Správně je: „ANSWER“. NAME: …"
                if feedback.startswith("Správně."):
                    answer = texts[0]
                    explained = feedback[len("Správně. "):]
                else:
                    answer = feedback.split("„", 1)[1].split("“", 1)[0]
                    explained = feedback.split("“. ", 1)[1]
                name = explained.split(": ", 1)[0]
                # A question that shows a signal and asks for its name or meaning keeps the
                # answer to the options alone. (An answer read as lamps is a side signal's,
                # whose words any signal's lamps may read as.)
                prompt = question.split(" Návěstidlo: ", 1)[0]
                lamps = answer.startswith(("svítí", "bliká", "nesvítí", "tma"))
                if answer in texts and not lamps and answer not in prompt:
                    for secret in {answer, name}:
                        named = [text for text in before_practice + before_main
                                 if secret in text]
                        check(named == [], "while the question was open, '%s' was read in %s"
                              % (secret, named))
                    print("practice: '%s'; options %s; feedback '%s'"
                          % (question, texts, feedback))
                    checked = True
                    break
            else:
                # Another kind of question: answered and gone on from.
                program.keys("1", "Return")
                wait_until(lambda: any(t.startswith(("Správně.", "Chyba.")) for t in spoken),
                           "the feedback of another question")
            del spoken[:]
            program.keys("Return")
        check(checked, "no practice question showed a signal and asked for its name or meaning")
    finally:
        pyatspi.Registry.deregisterEventListener(on_showing, SHOWING)
        program.stop()
        shutil.rmtree(data_home)


def main():
    path = sys.argv[1]
    for case in CASES:
        program = Program(path)
        try:
            check_case(program, case)
        finally:
            program.stop()
    check_flashing_keeps_descriptions(path)
    check_main_window_tree(path)
    check_choices_are_announced(path)
    check_about_window_by_keys(path)
    check_practice_question(path)
    if failures:
        print("%d failures" % len(failures))
        return 1
    print("all %d cases, the flashing, tree, announcement and keyboard checks passed; all %d "
          "programs ended with status 0 when their main window was closed"
          % (len(CASES), len(ended)))
    return 0


if __name__ == "__main__":
    sys.exit(main())
