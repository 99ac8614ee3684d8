"""A small X11 client over the wire protocol, enough to ask whether a program's event loop
answers: the window manager's _NET_WM_PING sent to its window, answered (by Qt's xcb
backend) on the program's own event loop, and whether a window still exists.
Standard library only; the display is a local Xvfb without access control."""

import os
import select
import socket
import struct
import time

_CLIENT_MESSAGE = 33
# The answer goes to the clients that select structure changes on the root window: Qt's
# for the root's own, Wine's for its children's.
_STRUCTURE_NOTIFY = 0x00020000
_SUBSTRUCTURE_NOTIFY = 0x00080000


class XError(Exception):
    pass


def _pad(n):
    return (4 - n % 4) % 4


class Connection:
    def __init__(self, display=None):
        display = display or os.environ["DISPLAY"]
        number = display.split(":", 1)[1].split(".", 1)[0]
        self._sock = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
        self._sock.connect("/tmp/.X11-unix/X" + number)
        self._buffer = b""
        self._sequence = 0
        self._events = []
        self._sock.sendall(struct.pack("<BxHHHH2x", 0x6C, 11, 0, 0, 0))
        head = self._read(8)
        status, _, _, _, length = struct.unpack("<BBHHH", head)
        body = self._read(length * 4)
        if status != 1:
            raise XError("the X server refused the connection: %r" % body[:80])
        vendor_length, = struct.unpack_from("<H", body, 16)
        screen_count, format_count = struct.unpack_from("<BB", body, 20)
        offset = 32 + vendor_length + _pad(vendor_length) + 8 * format_count
        self.root, = struct.unpack_from("<I", body, offset)
        self._atoms = {}

    def close(self):
        self._sock.close()

    # --- the wire ---------------------------------------------------------------------

    def _read(self, n, timeout=None):
        deadline = None if timeout is None else time.monotonic() + timeout
        while len(self._buffer) < n:
            wait = None if deadline is None else max(0.0, deadline - time.monotonic())
            ready, _, _ = select.select([self._sock], [], [], wait)
            if not ready:
                return None
            chunk = self._sock.recv(65536)
            if not chunk:
                raise XError("the X server closed the connection")
            self._buffer += chunk
        data, self._buffer = self._buffer[:n], self._buffer[n:]
        return data

    def _packet(self, timeout=None):
        """The next reply, error or event: (kind, sequence, bytes); None on timeout."""
        head = self._read(32, timeout)
        if head is None:
            return None
        code = head[0] & 0x7F
        if head[0] == 1:
            extra, = struct.unpack_from("<I", head, 4)
            head += self._read(extra * 4) if extra else b""
            return "reply", struct.unpack_from("<H", head, 2)[0], head
        if head[0] == 0:
            return "error", struct.unpack_from("<H", head, 2)[0], head
        return "event", code, head

    def _request(self, opcode, data1, payload):
        payload += b"\0" * _pad(len(payload))
        self._sock.sendall(struct.pack("<BBH", opcode, data1, 1 + len(payload) // 4) + payload)
        self._sequence = (self._sequence + 1) & 0xFFFF
        return self._sequence

    def _answer(self, sequence, timeout=5.0):
        """The reply to a request, or None if the server answered with an error."""
        deadline = time.monotonic() + timeout
        while True:
            packet = self._packet(max(0.0, deadline - time.monotonic()))
            if packet is None:
                raise XError("the X server did not answer within %.0f s" % timeout)
            kind, number, data = packet
            if kind == "event":
                self._events.append(data)
            elif number == sequence:
                return data if kind == "reply" else None

    def _sync(self):
        # GetInputFocus: its reply comes after everything asked before it.
        self._answer(self._request(43, 0, b""))

    # --- requests ---------------------------------------------------------------------

    def atom(self, name):
        if name not in self._atoms:
            raw = name.encode()
            reply = self._answer(self._request(16, 0, struct.pack("<H2x", len(raw)) + raw))
            self._atoms[name] = struct.unpack_from("<I", reply, 8)[0]
        return self._atoms[name]

    def watch_root(self):
        """Client messages sent to the root window reach this connection from now on."""
        self._request(2, 0, struct.pack("<III", self.root, 0x800, _STRUCTURE_NOTIFY | _SUBSTRUCTURE_NOTIFY))
        self._sync()

    def window_exists(self, window):
        # GetGeometry fails with BadDrawable once the window is destroyed.
        return self._answer(self._request(14, 0, struct.pack("<I", window))) is not None

    def send_ping(self, window, stamp):
        protocols, ping = self.atom("WM_PROTOCOLS"), self.atom("_NET_WM_PING")
        event = struct.pack("<BBHII5I", _CLIENT_MESSAGE, 32, 0, window, protocols,
                            ping, stamp, window, 0, 0)
        sequence = self._request(25, 0, struct.pack("<II", window, 0) + event)
        self._sync()
        return sequence

    def wait_pong(self, window, stamp, timeout):
        """True once the ping with this stamp came back to the root window; False on timeout."""
        ping = self.atom("_NET_WM_PING")
        deadline = time.monotonic() + timeout
        while True:
            for data in self._events:
                if self._is_pong(data, ping, window, stamp):
                    self._events.clear()
                    return True
            self._events.clear()
            packet = self._packet(max(0.0, deadline - time.monotonic()))
            if packet is None:
                return False
            if packet[0] == "event":
                self._events.append(packet[2])

    def wait_event(self, timeout):
        """True once an event reaches this connection (after watch_root: a top-level window
        made, mapped, moved or gone), False when timeout seconds pass without one."""
        if self._events:
            self._events.clear()
            return True
        deadline = time.monotonic() + timeout
        while True:
            packet = self._packet(max(0.0, deadline - time.monotonic()))
            if packet is None:
                return False
            if packet[0] == "event":
                return True

    def _is_pong(self, data, ping, window, stamp):
        if data[0] & 0x7F != _CLIENT_MESSAGE or data[1] != 32:
            return False
        target, = struct.unpack_from("<I", data, 4)
        first, second, third = struct.unpack_from("<III", data, 12)
        return target == self.root and first == ping and second == stamp and third == window


class Pinger:
    """Pings one window and waits for the answer, a little at a time."""

    def __init__(self, display=None):
        self._x = Connection(display)
        self._x.watch_root()
        self._stamp = 1000

    def close(self):
        self._x.close()

    def window_exists(self, window):
        return self._x.window_exists(window)

    def wait_change(self, timeout):
        """Waits until the screen's top-level windows change, or timeout seconds pass."""
        return self._x.wait_event(timeout)

    def ping(self, window, timeout, still_running):
        """'alive' when answered within timeout seconds, 'gone' when the window or the
        process went away meanwhile, 'hang' otherwise. still_running() tells whether the
        process lives."""
        self._stamp += 1
        started = time.monotonic()
        if not self._x.window_exists(window):
            return "gone", 0.0
        self._x.send_ping(window, self._stamp)
        while True:
            if self._x.wait_pong(window, self._stamp, 0.1):
                return "alive", time.monotonic() - started
            if not still_running() or not self._x.window_exists(window):
                return "gone", time.monotonic() - started
            if time.monotonic() - started > timeout:
                return "hang", time.monotonic() - started
