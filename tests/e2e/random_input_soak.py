"""Random real input for the running program on an X session of its own (random_input_soak.sh
starts the session and this driver): clicks, typing and pasting into the settings fields, the
window menu, the About box, F1, every message box answered; and for about half the time the
flash trainer (闪电心算), opened from the window menu: levels and custom settings good and bad,
round codes, rounds started, stopped and answered, full screen, resizing and Esc at every
step. After each action the program must answer the window manager's _NET_WM_PING within the
hang limit. A run that an action ends is counted by that action and the program started
again. Fails on a crash, a sanitizer report, a hang, an end no action explains, or memory that
keeps growing within a run.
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


def dialog_layout(path, dialog, what):
    """The dialog's client size and its controls' rectangles (left, top, width, height) from
    the layout file, by control id."""
    size, rects = None, {}
    with open(path) as layout:
        for line in layout:
            words = line.split()
            if len(words) == 4 and words[0] == "dialog" and int(words[1]) == dialog:
                size = (int(words[2]), int(words[3]))
            elif len(words) == 7 and words[0] == "control" and int(words[1]) == dialog:
                rects.setdefault(int(words[2]), tuple(int(w) for w in words[3:]))
    if size is None:
        raise SystemExit("%s: no %s in the layout file" % (path, what))
    return size, rects


class Layout:
    """The main window's places in client pixels at pixel ratio 1, from the layout file rc2cpp
    writes from res/sumflash.rc; scaled by the window's size, so a backend whose dialog font
    gives other pixels is driven the same."""

    def __init__(self, path):
        ids = resource_ids()
        self.size, rects = dialog_layout(path, ids["IDD_SUMFLASH_DIALOG"], "main window")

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


class TrainerLayout:
    """The flash trainer's places from the same file, laid out as the trainer lays them out
    in a window of any size: the display takes the growth, the rest moves down with it, and
    开始, 题码 and 重做 keep to the right edge. scale: the window's first client size over the
    template's, as the trainer opens at its template's size."""

    KEEPS_RIGHT = ("IDC_FLASH_START", "IDC_FLASH_CODE", "IDC_FLASH_REPLAY")

    def __init__(self, path):
        self.ids = resource_ids()
        self.size, self.rects = dialog_layout(path, self.ids["IDD_FLASH_DIALOG"], "flash trainer")
        # The file gives the level list's dropped height; closed, it is as high as 开始 beside it.
        left, top, width, _ = self.rects[self.ids["IDC_FLASH_LEVEL"]]
        self.rects[self.ids["IDC_FLASH_LEVEL"]] = (left, top, width, self.rects[self.ids["IDC_FLASH_START"]][3])

    def area(self, name, client, scale):
        """(left, top, right, bottom) of a control in a client area of this size."""
        sx, sy = scale
        left, top, width, height = self.rects[self.ids[name]]
        left, top, width, height = left * sx, top * sy, width * sx, height * sy
        wider = max(0.0, client[0] - self.size[0] * sx)
        taller = max(0.0, client[1] - self.size[1] * sy)
        if name == "IDC_FLASH_DISPLAY":
            return (left, top, left + width + wider, top + height + taller)
        if name in self.KEEPS_RIGHT:
            left += wider
        return (left, top + taller, left + width, top + height + taller)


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
TRAINER_TITLE = "闪电心算"  # the trainer's caption begins so, whatever it says after
MENU_LIMIT = 3      # seconds for a window menu to show
TRAINER_LIMIT = 10  # seconds from the menu's entry to the trainer's window
CLOSE_LIMIT = 15    # seconds within which Esc and the close box close the trainer
PLAY_LIMIT = 14     # seconds a played round is waited for (a level round lasts 5 to 12 s)
# Actions in a stretch, the main window's and the trainer's in turn: with the trainer's
# pauses, the trainer takes about half the time.
CLASSIC_STRETCH = (20, 50)
TRAINER_STRETCH = (10, 26)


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

    # --- the flash trainer ----------------------------------------------------------------

    # What no field of the trainer takes: letters, signs, full-width digits, blanks alone,
    # 30 digits; and what some take, blanks around a number.
    REFUSED = ["", "   ", "a", "3a", "+3", "-1", "３", "１.５", "三", "1,5", "1e1", "0x10", "9" * 30, "0.5.1"]

    def whole_field(self, low, high, short):
        """每口位数 (1-5) or 口数 (2-30): mostly a value that makes a short round."""
        kind = self.rng.choices(["good", "edge", "refused", "blanks"], [6, 2, 3, 1])[0]
        if kind == "good":
            return str(self.rng.randint(low, short))
        if kind == "edge":
            return str(self.rng.choice([low, high, low - 1, high + 1, 0, 99]))
        if kind == "blanks":
            return " %d " % self.rng.randint(low, short)
        return self.rng.choice(self.REFUSED + ["2.0", "0003"])

    def seconds_field(self, low_ms, high_ms, short_ms):
        """每口秒数 (0.10-5.00) or 间隔秒数 (0-2.00), in seconds as a pupil types them."""
        kind = self.rng.choices(["good", "edge", "refused", "blanks"], [6, 2, 3, 1])[0]
        ms = self.rng.randint(low_ms, short_ms)
        seconds = self.rng.choice(["%.2f", "%.1f", "%.3f", "%g"]) % (ms / 1000)
        if kind == "good":
            return seconds
        if kind == "edge":
            return self.rng.choice(["%.2f" % (low_ms / 1000), "%.2f" % (high_ms / 1000), "%.3f" % ((low_ms - 1) / 1000),
                                    "%.3f" % ((high_ms + 1) / 1000), "%.2f" % ((high_ms + 10) / 1000), "0", "-0",
                                    "0.0001", "%.6f" % (ms / 1000), ".5", "1.", "5"])
        if kind == "blanks":
            return " %s " % seconds
        return self.rng.choice(self.REFUSED + ["0,5", "-0.5", "+0.5", "０.５", "5.00s", "秒"])

    def answer(self):
        kind = self.rng.choices(["number", "small", "refused"], [3, 3, 2])[0]
        if kind == "number":
            return str(self.rng.randint(0, 99999))
        if kind == "small":
            return self.rng.choice(["27", "0", str(self.rng.randint(1, 300)), " 27 "])
        return self.rng.choice(self.REFUSED + ["２７", "27a", "-27", "+27", "1.5", "2" * 19, "9" * 19])

    CODE_ALPHABET = "23456789ACDEFHJKMNPRTVWXY"  # docs/round-codes.md

    def code(self, head, body, length):
        """A round code as docs/round-codes.md writes one: head, body in base 25, Luhn mod 25."""
        values = [head]
        body_values = []
        for _ in range(length):
            body_values.append(body % 25)
            body //= 25
        values += body_values[::-1]
        total = 0
        for place, value in enumerate(reversed(values)):
            product = value * (2 if place % 2 == 0 else 1)
            total += product // 25 + product % 25
        values.append((25 - total % 25) % 25)
        return "".join(self.CODE_ALPHABET[v] for v in values)

    def custom_code(self, digits, terms, flash_ms, gap_ms, subtract, seed):
        body = ((((digits << 5 | terms) << 13 | flash_ms) << 11 | gap_ms) << 1 | subtract) << 13 | seed
        return self.code(1, body, 10)

    def round_code(self):
        """Codes good and bad: the first level's 2222222222, other levels, short custom rounds,
        and those changed: one character, two swapped, lower case, blanks around, cut short,
        a later version, fields out of range."""
        rng = self.rng
        level = self.code(0, rng.randint(0, 19) * 2 ** 32 + rng.randrange(2 ** 32), 8)
        custom = self.custom_code(rng.randint(1, 5), rng.randint(2, 6), rng.randint(100, 500), rng.randint(0, 200),
                                  rng.randint(0, 1), rng.randrange(8192))
        good = rng.choice(["2222222222", "2222222222", level, custom])
        kind = rng.choices(["good", "lower", "blanks", "one changed", "swapped", "cut", "longer", "version",
                            "out of range", "other"], [6, 2, 1, 3, 1, 1, 1, 1, 1, 2])[0]
        place = rng.randrange(len(good))
        if kind == "good":
            return good
        if kind == "lower":
            return good.lower()
        if kind == "blanks":
            return " %s  " % good
        if kind == "one changed":
            other = rng.choice([c for c in self.CODE_ALPHABET + "01OIZ" if c != good[place]])
            return good[:place] + other + good[place + 1:]
        if kind == "swapped":
            place = min(place, len(good) - 2)
            return good[:place] + good[place + 1] + good[place] + good[place + 2:]
        if kind == "cut":
            return good[:place]
        if kind == "longer":
            return good + rng.choice(self.CODE_ALPHABET)
        if kind == "version":
            return self.code(rng.randint(2, 24), rng.randrange(2 ** 32), 8)
        if kind == "out of range":
            return rng.choice([self.code(0, 20 * 2 ** 32 + 1, 8), self.custom_code(0, 5, 500, 0, 0, 1),
                               self.custom_code(6, 5, 500, 0, 0, 1), self.custom_code(2, 31, 500, 0, 0, 1),
                               self.custom_code(2, 1, 500, 0, 0, 1), self.custom_code(2, 5, 99, 0, 0, 1),
                               self.custom_code(2, 5, 5001, 0, 0, 1), self.custom_code(2, 5, 500, 2001, 0, 1),
                               self.code(1, 2 ** 46, 10)])
        return rng.choice(["", "   ", "２２２２２２２２２２", "22222-22222", "abc", "2" * 30, self.short(12)])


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
        self.trainer_layout = TrainerLayout(args.layout)
        # Two streams from the seed: the actions and what they type, and the soak's replies to
        # what the program did (a box answered, the trainer opened or closed again), so that
        # the actions drawn do not shift with how many boxes came up.
        self.rng = random.Random(args.seed)
        self.replies = random.Random("%d replies" % args.seed)
        self.text = Text(self.rng)
        self.pinger = x11_wire.Pinger()
        self.stats = {"seed": args.seed, "actions": 0, "runs": 0, "ends": {}, "crashes": 0, "hangs": 0,
                      "sanitizer_reports": 0, "message_boxes_answered": 0, "peak_rss_kb": 0,
                      "slowest_answer_ms": 0, "actions_by_kind": {}, "runs_checked_for_growth": 0,
                      "longest_run_s": 0, "program": "wine " + args.program if args.wine else args.program,
                      "trainer": {"opened": 0, "menu_not_shown": 0, "not_opened": 0, "seconds": 0.0,
                                  "answers_checked": 0, "message_boxes_answered": 0}}
        self.program = None
        self.trainer = None  # the trainer's window while it is open
        self.trainer_scale = (1.0, 1.0)
        self.trainer_since = 0.0
        self.trainer_checked = 0  # answers its caption counted in this opening
        self.in_trainer = self.rng.random() < 0.5  # the stretch of actions now is the trainer's
        self.stretch_left = 0
        self.ending = None  # the last action that may end the run, and when
        self.trail = []  # the run's last actions, for a failure's message
        self.printed = True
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
        self.print_action()  # the last run's last
        self.trail = []
        self.stats["runs"] += 1

    def finish(self, reason):
        """The window has gone: the process must end cleanly and soon."""
        program = self.program
        self.trainer_gone()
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

    def unmanaged(self, window):
        return "Override Redirect State: yes" in run("xwininfo", "-id", str(window))

    def popups(self):
        """The program's shown menus and drop-down lists: windows no window manager manages,
        tooltips aside."""
        return [w for w in self.program.windows() if w not in (self.program.window, self.trainer)
                and self.unmanaged(w) and "TOOLTIP" not in self.window_type(w)]

    def dialogs(self):
        found = []
        for window in self.program.windows():
            if window in (self.program.window, self.trainer):
                continue
            kind = self.window_type(window)
            if "POPUP_MENU" in kind or "DROPDOWN" in kind or "TOOLTIP" in kind:
                continue
            # Wine's menus are override-redirect windows typed as dialogs, and Qt's drop-down
            # lists typed as normal ones.
            if self.unmanaged(window):
                continue
            # A trainer the soak has not seen open yet (a click on the menu's entry) is no box;
            # the next action takes it up.
            if run("xdotool", "getwindowname", str(window)).startswith(TRAINER_TITLE):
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
            # In the trainer mostly with Enter, as its pupils would.
            way = self.replies.choices(["Return", "Escape", "space", "close", "click"],
                                       [4, 1, 1, 1, 1] if self.trainer else [1, 1, 1, 1, 1])[0]
            self.detail("[box %r: %s]" % (run("xdotool", "getwindowname", str(box)).strip(), way))
            # Bounded: --sync waits for good if the box goes meanwhile.
            run("timeout", "2", "xdotool", "windowactivate", "--sync", str(box))
            if way == "close":
                run("wmctrl", "-i", "-c", hex(box))
            elif way == "click":
                xdotool("mousemove", "--window", str(box), str(self.replies.randint(0, 300)),
                        str(self.replies.randint(0, 150)), "click", "1")
            else:
                xdotool("key", way)
            if way in ("Return", "Escape"):
                self.may_end("box " + way)  # the box may have gone already
            self.stats["message_boxes_answered"] += 1
            if self.trainer:
                self.stats["trainer"]["message_boxes_answered"] += 1
            self.pinger.wait_change(0.5)  # the box's frame going
            if not self.alive_check():
                return

    # --- the flash trainer's life ----------------------------------------------------------

    def window_size(self, window):
        size = re.search(r"Geometry: (\d+)x(\d+)", run("xdotool", "getwindowgeometry", str(window)))
        return (int(size[1]), int(size[2])) if size else None

    def find_trainer(self):
        found = run("xdotool", "search", "--all", "--onlyvisible", "--pid", str(self.program.pid),
                    "--name", "^" + TRAINER_TITLE).split()
        return int(found[0]) if found else None

    def trainer_found(self, window):
        self.trainer = window
        self.trainer_since = time.monotonic()
        self.trainer_checked = 0
        # It opens at its template's size: that gives the scale of its places.
        size = self.window_size(window) or self.trainer_layout.size
        self.trainer_scale = tuple(max(0.25, round(4 * size[i] / self.trainer_layout.size[i]) / 4) for i in (0, 1))

    def trainer_gone(self):
        """The trainer closed, or went with the program: its time and answers counted."""
        if self.trainer is None:
            return
        self.stats["trainer"]["seconds"] += time.monotonic() - self.trainer_since
        self.stats["trainer"]["answers_checked"] += self.trainer_checked
        self.trainer = None

    def sync_trainer(self):
        """Whether the trainer is open now, whoever opened or closed it, and how many answers
        its caption has counted."""
        found = self.find_trainer() if self.program else None
        if self.trainer and found != self.trainer:
            self.trainer_gone()
            # The keys go to the main window again, whatever the window manager did with the focus.
            run("timeout", "2", "xdotool", "windowactivate", "--sync", str(self.program.window))
        if found and not self.trainer:
            self.trainer_found(found)
        if self.trainer:
            score = re.search(r"答对 (\d+) / (\d+)", run("xdotool", "getwindowname", str(self.trainer)))
            if score:
                self.trainer_checked = max(self.trainer_checked, int(score[2]))

    def open_trainer(self):
        """From the main window's menu, as a user opens it: 闪电心算 is the entry after the
        mode switch. The soak's reply to a trainer's stretch with no trainer open."""
        self.note_action("reply: open the trainer")
        # A menu an action left open does not count; the key that opens another closes it.
        before = set(self.popups())
        self.open_menu(self.replies)
        deadline = time.monotonic() + MENU_LIMIT
        while not set(self.popups()) - before:
            if time.monotonic() > deadline or not self.program.running():
                # The entry's keys would go to the main window: the next action tries again.
                self.stats["trainer"]["menu_not_shown"] += 1
                return
            self.pinger.wait_change(0.2)
        if self.dialogs():
            # A box that came after the last action's answers, whose own menu this is: shut,
            # and the box answered after.
            xdotool("key", "Escape")
            self.stats["trainer"]["not_opened"] += 1
            return
        # Wine's system menu opens on its first entry, and Up wraps to About at its foot.
        xdotool("key", "--delay", "20", *(["Up", "Up", "Return"] if self.args.wine else ["Down"] * 4 + ["Return"]))
        self.may_end("menu Return")  # had the menu gone meanwhile, Return reached the window
        deadline = time.monotonic() + TRAINER_LIMIT
        while self.program.running():
            found = self.find_trainer()
            if found:
                run("timeout", "2", "xdotool", "windowactivate", "--sync", str(found))
                self.trainer_found(found)
                self.stats["trainer"]["opened"] += 1
                return
            if time.monotonic() > deadline or self.dialogs():
                self.stats["trainer"]["not_opened"] += 1
                return
            self.pinger.wait_change(0.2)

    def close_trainer(self):
        """Esc and the close box until the trainer has gone: each leaves the full screen, or
        stops a round, or closes the trainer. The soak's reply to the main window's stretch,
        or its end, with the trainer open."""
        self.note_action("reply: close the trainer")
        give_up = time.monotonic() + CLOSE_LIMIT
        while self.program and self.trainer:
            if time.monotonic() > give_up:
                raise Failure("run %d: the trainer did not close within %d s of Esc and its close box"
                              % (self.runs, CLOSE_LIMIT))
            if self.replies.random() < 0.5:
                xdotool("key", "Escape")
                self.may_end("Escape")  # the trainer may have gone just before
            else:
                run("wmctrl", "-i", "-c", hex(self.trainer))
            self.pinger.wait_change(0.3)
            if not self.alive_check():
                return
            self.answer_dialogs()
            self.sync_trainer()

    def take_up_trainer(self):
        """The trainer open for its stretch of actions, closed for the main window's; False
        when that could not be had now (the drawn action is then left out)."""
        self.sync_trainer()
        if self.in_trainer and not self.trainer:
            self.open_trainer()
            if self.alive_check():
                self.answer_dialogs()
        elif not self.in_trainer and self.trainer:
            self.close_trainer()
        else:
            return True
        if self.program:
            self.sync_trainer()
        return self.program is not None and bool(self.trainer) == self.in_trainer

    def next_stretch(self):
        """Stretches of actions in turn, the trainer's and the main window's: about as long."""
        if self.stretch_left == 0:
            self.in_trainer = not self.in_trainer
            self.stretch_left = self.rng.randint(*(TRAINER_STRETCH if self.in_trainer else CLASSIC_STRETCH))
        self.stretch_left -= 1

    # --- actions ------------------------------------------------------------------------

    def note_action(self, name):
        self.print_action()
        self.last_action = name
        self.trail.append("%.1f s: %s" % (time.monotonic() - self.program.started, name))
        del self.trail[:-16]
        self.printed = False
        by_kind = self.stats["actions_by_kind"]
        by_kind[name] = by_kind.get(name, 0) + 1
        self.stats["actions"] += 1

    def print_action(self):
        """With --verbose, the last action once it is done, with what it typed or chose."""
        if self.args.verbose and self.trail and not self.printed:
            print(self.trail[-1], file=sys.stderr, flush=True)
        self.printed = True

    def detail(self, text):
        """What the action typed or chose, for a failure's trail."""
        if self.trail:
            self.trail[-1] += " " + text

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

    def anywhere(self, area=None, rng=None):
        rng = rng or self.rng
        (left, top), (right, bottom) = area or self.layout.client
        return self.pixels((rng.uniform(left, right), rng.uniform(top, bottom)))

    def at(self, point):
        x, y = point
        xdotool("mousemove", "--window", str(self.program.window), str(x), str(y))

    def click(self, point, button="1", repeat=1):
        self.at(point)
        xdotool("click", "--repeat", str(repeat), button)

    def field(self):
        return self.pixels(self.rng.choice(list(self.layout.fields.values())))

    def act_click_anywhere(self):
        point = self.anywhere()
        repeat = self.rng.choice([1, 1, 2, 3])
        self.detail("%s x%d" % (point, repeat))
        self.click(point, repeat=repeat)

    def act_click_run_button(self):
        self.click(self.pixels(self.layout.run_button))

    def act_type(self):
        self.click(self.field(), repeat=self.rng.choice([1, 3]))
        if self.rng.random() < 0.5:
            xdotool("key", "ctrl+a")
        text = self.text.value() if self.rng.random() < 0.5 else self.text.short()
        self.detail(repr(text))
        if text:
            xdotool("type", "--delay", "1", "--", text)

    def act_erase(self):
        self.click(self.field())
        xdotool("key", "--delay", "1", *self.rng.choice([["ctrl+a", "BackSpace"], ["End"] + ["BackSpace"] * 5,
                                                       ["Home", "Delete", "Delete"]]))

    def act_paste(self):
        text = self.text.long() if self.rng.random() < 0.3 else self.rng.choice([self.text.value(), self.text.short()])
        selection = self.rng.choice(["clipboard", "primary"])
        self.detail("%s %r" % (selection, text[:40]))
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
        self.detail(" ".join(keys))
        xdotool("key", "--delay", "5", *keys)

    def open_menu(self, rng=None):
        rng = rng or self.rng
        if self.args.wine:
            # The system menu; the Menu key and Shift+F10 stay random keys there.
            xdotool("key", "--clearmodifiers", "alt+space")
            self.pinger.wait_change(0.5)  # the menu's window mapped
            return
        how = rng.choice(["right-click", "Menu", "shift+F10"])
        if how == "right-click":
            self.click(self.anywhere(self.layout.number_area, rng), button="3")
        else:
            xdotool("key", how)
        self.pinger.wait_change(0.5)  # the menu's window mapped

    def act_menu(self):
        self.open_menu()
        entry = self.rng.choices(["toggle", "about", "move", "dismiss", "close"], [6, 5, 2, 3, 0.3])[0]
        self.detail(entry)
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

    def pause(self, seconds):
        # The soak only listens to the X server meanwhile.
        deadline = time.monotonic() + seconds
        while time.monotonic() < deadline:
            self.pinger.wait_change(deadline - time.monotonic())

    def act_idle(self):
        # The drill runs on alone.
        self.pause(self.rng.uniform(0.1, 1.5))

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

    # --- actions in the flash trainer ----------------------------------------------------

    CUSTOM_FIELDS = ["IDC_FLASH_DIGITS", "IDC_FLASH_TERMS", "IDC_FLASH_FLASHTIME", "IDC_FLASH_GAPTIME"]

    def trainer_point(self, name, fx=0.5, fy=0.5):
        """A point of a control, fx and fy of its way across and down."""
        client = self.window_size(self.trainer) or self.trainer_layout.size
        left, top, right, bottom = self.trainer_layout.area(name, client, self.trainer_scale)
        return (round(left + (right - left) * fx), round(top + (bottom - top) * fy))

    def trainer_click(self, name, button="1", repeat=1):
        # Anywhere on the control, clear of its edge.
        x, y = self.trainer_point(name, self.rng.uniform(0.2, 0.8), self.rng.uniform(0.3, 0.7))
        xdotool("mousemove", "--window", str(self.trainer), str(x), str(y))
        xdotool("click", "--repeat", str(repeat), button)

    def open_list(self):
        """A click on the level list; its drop-down window once shown, else None."""
        self.trainer_click("IDC_FLASH_LEVEL")
        deadline = time.monotonic() + 1.5
        while time.monotonic() < deadline:
            popups = self.popups()
            if popups:
                return popups[-1]
            self.pinger.wait_change(0.2)
        return None

    def choose_custom(self):
        # 自定义 is the list's last item.
        self.open_list()
        xdotool("key", "--delay", "20", "End", "Return")

    def select_field(self, name):
        how = self.rng.choice(["ctrl+a", "ctrl+a", "triple", "end"])
        erase = self.rng.randint(0, 6)
        self.trainer_click(name, repeat=3 if how == "triple" else 1)
        if how == "ctrl+a":
            xdotool("key", "ctrl+a")
        elif how == "end":
            xdotool("key", "--delay", "5", "End", *(["BackSpace"] * erase))

    def type_text(self, text):
        self.detail(repr(text))
        if text:
            xdotool("type", "--delay", "2", "--", text)

    def finish_entry(self, weights):
        """Enter, 开始 or 检查 after a field, or nothing. Enter checks the answer while it is
        asked, does nothing while a round plays, and else starts one, reading the custom
        fields or the round code; 开始 stops a round playing, and else starts one: so 开始
        and then Enter read the fields whatever the round does."""
        then = self.rng.choices(["Return", "start", "start, Return", "check", "Tab", "none"], weights)[0]
        self.detail("then " + then)
        if then == "Return":
            xdotool("key", "Return")
        elif then.startswith("start"):
            self.trainer_click("IDC_FLASH_START")
            if then == "start, Return":
                self.pause(0.2)
                xdotool("key", "Return")  # again, as a pupil does after a refusal
        elif then == "check":
            self.trainer_click("IDC_FLASH_CHECK")
        elif then == "Tab":
            xdotool("key", self.rng.choice(["Tab", "shift+Tab"]))

    def act_trainer_level(self):
        """A level, or 自定义, chosen in the list: with keys in its open list, a click on an
        item, or the wheel on the closed list."""
        way = self.rng.choices(["keys", "pick", "custom", "wheel"], [4, 3, 4, 1])[0]
        keys = [self.rng.choice(["Down", "Down", "Up", "Page_Down", "Page_Up", "Home", "End"])
                for _ in range(self.rng.randint(0, 6))]
        keys.append(self.rng.choice(["Return", "Return", "Return", "Escape", "space"]))
        fx, fy, turns = self.rng.uniform(0.05, 0.95), self.rng.uniform(0.02, 0.98), self.rng.randint(1, 5)
        wheel = self.rng.choice(["4", "5"])
        self.detail(way)
        if way == "wheel":
            self.trainer_click("IDC_FLASH_LEVEL", button=wheel, repeat=turns)
            return
        if way == "custom":
            self.choose_custom()
            return
        popup = self.open_list()
        if way == "pick" and not popup:
            self.detail("(no list shown)")
        if way == "keys" or not popup:
            # Without a list open the keys reach the trainer: Return starts a round, Esc stops it.
            self.detail(" ".join(keys))
            xdotool("key", "--delay", "20", *keys)
            if "Escape" in keys:
                self.may_end("Escape")  # an Esc that closed the trainer, and one more after
            return
        size = self.window_size(popup)
        if size:
            xdotool("mousemove", "--window", str(popup), str(round(size[0] * fx)), str(round(size[1] * fy)),
                    "click", "1")

    def act_trainer_custom(self):
        """A custom field typed: mostly values that make a short round, then the edges and what
        it must refuse (said under the display, the field given the keys)."""
        first = self.rng.random() < 0.25
        name = self.rng.choice(self.CUSTOM_FIELDS)
        text = {"IDC_FLASH_DIGITS": lambda: self.text.whole_field(1, 5, 5),
                "IDC_FLASH_TERMS": lambda: self.text.whole_field(2, 30, 7),
                "IDC_FLASH_FLASHTIME": lambda: self.text.seconds_field(100, 5000, 600),
                "IDC_FLASH_GAPTIME": lambda: self.text.seconds_field(0, 2000, 300)}[name]()
        if self.rng.random() < 0.03:
            # Now and then the slowest round there is: 30 terms of 5 s with 2 s between.
            text = {"IDC_FLASH_DIGITS": "5", "IDC_FLASH_TERMS": "30", "IDC_FLASH_FLASHTIME": "5.00",
                    "IDC_FLASH_GAPTIME": "2.00"}[name]
        self.detail(name[len("IDC_FLASH_"):].lower())
        if first:
            self.choose_custom()
        self.select_field(name)
        self.type_text(text)
        self.finish_entry([2, 1, 3, 0, 1, 2])

    def act_trainer_code(self):
        """A round code typed into 题码 and played: the code's round, or its refusal."""
        text = self.text.round_code()
        self.select_field("IDC_FLASH_CODE")
        self.type_text(text)
        self.finish_entry([4, 1, 2, 0, 1, 1])

    def act_trainer_paste(self):
        name = self.rng.choice(self.CUSTOM_FIELDS + ["IDC_FLASH_CODE", "IDC_FLASH_ANSWER"])
        text = self.rng.choices([self.text.round_code(), self.text.answer(), self.text.seconds_field(100, 5000, 600),
                                 self.text.long()], [2, 2, 2, 1])[0]
        selection = self.rng.choice(["clipboard", "primary"])
        keys = self.rng.choice(["ctrl+v", "shift+Insert"])
        self.detail("%s %s %r" % (name[len("IDC_FLASH_"):].lower(), selection, text[:40]))
        self.serve_selection(selection, text)
        if selection == "clipboard":
            self.select_field(name)
            xdotool("key", keys)
        else:
            self.trainer_click(name, button="2")
        self.finish_entry([2, 1, 1, 1, 1, 4])

    def act_trainer_start(self):
        """开始 or 停止 (one button), Enter, Space, or Esc to stop."""
        way = self.rng.choices(["click", "Return", "space", "Escape"], [4, 3, 2, 2])[0]
        self.detail(way)
        if way == "click":
            self.trainer_click("IDC_FLASH_START")
        else:
            xdotool("key", way)
            if way == "Escape":
                self.may_end("Escape")  # the trainer had gone: Esc ended the program

    def act_trainer_answer(self):
        """An answer typed, into the field that has the keys while the answer is asked or
        after a click on it, then Enter or 检查."""
        click = self.rng.random() < 0.4
        text = self.text.answer()
        if click:
            self.select_field("IDC_FLASH_ANSWER")
        self.type_text(text)
        self.finish_entry([6, 0, 0, 3, 0, 1])

    def act_trainer_play(self):
        """A round played through to its answer: the first level's round of code 2222222222
        answered right (27), or the round the settings make answered at random. Enter in 题码
        starts a round when none plays, and does nothing while one does; a second Enter
        starts one after an answer the first checked. The wait for the answer is bounded and
        no check: a round may be long, or its settings refused."""
        known = self.rng.random() < 0.4
        text = "27" if known else self.text.answer()
        then = self.rng.choice(["Return", "Return", "check"])
        self.select_field("IDC_FLASH_CODE")
        if known:
            self.type_text("2222222222")
        for _ in range(2):
            xdotool("key", "Return")
            self.pause(0.8)
            if self.dialogs():
                return  # a box the soak answers
        # Not past the soak's end, which keeps its length.
        deadline = min(time.monotonic() + PLAY_LIMIT, self.deadline)
        while time.monotonic() < deadline and self.program.running() and not self.dialogs():
            if "请输入答案" in run("xdotool", "getwindowname", str(self.trainer)):
                self.detail("asked:")
                self.type_text(text)
                self.detail("then " + then)
                if then == "check":
                    self.trainer_click("IDC_FLASH_CHECK")
                else:
                    xdotool("key", "Return")
                return
            self.pinger.wait_change(0.25)

    def act_trainer_replay(self):
        self.trainer_click("IDC_FLASH_REPLAY")

    def act_trainer_subtract(self):
        self.trainer_click("IDC_FLASH_SUBTRACT")

    def act_trainer_full_screen(self):
        """F11, or a double-click on the display: in, or out again."""
        way = self.rng.choice(["F11", "F11", "double-click"])
        fx, fy = self.rng.uniform(0.1, 0.9), self.rng.uniform(0.1, 0.9)
        self.detail(way)
        if way == "F11":
            xdotool("key", "F11")
        else:
            x, y = self.trainer_point("IDC_FLASH_DISPLAY", fx, fy)
            xdotool("mousemove", "--window", str(self.trainer), str(x), str(y))
            xdotool("click", "--repeat", "2", "--delay", "80", "1")

    def act_trainer_resize(self):
        """The window made another size, smaller than it lets itself be too."""
        width, height = self.rng.choice([(self.rng.randint(200, 1010), self.rng.randint(150, 740)),
                                         self.trainer_layout.size, (1010, 740)])
        self.detail("%dx%d" % (width, height))
        xdotool("windowsize", str(self.trainer), str(width), str(height))
        self.pinger.wait_change(0.3)

    def act_trainer_escape(self):
        """Esc, once or more: out of the full screen, then the round stopped, then the trainer
        closed; one more reaches the main window and ends the program."""
        count = self.rng.choices([1, 2, 3], [12, 2, 0.5])[0]
        self.detail("x%d" % count)
        xdotool("key", "--delay", "150", *(["Escape"] * count))
        self.may_end("Escape")

    def act_trainer_idle(self):
        # The round plays on alone.
        self.pause(self.rng.uniform(0.2, 3.0))

    def act_trainer_keys(self):
        keys = [self.rng.choice(["Tab", "Tab", "shift+Tab", "Return", "space", "Up", "Down", "Left", "Right", "Home",
                                 "End", "BackSpace", "F11", "1", "2", "7", "0", "minus", "a", "ctrl+a", "ctrl+z"])
                for _ in range(self.rng.randint(1, 6))]
        self.detail(" ".join(keys))
        xdotool("key", "--delay", "20", *keys)

    def act_trainer_click(self):
        client = self.window_size(self.trainer) or self.trainer_layout.size
        x, y = self.rng.uniform(0, 1), self.rng.uniform(0, 1)
        repeat = self.rng.choice([1, 1, 2, 3])
        point = (round(x * client[0]), round(y * client[1]))
        self.detail("%s x%d" % (point, repeat))
        xdotool("mousemove", "--window", str(self.trainer), str(point[0]), str(point[1]))
        xdotool("click", "--repeat", str(repeat), "1")

    def act_trainer_menu(self):
        """The trainer's own window menu (移动, 关闭; under Wine the system menu): an entry
        chosen by arrows, or dismissed."""
        how = self.rng.choice(["Menu", "shift+F10", "right-click"])
        downs = self.rng.randint(0, 3)
        moves = [self.rng.choice(["Left", "Right", "Up", "Down"]) for _ in range(self.rng.randint(0, 4))]
        last = self.rng.choice(["Return", "Escape"])
        dismiss = self.rng.random() < 0.4
        if self.args.wine:
            xdotool("key", "--clearmodifiers", "alt+space")
        elif how == "right-click":
            # The ground below the fields, clear of every control.
            x, y = self.trainer_point("IDC_FLASH_RESULT", 0.02, 0.5)
            xdotool("mousemove", "--window", str(self.trainer), str(x), str(y), "click", "3")
        else:
            xdotool("key", how)
        self.pinger.wait_change(0.5)  # the menu's window mapped
        keys = ["Escape"] if dismiss else ["Down"] * downs + ["Return"] + moves + [last]
        self.detail(" ".join(keys))
        xdotool("key", "--delay", "20", *keys)
        self.may_end("trainer menu")  # keys after its Close, or of a menu that did not open, reach the main window

    def act_trainer_close(self):
        """The close box or Alt+F4: as Esc, out of the full screen, then the round stopped,
        then the trainer closed."""
        way = self.rng.choice(["close request", "Alt+F4"])
        self.detail(way)
        if way == "Alt+F4":
            xdotool("key", "alt+F4")
        else:
            run("wmctrl", "-i", "-c", hex(self.trainer))
        self.may_end(way)  # had the trainer gone just before

    TRAINER_ACTIONS = [
        ("trainer_level", 9), ("trainer_custom", 14), ("trainer_code", 8), ("trainer_paste", 3),
        ("trainer_start", 12), ("trainer_answer", 10), ("trainer_replay", 3), ("trainer_subtract", 2),
        ("trainer_full_screen", 5), ("trainer_resize", 4), ("trainer_escape", 5), ("trainer_idle", 6),
        ("trainer_keys", 5), ("trainer_click", 5), ("trainer_menu", 2), ("trainer_close", 1), ("trainer_play", 5),
    ]

    def soak(self):
        started = time.monotonic()
        self.deadline = started + self.args.seconds
        while time.monotonic() < self.deadline:
            if self.program is None:
                self.start()
            self.next_stretch()
            table = self.TRAINER_ACTIONS if self.in_trainer else self.ACTIONS
            name = self.rng.choices([name for name, _ in table], [weight for _, weight in table])[0]
            if not self.take_up_trainer():
                continue
            self.note_action(name)
            getattr(self, "act_" + name)()
            if self.alive_check():
                self.answer_dialogs()
        self.print_action()
        if self.program:
            self.sync_trainer()
            if self.trainer:
                self.close_trainer()
        self.stats["soak_seconds"] = round(time.monotonic() - started, 1)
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
    parser.add_argument("--verbose", action="store_true", help="print each action as it is done")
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
    stats["trainer"]["seconds"] = round(stats["trainer"]["seconds"], 1)
    text = json.dumps(stats, indent=1, sort_keys=True)
    print(text)
    if args.stats:
        with open(args.stats, "w") as out:
            out.write(text + "\n")
    return status


if __name__ == "__main__":
    sys.exit(main())
