#!/usr/bin/python3
"""Makes a Qt program paint one of its windows again from scratch, from outside: Qt keeps a
backing store and answers an expose (xrefresh, an unmap and map) by copying it out unchanged,
and the window manager refuses to resize a fixed-size window. A resize is what Qt repaints
from scratch, so the window is told, as a window manager tells it, that it was resized by one
of its pixels and back (two synthetic ConfigureNotify events, ICCCM 4.1.5); its real size
never changes. After each the program answers a _NET_WM_PING, and, given its log with Qt's
painting log on (QT_LOGGING_RULES=qt.widgets.painting=true), is seen to have painted the
whole window at that size, so the next is not read with it as one.
Usage: screen_repaint.py <X window> [--scale N] [--log FILE]"""

import argparse
import os
import re
import struct
import subprocess
import sys
import time

import x11_wire

_CONFIGURE_NOTIFY = 22
_STRUCTURE_NOTIFY = 0x00020000


class Teller(x11_wire.Connection):
    def tell_configured(self, window, x, y, width, height):
        event = struct.pack("<BxHIIIhhHHHBx4x", _CONFIGURE_NOTIFY, 0, window, window, 0, x, y, width, height, 0, 0)
        self._request(25, 0, struct.pack("<II", window, _STRUCTURE_NOTIFY) + event)
        self._sync()


def geometry(window):
    info = subprocess.run(["xwininfo", "-id", str(window)], capture_output=True, text=True, check=True).stdout
    return [int(re.search(r"%s:\s*(-?\d+)" % k, info).group(1))
            for k in ("Absolute upper-left X", "Absolute upper-left Y", "Width", "Height")]


def painted_since(log, offset, width, height):
    """Whether the log, past the offset, says the whole window was painted at this size (in
    Qt's own pixels)."""
    with open(log, "rb") as lines:
        lines.seek(offset)
        return b"Drawing QRegion(0,0 %dx%d) of " % (width, height) in lines.read()


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("window", type=lambda w: int(w, 0))
    parser.add_argument("--scale", type=int, default=1, help="device pixels a pixel of the program's")
    parser.add_argument("--log", help="the program's log, with Qt's painting log on")
    args = parser.parse_args()
    x, y, width, height = geometry(args.window)
    teller, pinger = Teller(), x11_wire.Pinger()
    try:
        for size in (width + args.scale, width):
            painted = (size // args.scale, height // args.scale)
            offset = os.path.getsize(args.log) if args.log else 0
            teller.tell_configured(args.window, x, y, size, height)
            answer, _ = pinger.ping(args.window, 10, lambda: True)
            if answer != "alive":
                print("screen_repaint: window %#x did not answer (%s)" % (args.window, answer), file=sys.stderr)
                return 1
            deadline = time.monotonic() + 10
            while args.log and not painted_since(args.log, offset, *painted):
                if time.monotonic() > deadline:
                    print("screen_repaint: window %#x was not painted again at %dx%d after it was told so"
                          % ((args.window,) + painted), file=sys.stderr)
                    return 1
                # Another round trip to the program: it answers once it has handled what came before.
                pinger.ping(args.window, 10, lambda: True)
    finally:
        teller.close()
        pinger.close()
    return 0


if __name__ == "__main__":
    sys.exit(main())
