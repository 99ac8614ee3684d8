#!/usr/bin/python3
"""Where the running program's controls are, read from outside over AT-SPI as a screen reader
reads them: for one of its top-level windows, the client area's size and each shown control's
rectangle in the window's device pixels, and what each control reads.

Usage: screen_places.py <pid> <X window> <out prefix> [--layout FILE --ids resource.h --dialog ID]
                        [--until NAME=TEXT|NAME~REGEX [--within S]] [--live NAME]...
Writes <prefix>.places for screen_check.py ("client W H", then "NAME L T R B" a control, a group
box marked "frame=N") and <prefix>.texts: "NAME<TAB>role<TAB>focused (0/1)<TAB>text" a control.
With a layout (rc2cpp's, in template order) the controls are named by their resource ids;
without one (a message box) by their roles. The window is read until two readings agree
(but for the texts of --live controls, a countdown);
--until reads on until the control also reads the text (or matches the regular expression),
for a state that comes at its time. Exit status 1 when the window is not on the bus, does not
hold still, or the text did not come within the time."""

import argparse
import re
import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib

from screen_reader import pump


def children(accessible):
    return [accessible.getChildAtIndex(i) for i in range(accessible.childCount)]


def showing(accessible):
    return accessible.getState().contains(pyatspi.STATE_SHOWING)


def extents(accessible):
    e = accessible.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    return e.x, e.y, e.width, e.height


def x_geometry(window):
    """The X window's title and its place and size on the screen, in device pixels."""
    info = subprocess.run(["xwininfo", "-id", window], capture_output=True, text=True, check=True).stdout
    number = {k: int(re.search(r"%s:\s*(-?\d+)" % k, info).group(1))
              for k in ("Absolute upper-left X", "Absolute upper-left Y", "Width", "Height")}
    title = subprocess.run(["xdotool", "getwindowname", window], capture_output=True, text=True).stdout.rstrip("\n")
    return title, (number["Absolute upper-left X"], number["Absolute upper-left Y"], number["Width"], number["Height"])


def control_names(layout, ids, dialog):
    """The dialog's control names in template order, from the layout file and resource.h."""
    numbers = {}
    for line in open(ids, encoding="utf-8"):
        words = line.split()
        if len(words) >= 3 and words[0] == "#define":
            numbers.setdefault(words[2], words[1])
    dialog_number = dialog if re.fullmatch(r"-?\d+", dialog) else None
    if dialog_number is None:
        dialog_number = next((n for n, name in numbers.items() if name == dialog), None)
    names, statics = [], 0
    for line in open(layout, encoding="utf-8"):
        words = line.split()
        if len(words) >= 3 and words[0] == "control" and words[1] == dialog_number:
            if words[2] == "-1":
                statics += 1
                names.append("IDC_STATIC%d" % statics)
            else:
                names.append(numbers.get(words[2], "ID%s" % words[2]))
    return names


def find_window(pid, title, geometry):
    """The program's shown top-level accessible with the title whose place matches the X
    window's at an integer scale; (accessible, scale) or (None, None)."""
    desktop = pyatspi.Registry.getDesktop(0)
    for app in children(desktop):
        if app is None or app.get_process_id() != pid:
            continue
        for window in children(app):
            if window is None or window.name != title or not showing(window):
                continue
            x, y, w, h = extents(window)
            if w <= 0:
                continue
            scale = round(geometry[2] / w)
            if scale >= 1 and all(abs(a * scale - b) <= scale for a, b in zip((x, y, w, h), geometry)):
                return window, scale
    return None, None


def controls_of(window, names):
    """The shown controls as (name or None, accessible): the window's children, named in order
    when there are as many names, a panel that holds controls (a message box's button row)
    replaced by what it holds."""
    every = children(window)
    named = names if len(names) == len(every) else [None] * len(every)
    found = []
    for name, child in zip(named, every):
        if child is None or not showing(child):
            continue
        inner = [c for c in children(child) if c is not None and showing(c)]
        if child.getRoleName() in ("panel", "filler") and inner:
            found.extend(controls_of(child, []))
        else:
            found.append((name, child))
    return found


def text_of(accessible):
    try:
        return accessible.queryText().getText(0, -1)
    except NotImplementedError:
        return accessible.name


def read(pid, window_id, names, frame_band):
    title, geometry = x_geometry(window_id)
    window, scale = find_window(pid, title, geometry)
    if window is None:
        return None
    ox, oy, _, _ = extents(window)
    places = ["client %d %d" % (geometry[2], geometry[3])]
    texts = []
    roles = {}
    for name, child in controls_of(window, names):
        role = child.getRoleName()
        if name is None:
            roles[role] = roles.get(role, 0) + 1
            name = "%s%d" % (role.replace(" ", "_"), roles[role])
        x, y, w, h = extents(child)
        if w <= 0 or h <= 0:
            continue
        left, top = (x - ox) * scale, (y - oy) * scale
        line = "%s %d %d %d %d" % (name, left, top, left + w * scale, top + h * scale)
        # A group box only draws a frame: the controls it holds lie inside it.
        if role == "panel":
            line += " frame=%d" % (frame_band * scale)
        places.append(line)
        focused = "1" if child.getState().contains(pyatspi.STATE_FOCUSED) else "0"
        texts.append("\t".join((name, role, focused, text_of(child).replace("\\", "\\\\").replace("\n", "\\n"))))
    return places, texts


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("pid", type=int)
    parser.add_argument("window")
    parser.add_argument("prefix")
    parser.add_argument("--layout")
    parser.add_argument("--ids")
    parser.add_argument("--dialog")
    parser.add_argument("--frame-band", type=int, default=12,
                        help="a group box's frame and title, in pixels at scale 1")
    parser.add_argument("--until", help="NAME=TEXT: read until the control reads the text")
    parser.add_argument("--within", type=float, default=20, help="seconds for --until")
    parser.add_argument("--live", action="append", default=[],
                        help="a control whose text changes with the clock (a countdown), not waited for")
    args = parser.parse_args()
    names = control_names(args.layout, args.ids, args.dialog) if args.layout and args.dialog else []
    wanted = re.fullmatch(r"(\w+)([=~])(.*)", args.until, re.S) if args.until else None
    if args.until and not wanted:
        parser.error("--until takes NAME=TEXT or NAME~REGEX")
    deadline = time.monotonic() + (args.within if wanted else 5)
    found, shown, last = None, None, None
    while True:
        try:
            found = read(args.pid, args.window, names, args.frame_band)
        except GLib.Error:
            found = None  # an object that went while it was read
        if found and wanted:
            name, how, text = wanted.groups()
            shown = next((t.split("\t")[3] for t in found[1] if t.split("\t")[0] == name), None)
            if shown is None or not (shown == text if how == "=" else re.fullmatch(text, shown)):
                found = None
        # A window just changed goes on changing for a moment: read until it holds still.
        if found:
            still = (found[0], [t for t in found[1] if t.split("\t")[0] not in args.live])
            if still != last:
                last, found = still, None
        if found or time.monotonic() > deadline:
            break
        pump(0.05)  # the bus delivers meanwhile; no sleeping
    if not found:
        if last:
            print("screen_places: window %s never held still" % args.window, file=sys.stderr)
        elif wanted:
            print("screen_places: %s read %r for %.0f s, not %s" % (wanted[1], shown, args.within, args.until),
                  file=sys.stderr)
        else:
            print("screen_places: window %s of process %d is not on the accessibility bus" % (args.window, args.pid),
                  file=sys.stderr)
        return 1
    places, texts = found
    with open(args.prefix + ".places", "w", encoding="utf-8") as out:
        out.write("\n".join(places) + "\n")
    with open(args.prefix + ".texts", "w", encoding="utf-8") as out:
        out.write("\n".join(texts) + "\n")
    return 0


if __name__ == "__main__":
    sys.exit(main())
