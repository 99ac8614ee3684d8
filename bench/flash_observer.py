#!/usr/bin/python3
"""Records, as the X server sees them, the changes of one window: a DAMAGE object on it,
every damaged rectangle with the server's own timestamp (ms), one line each.
Usage: flash_observer.py <window id> <seconds> <out file>"""
import select
import sys
import time

from Xlib import X, display
from Xlib.ext import damage


def main():
    window_id, seconds, out = int(sys.argv[1], 0), float(sys.argv[2]), sys.argv[3]
    d = display.Display()
    if not d.has_extension("DAMAGE"):
        sys.exit("the X server has no DAMAGE extension")
    d.damage_query_version()
    w = d.create_resource_object("window", window_id)
    dmg = w.damage_create(damage.DamageReportRawRectangles)
    d.sync()
    print("ready", flush=True)
    end = time.monotonic() + seconds
    rows = []
    while time.monotonic() < end:
        if not d.pending_events():
            select.select([d.fileno()], [], [], max(0.0, end - time.monotonic()))
        while d.pending_events():
            e = d.next_event()
            if type(e).__name__ == "DamageNotify":  # the extension registers a copy of the class
                a = e.area
                rows.append(f"{e.timestamp} {a.x} {a.y} {a.width} {a.height}")
    d.damage_destroy(dmg)
    d.close()
    with open(out, "w", encoding="ascii") as f:
        f.write("\n".join(rows) + ("\n" if rows else ""))


if __name__ == "__main__":
    main()
