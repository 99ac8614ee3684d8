"""Reads the running program as a screen reader does, over AT-SPI: the main window's roles,
names and descriptions, the live texts of the drill and their change events, and the About
box. Usage: screen_reader.py <program pid> <resource script>. Exit status 1 on a fault."""

import re
import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib

TITLE = "Sumflash\u3000\u2014\u2014\u3000sumflash.example.org"
ABOUT_TITLE = "About Sumflash"
LABELS = {"IDC_MAXVALUE": "最大取值", "IDC_COUNT": "运算个数", "IDC_SHOWTIME": "运算时间",
          "IDC_ANSWERTIME": "答案停留时间"}
HINTS = {"IDC_MAXVALUE": "IDC_HINT_MAXVALUE", "IDC_COUNT": "IDC_HINT_COUNT",
         "IDC_SHOWTIME": "IDC_HINT_SHOWTIME", "IDC_ANSWERTIME": "IDC_HINT_ANSWERTIME"}
NUMBERS = ["IDC_NUM%d" % k for k in range(1, 9)]
FIRST_QUESTION = ["14", "2", "7", "13"]
FIRST_RESULT = "36"


def fail(what):
    print("FAIL: " + what, file=sys.stderr)
    sys.exit(1)


def pump(seconds):
    """Lets the bus deliver what it has for `seconds`: the events reach the listeners here."""
    context = GLib.MainContext.default()
    done = []
    # Blocks on the bus until it delivers or the timer says the time is up: no sleeping.
    GLib.timeout_add(max(1, int(seconds * 1000)), lambda: done.append(True) or False)
    while not done:
        context.iteration(True)


def poll(seconds, what, probe):
    """Asks `probe` every 0.1 s until it gives something true; fails with `what` after `seconds`."""
    end = time.monotonic() + seconds
    while True:
        try:
            found = probe()
        except GLib.Error:
            found = None  # an object that went meanwhile
        if found:
            return found
        if time.monotonic() > end:
            fail(what)
        pump(0.1)


def template_order(script, dialog):
    """The control ids of the dialog's template, in template order."""
    ids, inside = [], False
    for line in open(script, encoding="utf-8"):
        if re.match(r"^%s\s+DIALOGEX" % dialog, line):
            inside = True
        elif inside and line.strip() == "END":
            break
        elif inside:
            m = re.match(r'^\s*(?:[CLR]TEXT|PUSHBUTTON|GROUPBOX)\s+"[^"]*"\s*,\s*(\w+)|^\s*EDITTEXT\s+(\w+)', line)
            if m:
                ids.append(m.group(1) or m.group(2))
    return ids


def children(accessible):
    return [accessible.getChildAtIndex(i) for i in range(accessible.childCount)]


def program_dialog(pid, title):
    for app in children(pyatspi.Registry.getDesktop(0)):
        if app is not None and app.get_process_id() == pid:
            for window in children(app):
                if window.getRoleName() == "dialog" and window.name == title:
                    return window
    return None


def showing(accessible):
    return accessible.getState().contains(pyatspi.STATE_SHOWING)


def check(actual, expected, what):
    if actual != expected:
        fail("%s is %r, expected %r" % (what, actual, expected))


def main():
    pid, script = int(sys.argv[1]), sys.argv[2]
    order = template_order(script, "IDD_SUMFLASH_DIALOG")

    events = []

    def heard(event):
        events.append((event.type, event.source, event.any_data))

    pyatspi.Registry.registerEventListener(heard, "object:text-changed:insert",
                                           "object:property-change:accessible-name")

    dialog = poll(20, "no dialog named %r on the accessibility bus" % TITLE, lambda: program_dialog(pid, TITLE))
    check(dialog.getRoleName(), "dialog", "the main window's role")
    controls = children(dialog)
    check(len(controls), len(order), "the number of the main window's controls")
    control = dict(zip(order, controls))

    def name_of(cid):
        return control[cid].name

    # The first question, read at once (its display phase lasts 4 s); blank fields read nothing.
    for cid in NUMBERS + ["IDC_ANSWER"]:
        check(control[cid].getRoleName(), "label", cid + "'s role")
    numbers = [name_of(c) for c in NUMBERS]
    check(numbers, FIRST_QUESTION + [""] * 4, "the number fields' names")
    check(control["IDC_NUM1"].queryText().getText(0, -1), "14", "the first number field's text")
    check(name_of("IDC_ANSWER"), "稍后显示", "the answer field's name before the reveal")
    print("first question read: %s, answer %s" % (" ".join(FIRST_QUESTION), name_of("IDC_ANSWER")))

    for cid, label in LABELS.items():
        check(control[cid].getRoleName(), "text", cid + "'s role")
        check(name_of(cid), label, cid + "'s name")
        check(control[cid].description, "", cid + "'s description while the drill runs")
    check(control["IDC_MAXVALUE"].queryText().getText(0, -1), "15", "the largest-value field's text")
    check(control["IDC_FRAME"].getRoleName(), "panel", "the group box's role")
    button = control["IDC_PAUSE"]
    check(button.getRoleName(), "push button", "the run button's role")
    if not button.name.startswith("●心算进行中"):
        fail("the run button reads %r" % button.name)
    print("settings fields named %s" % ", ".join(LABELS.values()))

    # The reveal and the next question come as text changes on the fields, unasked.
    answer = control["IDC_ANSWER"]
    poll(8, "the answer field never read %s; it reads %r" % (FIRST_RESULT, answer.name),
         lambda: answer.name == FIRST_RESULT)
    poll(4, "the answer field's change to %s raised no text-changed event" % FIRST_RESULT,
         lambda: any(t.startswith("object:text-changed:insert") and s == answer and d == FIRST_RESULT
                     for t, s, d in events))
    print("reveal read and announced: %s" % FIRST_RESULT)
    revealed_at = len(events)
    poll(6, "no next question: the answer field still reads %r" % answer.name,
         lambda: answer.name == "稍后显示")
    pump(0.5)

    def announced(source, text):
        return any(t.startswith("object:text-changed:insert") and s == source and d == text
                   for t, s, d in events[revealed_at:])

    second = [name_of(c) for c in NUMBERS[:4]]
    for cid, before, now in zip(NUMBERS, FIRST_QUESTION, second):
        if not re.fullmatch(r"[0-9]+", now):
            fail("%s reads %r in the next question" % (cid, now))
        # A number drawn again in the same place is no change, and raises no event.
        if now != before and not announced(control[cid], now):
            fail("%s changed from %s to %s with no text-changed event" % (cid, before, now))
    if second == FIRST_QUESTION:
        fail("the next question reads as the first")
    if not announced(answer, "稍后显示"):
        fail("the answer field's return to 稍后显示 raised no event")
    print("next question read and announced: %s" % " ".join(second))

    # Paused, each field is described by the range shown under it; running again, by nothing.
    button.queryAction().doAction(0)
    poll(5, "the run button did not pause the drill; it reads %r" % button.name,
         lambda: button.name == "■设置中，单击继续……")
    for cid, hint in HINTS.items():
        poll(5, "%s is not described by its range %r while paused" % (cid, name_of(hint)),
             lambda: showing(control[hint]) and control[cid].description == name_of(hint) != "")
    print("paused: ranges %s" % ", ".join(control[c].description for c in LABELS))
    button.queryAction().doAction(0)
    poll(5, "the run button did not resume the drill", lambda: button.name.startswith("●"))
    for cid in LABELS:
        poll(5, cid + " kept its range description after resuming", lambda: control[cid].description == "")

    # The About box from the window menu: its icon as a graphic, its texts as labels.
    window = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", str(pid), "--name", "^Sumflash"],
                            capture_output=True, text=True).stdout.split()
    if not window:
        fail("no X window of the program")
    subprocess.run(["xdotool", "windowactivate", "--sync", window[0]], timeout=10, check=False)
    subprocess.run(["xdotool", "key", "Menu"], check=True)
    pump(0.5)
    subprocess.run(["xdotool", "key", "Up", "Return"], check=True)
    about = poll(10, "no About box on the accessibility bus", lambda: program_dialog(pid, ABOUT_TITLE))
    read = [(c.getRoleName(), c.name) for c in children(about)]
    check(read, [("image", ""),
                 ("label", "Sumflash 1.0 版\n\n来源：    sumflash.example.org"),
                 ("label", "每天练一练，心算更轻松。")], "the About box's controls")
    print("About box read: %s" % " | ".join(n.replace("\n", " ") for _, n in read if n))
    subprocess.run(["xdotool", "key", "Escape"], check=True)
    poll(10, "the About box did not close", lambda: program_dialog(pid, ABOUT_TITLE) is None)


if __name__ == "__main__":
    main()
