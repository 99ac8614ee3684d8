"""Random real input for the running program on an X session of its own (random_input_soak.sh
starts the session and this driver): clicks, typing and pasting into the settings fields, the
window menu, the About box, F1, every message box answered. After each action the program
must answer the window manager's _NET_WM_PING within the hang limit. A run that an action
ends is counted by that action and the program started again. Fails on a crash, a sanitizer
report, a hang, an end no action explains, or memory that keeps growing within a run.
With --wine the Windows build is driven under Wine the same way, with what differs there: the
window menu is the system menu (Alt+Space), and a crash shows as Wine's report or its dialog."""

import argparse
import json
import os
import random
import re
import subprocess
import sys
import time

import x11_wire

RESOURCE_IDS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "res", "resource.h")


def resource_ids(path=RESOURCE_IDS):
    """The identifiers res/resource.h defines, by name."""
    ids = {}
    with open(path) as header:
        for line in header:
            words = line.split()
            if len(words) >= 3 and words[0] == "#define" and re.fullmatch(r"-?\d+", words[2]):
                ids[words[1]] = int(words[2])
    return ids


class Layout:
    """The main window's places in client pixels at pixel ratio 1, from the layout file rc2cpp
    writes from res/sumflash.rc; scaled by the window's size, so a backend whose dialog font
    gives other pixels is driven the same."""

    def __init__(self, path):
        ids = resource_ids()
        dialog = ids["IDD_SUMFLASH_DIALOG"]
        self.size = None
        rects = {}
        with open(path) as layout:
            for line in layout:
                words = line.split()
                if len(words) == 4 and words[0] == "dialog" and int(words[1]) == dialog:
                    self.size = (int(words[2]), int(words[3]))
                elif len(words) == 7 and words[0] == "control" and int(words[1]) == dialog:
                    rects.setdefault(int(words[2]), tuple(int(w) for w in words[3:]))
        if self.size is None:
            raise SystemExit("%s: no main window in the layout file" % path)

        def centre(name):
            left, top, width, height = rects[ids[name]]
            return (left + width / 2, top + height / 2)

        self.fields = {name: centre(name) for name in ("IDC_MAXVALUE", "IDC_COUNT", "IDC_SHOWTIME", "IDC_ANSWERTIME")}
        self.run_button = centre("IDC_PAUSE")
        # Inside the number fields' group box, clear of its line: a right-click there opens the
        # window menu.
        left, top, width, height = rects[ids["IDC_FRAME"]]
        self.number_area = ((left + 8, top + 8), (left + width - 8, top + height - 8))
        self.client = ((0, 0), self.size)


SANITIZER_REPORT = re.compile(
    r"ERROR: (AddressSanitizer|LeakSanitizer)|runtime error:|SUMMARY: (Address|Undefined|Leak)Sanitizer")
# Wine's words for a crash of a Windows program, in its output or as its crash dialog's title.
WINE_CRASH = re.compile(r"wine: Unhandled|Unhandled (page fault|exception|illegal instruction|stack overflow|"
                        r"division by zero|overflow|array bounds|privileged instruction)|"
                        r"winedbg|Backtrace:|err:seh:")
WINE_CRASH_DIALOG = "^(Program Error|程序错误)$"
START_LIMIT = 30   # seconds for the window to appear; a sanitizer build starts slowly
EXIT_LIMIT = 30    # seconds from the window's end to the process's, the leak check included
DIALOG_LIMIT = 10  # seconds within which every message box must be answered
# Seconds the soak's last ending may take before it counts as a failure.
END_LIMIT = 30
ENDING_WINDOW = 5  # seconds from an action that may end a run to the end it explains


class Failure(Exception):
    pass


def run(*command):
    try:
        result = subprocess.run(command, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, timeout=20)
    except subprocess.TimeoutExpired:
        raise Failure("%s did not return within 20 s" % " ".join(command))
    return result.stdout.decode(errors="replace")


def xdotool(*args):
    run("xdotool", *args)


class Text:
    """Random text for the fields: what a user types, and what a paste can bring."""

    ALPHABETS = ["0123456789", "0123456789", "+-", " \t", "abcxyzABCXYZ", "０１２３", "一二三连加",
                 "!@#$%^&*()_=[]{};:'\",.<>/?\\|`~"]

    def __init__(self, rng):
        self.rng = rng

    def short(self, limit=24):
        chars = "".join(self.rng.choice(self.ALPHABETS) for _ in range(3))
        return "".join(self.rng.choice(chars) for _ in range(self.rng.randint(0, limit)))

    def value(self):
        return self.rng.choice([
            str(self.rng.randint(-5, 70000)), str(self.rng.choice([0, 1, 2, 8, 9, 500, 499, 1000, 1001, 60000, 60001])),
            "9" * self.rng.randint(10, 80), "-" + "9" * self.rng.randint(10, 80), " " * 3 + "12abc", "+7", "-0",
            "2147483647", "2147483648", "-2147483648", "4294967297"])

    def long(self):
        piece = self.rng.choice(["9", "1234567890", "a", "-", " 12", self.short(8) or "x"])
        return (piece * (10000 // len(piece) + 1))[:self.rng.choice([64, 300, 10000])]


class Program:
    def __init__(self, path, log_dir, number, wine=None):
        self.log = os.path.join(log_dir, "run-%d.log" % number)
        self.out = open(self.log, "wb")
        self.wine = wine
        self.process = subprocess.Popen([wine, path] if wine else [path], stdout=self.out,
                                        stderr=subprocess.STDOUT, stdin=subprocess.DEVNULL)
        self.window = None
        self.started = time.monotonic()
        self.rss = []  # (seconds since start, kB)
        # The process that owns the windows: under Wine the one named by the window's
        # _NET_WM_PID, which need not be the one started.
        self.pid = self.process.pid

    def running(self):
        return self.process.poll() is None

    def sample_memory(self):
        try:
            with open("/proc/%d/status" % self.pid) as status:
                for line in status:
                    if line.startswith("VmRSS:"):
                        self.rss.append((time.monotonic() - self.started, int(line.split()[1])))
                        return
        except OSError:
            pass

    def windows(self):
        return [int(w) for w in run("xdotool", "search", "--onlyvisible", "--pid", str(self.pid)).split()]

    def find_window(self):
        """The main window once it is shown, else None."""
        if not self.wine:
            windows = self.windows()
            return windows[0] if windows else None
        for window in run("xdotool", "search", "--onlyvisible", "--name", "^Sumflash").split():
            owner = re.search(r"= (\d+)", run("xprop", "-id", window, "_NET_WM_PID"))
            if owner:  # the window manager's frames carry the name but no process
                self.pid = int(owner[1])
                return int(window)
        return None

    def report(self):
        self.out.flush()
        with open(self.log, "rb") as log:
            return log.read().decode(errors="replace")


class Soak:
    def __init__(self, args):
        self.args = args
        self.layout = Layout(args.layout)
        self.rng = random.Random(args.seed)
        self.text = Text(self.rng)
        self.pinger = x11_wire.Pinger()
        self.stats = {"seed": args.seed, "actions": 0, "runs": 0, "ends": {}, "crashes": 0, "hangs": 0,
                      "sanitizer_reports": 0, "message_boxes_answered": 0, "peak_rss_kb": 0,
                      "slowest_answer_ms": 0, "actions_by_kind": {}, "runs_checked_for_growth": 0,
                      "longest_run_s": 0, "program": "wine " + args.program if args.wine else args.program}
        self.program = None
        self.ending = None  # the last action that may end the run, and when
        self.trail = []  # the run's last actions, for a failure's message
        self.runs = 0

    # --- the program's life -------------------------------------------------------------

    def start(self):
        self.runs += 1
        self.program = Program(self.args.program, self.args.log_dir, self.runs, self.args.wine)
        deadline = time.monotonic() + START_LIMIT
        while time.monotonic() < deadline:
            if not self.program.running():
                raise Failure("run %d ended before showing its window:\n%s" % (self.runs, self.program.report()))
            window = self.program.find_window()
            if window:
                self.program.window = window
                break
            self.pinger.wait_change(min(0.5, max(0.0, deadline - time.monotonic())))
        else:
            raise Failure("run %d: no window within %d s" % (self.runs, START_LIMIT))
        xdotool("windowactivate", "--sync", str(self.program.window))
        size = re.search(r"Geometry: (\d+)x(\d+)", run("xdotool", "getwindowgeometry", str(self.program.window)))
        self.client = (int(size[1]), int(size[2])) if size else self.layout.size
        self.ending = None
        self.trail = []
        self.stats["runs"] += 1

    def finish(self, reason):
        """The window has gone: the process must end cleanly and soon."""
        program = self.program
        try:
            status = program.process.wait(EXIT_LIMIT)
        except subprocess.TimeoutExpired:
            program.process.kill()
            raise Failure("run %d: still running %d s after its window went (%s)" % (self.runs, EXIT_LIMIT, reason))
        report = program.report()
        if SANITIZER_REPORT.search(report):
            self.stats["sanitizer_reports"] += 1
            raise Failure("run %d: sanitizer report:\n%s" % (self.runs, report[-20000:]))
        if self.args.wine and WINE_CRASH.search(report):
            self.stats["crashes"] += 1
            raise Failure("run %d: Wine reports a crash:\n%s" % (self.runs, report[-20000:]))
        if status != 0:
            self.stats["crashes"] += 1
            raise Failure("run %d: exit status %d after %s:\n%s" % (self.runs, status, reason, report[-20000:]))
        if reason is None:
            raise Failure("run %d ended after no action that ends it:\n%s" % (self.runs, report[-5000:]))
        self.check_growth(program)
        self.stats["ends"][reason] = self.stats["ends"].get(reason, 0) + 1
        program.out.close()
        os.remove(program.log)
        self.program = None

    def check_growth(self, program):
        samples = program.rss
        if not samples:
            return
        self.stats["peak_rss_kb"] = max(self.stats["peak_rss_kb"], max(kb for _, kb in samples))
        if max(kb for _, kb in samples) > self.args.rss_limit_mb * 1024:
            raise Failure("run %d: resident memory over %d MB" % (self.runs, self.args.rss_limit_mb))
        # After the start-up's own growth, a run that keeps growing is a fault: the last
        # quarter's median against the second quarter's.
        span = samples[-1][0]
        self.stats["longest_run_s"] = max(self.stats["longest_run_s"], round(span))
        if span < self.args.growth_window:
            return
        second = sorted(kb for t, kb in samples if span * 0.25 <= t < span * 0.5)
        last = sorted(kb for t, kb in samples if t >= span * 0.75)
        if not second or not last:
            return
        self.stats["runs_checked_for_growth"] += 1
        before, after = second[len(second) // 2], last[len(last) // 2]
        if after - before > max(24 * 1024, before // 5):
            raise Failure("run %d: resident memory grew from %d kB to %d kB over %.0f s"
                          % (self.runs, before, after, span))

    def check_wine_crash(self):
        if run("xdotool", "search", "--onlyvisible", "--name", WINE_CRASH_DIALOG).split():
            self.stats["crashes"] += 1
            raise Failure("run %d: Wine's crash dialog is shown (last action: %s):\n%s"
                          % (self.runs, self.last_action, self.program.report()[-20000:]))

    def alive_check(self):
        """After each action: the event loop answers, or the window ended and the process with it."""
        program = self.program
        if self.args.wine:
            self.check_wine_crash()
        state, took = self.pinger.ping(program.window, self.args.hang_limit, program.running)
        self.stats["slowest_answer_ms"] = max(self.stats["slowest_answer_ms"], int(took * 1000))
        program.sample_memory()
        if state == "alive":
            return True
        if state == "hang":
            if self.args.wine:
                self.check_wine_crash()
            self.stats["hangs"] += 1
            raise Failure("run %d: no answer to _NET_WM_PING within %.1f s (last action: %s)"
                          % (self.runs, self.args.hang_limit, self.last_action))
        self.finish(self.end_reason())
        return False

    # --- dialogs ------------------------------------------------------------------------

    def window_type(self, window):
        return run("xprop", "-id", str(window), "_NET_WM_WINDOW_TYPE")

    def dialogs(self):
        found = []
        for window in self.program.windows():
            if window == self.program.window:
                continue
            kind = self.window_type(window)
            if "POPUP_MENU" in kind or "DROPDOWN" in kind or "TOOLTIP" in kind:
                continue
            # Wine's menus are override-redirect windows typed as dialogs.
            if self.args.wine and "Override Redirect State: yes" in run("xwininfo", "-id", str(window)):
                continue
            found.append(window)
        return found

    def answer_dialogs(self):
        """Every message box or About box gets answered, one way or another."""
        deadline = time.monotonic() + DIALOG_LIMIT
        while self.program and self.program.running():
            boxes = self.dialogs()
            if not boxes:
                return
            if time.monotonic() > deadline:
                raise Failure("run %d: a window stayed open for %d s: %s" % (self.runs, DIALOG_LIMIT, [
                    (run("xdotool", "getwindowname", str(b)).strip(), self.window_type(b).strip()) for b in boxes]))
            box = boxes[-1]
            way = self.rng.choice(["Return", "Escape", "space", "close", "click"])
            # Bounded: --sync waits for good if the box goes meanwhile.
            run("timeout", "2", "xdotool", "windowactivate", "--sync", str(box))
            if way == "close":
                run("wmctrl", "-i", "-c", hex(box))
            elif way == "click":
                xdotool("mousemove", "--window", str(box), str(self.rng.randint(0, 300)),
                        str(self.rng.randint(0, 150)), "click", "1")
            else:
                xdotool("key", way)
            if way in ("Return", "Escape"):
                self.may_end("box " + way)  # the box may have gone already
            self.stats["message_boxes_answered"] += 1
            self.pinger.wait_change(0.5)  # the box's frame going
            if not self.alive_check():
                return

    # --- actions ------------------------------------------------------------------------

    def may_end(self, what):
        self.ending = (what, time.monotonic())

    def end_reason(self):
        # Only an action just before the end explains it.
        if self.ending and time.monotonic() - self.ending[1] < ENDING_WINDOW:
            return self.ending[0]
        return None

    def pixels(self, place):
        size = self.layout.size
        return (round(place[0] * self.client[0] / size[0]), round(place[1] * self.client[1] / size[1]))

    def anywhere(self, area=None):
        (left, top), (right, bottom) = area or self.layout.client
        return self.pixels((self.rng.uniform(left, right), self.rng.uniform(top, bottom)))

    def at(self, point):
        x, y = point
        xdotool("mousemove", "--window", str(self.program.window), str(x), str(y))

    def click(self, point, button="1", repeat=1):
        self.at(point)
        xdotool("click", "--repeat", str(repeat), button)

    def field(self):
        return self.pixels(self.rng.choice(list(self.layout.fields.values())))

    def act_click_anywhere(self):
        self.click(self.anywhere(), repeat=self.rng.choice([1, 1, 2, 3]))

    def act_click_run_button(self):
        self.click(self.pixels(self.layout.run_button))

    def act_type(self):
        self.click(self.field(), repeat=self.rng.choice([1, 3]))
        if self.rng.random() < 0.5:
            xdotool("key", "ctrl+a")
        text = self.text.value() if self.rng.random() < 0.5 else self.text.short()
        if text:
            xdotool("type", "--delay", "1", "--", text)

    def act_erase(self):
        self.click(self.field())
        xdotool("key", "--delay", "1", *self.rng.choice([["ctrl+a", "BackSpace"], ["End"] + ["BackSpace"] * 5,
                                                       ["Home", "Delete", "Delete"]]))

    def act_paste(self):
        text = self.text.long() if self.rng.random() < 0.3 else self.rng.choice([self.text.value(), self.text.short()])
        selection = self.rng.choice(["clipboard", "primary"])
        self.serve_selection(selection, text)
        if selection == "clipboard":
            self.click(self.field())
            xdotool("key", self.rng.choice(["ctrl+v", "shift+Insert"]))
        else:
            self.click(self.field(), button="2")

    def stop_selection_server(self):
        server = getattr(self, "selection_server", None)
        if server:
            server.kill()
            server.wait()
            server.stdout.close()
            self.selection_server = None

    def serve_selection(self, selection, text):
        # xclip stays to serve the selection a few times; the next one replaces it.
        self.stop_selection_server()
        # -verbose keeps it in the foreground and says when it owns the selection.
        self.selection_server = subprocess.Popen(["xclip", "-verbose", "-selection", selection, "-loops", "3"],
                                                 stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                                 stderr=subprocess.STDOUT)
        self.selection_server.stdin.write(text.encode())
        self.selection_server.stdin.close()
        for line in self.selection_server.stdout:
            if b"selection request" in line:
                break

    def act_keys(self):
        keys = [self.rng.choice(["Tab", "shift+Tab", "space", "Home", "End", "Left", "Right", "Up", "Down",
                                 "ctrl+z", "ctrl+c", "ctrl+x", "Page_Up", "alt+a", "a", "7", "minus"])
                for _ in range(self.rng.randint(1, 6))]
        xdotool("key", "--delay", "5", *keys)

    def open_menu(self):
        if self.args.wine:
            # The system menu; the Menu key and Shift+F10 stay random keys there.
            xdotool("key", "--clearmodifiers", "alt+space")
            self.pinger.wait_change(0.5)  # the menu's window mapped
            return
        how = self.rng.choice(["right-click", "Menu", "shift+F10"])
        if how == "right-click":
            self.click(self.anywhere(self.layout.number_area), button="3")
        else:
            xdotool("key", how)
        self.pinger.wait_change(0.5)  # the menu's window mapped

    def act_menu(self):
        self.open_menu()
        entry = self.rng.choices(["toggle", "about", "move", "dismiss", "close"], [6, 5, 2, 3, 0.3])[0]
        if self.args.wine:
            self.system_menu_entry(entry)
            return
        # The entries in order: move, close, the mode switch, the flash trainer, a separator, About.
        if entry == "toggle":
            xdotool("key", "--delay", "20", "Down", "Down", "Down", "Return")
            self.may_end("menu Return")  # Return reaches the window if the menu did not open
        elif entry == "about":
            xdotool("key", "--delay", "20", *(["a"] if self.rng.random() < 0.5 else ["Down"] * 5 + ["Return"]))
            self.may_end("menu Return")
        elif entry == "move":
            xdotool("key", "--delay", "20", "Down", "Return")
            moves = [self.rng.choice(["Left", "Right", "Up", "Down"]) for _ in range(self.rng.randint(0, 6))]
            xdotool("key", "--delay", "10", *(moves + [self.rng.choice(["Return", "Escape"])]))
            self.may_end("menu Return")
        elif entry == "dismiss":
            if self.rng.random() < 0.2:
                xdotool("key", "Escape")
                self.may_end("Escape")
            else:
                # The click may land on the open menu, on any entry, Close among them.
                self.click(self.anywhere())
                self.may_end("menu click")
        else:
            xdotool("key", "--delay", "20", "Down", "Down", "Return")
            self.may_end("menu close")

    def system_menu_entry(self, entry):
        # The system menu opens on its first entry; Up wraps to About at its foot, and the
        # flash trainer and the mode switch are above it, past a separator.
        keys = {"toggle": ["Up", "Up", "Up", "Return"], "about": ["Up", "Return"], "move": ["Home", "Down", "Return"],
                "close": ["Up", "Up", "Up", "Up", "Return"], "dismiss": None}[entry]
        if keys:
            xdotool("key", "--delay", "20", *keys)
            if entry == "move":
                moves = [self.rng.choice(["Left", "Right", "Up", "Down"]) for _ in range(self.rng.randint(0, 6))]
                xdotool("key", "--delay", "10", *(moves + [self.rng.choice(["Return", "Escape"])]))
            self.may_end("menu Return")  # or Return reached the window, had the menu not opened
        elif self.rng.random() < 0.2:
            xdotool("key", "Escape")
            self.may_end("Escape")
        else:
            self.click(self.anywhere())
            self.may_end("menu click")

    def act_help(self):
        xdotool("key", "F1")

    def act_idle(self):
        # The drill runs on alone; the soak only listens to the X server meanwhile.
        deadline = time.monotonic() + self.rng.uniform(0.1, 1.5)
        while time.monotonic() < deadline:
            self.pinger.wait_change(deadline - time.monotonic())

    def act_end_escape(self):
        xdotool("key", "Escape")
        self.may_end("Escape")

    def act_end_enter(self):
        self.click(self.field())
        xdotool("key", "Return")
        self.may_end("Enter in a field")

    def act_end_close(self):
        run("wmctrl", "-i", "-c", hex(self.program.window))
        self.may_end("close request")

    def act_end_alt_f4(self):
        xdotool("key", "alt+F4")
        self.may_end("Alt+F4")

    ACTIONS = [
        ("click_anywhere", 15), ("click_run_button", 12), ("type", 20), ("erase", 5), ("paste", 9),
        ("keys", 8), ("menu", 12), ("help", 3), ("idle", 4),
        ("end_escape", 0.15), ("end_enter", 0.3), ("end_close", 0.1), ("end_alt_f4", 0.1),
    ]

    def soak(self):
        names = [name for name, _ in self.ACTIONS]
        weights = [weight for _, weight in self.ACTIONS]
        deadline = time.monotonic() + self.args.seconds
        while time.monotonic() < deadline:
            if self.program is None:
                self.start()
            self.last_action = self.rng.choices(names, weights)[0]
            self.trail.append("%.1f s: %s" % (time.monotonic() - self.program.started, self.last_action))
            del self.trail[:-12]
            by_kind = self.stats["actions_by_kind"]
            by_kind[self.last_action] = by_kind.get(self.last_action, 0) + 1
            self.stats["actions"] += 1
            getattr(self, "act_" + self.last_action)()
            if self.alive_check():
                self.answer_dialogs()
        if self.program:
            # Esc, the boxes answered between; where the keys go astray (a window manager's
            # focus under Wine) the close box; a program that outlives both fails, it does not hang.
            give_up = time.monotonic() + END_LIMIT
            tries = 0
            while self.program and self.alive_check():
                if time.monotonic() > give_up:
                    raise Failure("the program did not end within %d s of Esc and the close box (last actions: %s)"
                                  % (END_LIMIT, "; ".join(self.trail)))
                self.answer_dialogs()
                if self.program is None:
                    break
                if tries < 5:
                    self.act_end_escape()
                else:
                    self.act_end_close()
                tries += 1
                self.pinger.wait_change(1.0)  # the window going

    def close(self):
        self.stop_selection_server()
        if self.program and self.program.running():
            self.program.process.kill()
            self.program.process.wait()


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--program", required=True)
    parser.add_argument("--seconds", type=float, default=60)
    parser.add_argument("--seed", type=int, default=None)
    parser.add_argument("--hang-limit", type=float, default=None,
                        help="seconds for an answer to _NET_WM_PING (default 2, under Wine 5)")
    parser.add_argument("--rss-limit-mb", type=int, default=1024)
    parser.add_argument("--growth-window", type=float, default=45,
                        help="runs at least this long (seconds) are checked for growing memory")
    parser.add_argument("--log-dir", required=True)
    parser.add_argument("--layout", required=True, help="the layout file rc2cpp writes, res/sumflash_layout.txt")
    parser.add_argument("--wine", help="the Wine launcher that runs the program, a Windows executable")
    parser.add_argument("--stats", help="also write the figures as JSON to this file")
    args = parser.parse_args()
    if args.hang_limit is None:
        # Under Wine a message box's first showing in a process can keep the loop busy past
        # 2 s on a loaded machine (once in a 5-minute run); a real hang stays much longer.
        args.hang_limit = 5.0 if args.wine else 2.0
    if args.seed is None:
        args.seed = random.SystemRandom().randrange(1 << 31)
    soak = Soak(args)
    status = 0
    try:
        soak.soak()
    except Failure as failure:
        print("FAIL (seed %d): %s\nlast actions of the run:\n  %s" % (args.seed, failure, "\n  ".join(soak.trail)),
              file=sys.stderr)
        status = 1
    finally:
        soak.close()
    stats = soak.stats
    stats["peak_rss_mb"] = round(stats.pop("peak_rss_kb") / 1024, 1)
    text = json.dumps(stats, indent=1, sort_keys=True)
    print(text)
    if args.stats:
        with open(args.stats, "w") as out:
            out.write(text + "\n")
    return status


if __name__ == "__main__":
    sys.exit(main())
