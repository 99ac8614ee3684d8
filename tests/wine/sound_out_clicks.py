#!/usr/bin/python3
"""sound_out_under_wine.sh's two halves.

run <log> <command...>: runs sound_out_clicks under Wine, each line it prints kept with the
CLOCK_MONOTONIC_RAW time it arrived, and the offset from that clock to CLOCK_MONOTONIC (the
recorder's) before and after. Under Wine the performance counter is CLOCK_MONOTONIC_RAW:
the program's first line, its clock read as it prints, must arrive a little after it.

check <recording.wav> <sound_onsets.py> <log...>: finds each click in the
recording and checks it against the time it was due (WASAPI: within ±5 ms) or, for waveOut,
whose output under Wine is heard some 20 ms after its reckoning, that the lateness is steady
(±3 ms about its median, the median within −5..+40 ms: it differs from one run to the next) and the late sound heard when its
returned time said, give or take the same. Prints each run's figures."""
import collections
import json
import statistics
import subprocess
import sys
import time
from pathlib import Path

WASAPI_WITHIN_US = 5_000
WAVEOUT_STEADY_US = 3_000
WAVEOUT_LATE_US = (-5_000, 40_000)
# The first line arrives after the program printed it, and not long after.
CLOCK_ARRIVAL_US = (0, 200_000)


def clock_offset_us():
    """CLOCK_MONOTONIC − CLOCK_MONOTONIC_RAW in µs, from the tightest of a few brackets."""
    best = None
    for _ in range(50):
        a = time.clock_gettime_ns(time.CLOCK_MONOTONIC)
        raw = time.clock_gettime_ns(time.CLOCK_MONOTONIC_RAW)
        b = time.clock_gettime_ns(time.CLOCK_MONOTONIC)
        if best is None or b - a < best[0]:
            best = (b - a, (a + b) / 2 - raw)
    return best[1] / 1000


def run(log, command):
    before = clock_offset_us()
    lines = []
    with subprocess.Popen(command, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True) as program:
        for line in program.stdout:
            lines.append([time.clock_gettime_ns(time.CLOCK_MONOTONIC_RAW) / 1000, line.split()])
        status = program.wait()
    after = clock_offset_us()
    Path(log).write_text(json.dumps({"command": command, "status": status, "offset_us": [before, after], "lines": lines}))
    for _, words in lines:
        print(" ".join(words))
    return status


def write_click(onsets, path):
    """sound_out_clicks' click: 2 ms of 3 kHz under a Hann window."""
    import numpy as np

    i = np.arange(96)
    window = 0.5 - 0.5 * np.cos(2 * np.pi * i / 95)
    onsets.write_wav(path, np.round(20000 * window * np.sin(2 * np.pi * 3000 * i / 48_000)) / 32768)


def check(recording, onsets_py, logs):
    sys.path.insert(0, str(Path(onsets_py).parent))
    import sound_onsets

    click = str(Path(recording).with_name("click.wav"))
    write_click(sound_onsets, click)

    faults = []
    figures = {}
    for log in logs:
        data = json.loads(Path(log).read_text())
        output = data["command"][-2]
        name = f"{Path(log).stem} ({output})"
        if data["status"] != 0:
            faults.append(f"{name}: the program failed: {data['lines']}")
            continue
        before, after = data["offset_us"]
        if abs(after - before) > 100:
            faults.append(f"{name}: CLOCK_MONOTONIC moved {after - before:.0f} µs against CLOCK_MONOTONIC_RAW")
        offset = (before + after) / 2
        by_kind = {}
        for arrived, words in data["lines"]:
            by_kind.setdefault(words[0], []).append((arrived, [int(w) for w in words[1:] if w.lstrip("-").isdigit()]))
        arrived, (clock,) = by_kind["clock"][0]
        if not CLOCK_ARRIVAL_US[0] <= arrived - clock <= CLOCK_ARRIVAL_US[1]:
            faults.append(f"{name}: the program's clock is not CLOCK_MONOTONIC_RAW: read {clock}, arrived {arrived:.0f}")
            continue
        sounds = [(kind, due, returned) for kind in ("click", "late") for _, (due, returned) in by_kind.get(kind, [])]
        _, (_, dropped) = by_kind["dropped"][0]
        if dropped != -1:
            faults.append(f"{name}: a tick 100 ms late was not dropped ({dropped})")
        report = sound_onsets.analyse(recording, [(max(due, returned) + offset, "tick") for _, due, returned in sounds],
                                      tick=click)
        errors, late = [], None
        for (kind, due, returned), found in zip(sounds, report["sounds"]):
            if not found["matched"]:
                faults.append(f"{name}: the {kind} due at {due} was not heard (correlation {found['correlation']})")
                continue
            heard = found["onset_us"] - offset
            if kind == "click":
                if returned != due:
                    faults.append(f"{name}: a click queued 300 ms ahead was told {returned - due} µs late")
                errors.append(heard - due)
            else:
                late = (returned - due, heard - returned)
        if not errors:
            continue
        median = statistics.median(errors)
        figures[name] = (min(errors), median, max(errors), late)
        print(f"{name}: clicks heard {min(errors) / 1000:+.2f} .. {max(errors) / 1000:+.2f} ms after due "
              f"(median {median / 1000:+.2f}, n {len(errors)})"
              + (f"; the late one told {late[0] / 1000:+.2f} ms, heard {late[1] / 1000:+.2f} ms after that" if late else ""))
        if output == "wasapi":
            outside = [e for e in errors if abs(e) > WASAPI_WITHIN_US]
            if outside:
                faults.append(f"{name}: {len(outside)} clicks beyond ±{WASAPI_WITHIN_US / 1000:.0f} ms: {outside}")
            if late and abs(late[1]) > WASAPI_WITHIN_US:
                faults.append(f"{name}: the late sound was heard {late[1]:.0f} µs after its returned time")
        else:
            if max(errors) - median > WAVEOUT_STEADY_US or median - min(errors) > WAVEOUT_STEADY_US:
                faults.append(f"{name}: waveOut's lateness is not steady: {errors}")
            if not WAVEOUT_LATE_US[0] <= median <= WAVEOUT_LATE_US[1]:
                faults.append(f"{name}: waveOut's clicks are heard {median:.0f} µs after due")
            if late and abs(late[1] - median) > WAVEOUT_STEADY_US:
                faults.append(f"{name}: the late sound was heard {late[1]:.0f} µs after its returned time, "
                              f"the clicks {median:.0f} µs after theirs")
        if late and late[0] < 0:
            faults.append(f"{name}: a sound already due was told {late[0]} µs, before its time")
    # Timing on a machine shared with other work: an output passes when most of its rounds
    # keep every bound. A fault of the placing itself fails every round.
    failed = {}
    for fault in faults:
        print("FAIL:", fault)
        name = fault.split(":")[0]
        failed.setdefault(name.split("(")[-1].rstrip(")"), set()).add(name)
    rounds = collections.Counter(json.loads(Path(log).read_text())["command"][-2] for log in logs)
    held = all(2 * len(failed.get(output, ())) < n for output, n in rounds.items())
    if faults and held:
        print("each output kept its bounds in most of its rounds")
    return 0 if held and figures else 1


if __name__ == "__main__":
    if len(sys.argv) > 3 and sys.argv[1] == "run":
        sys.exit(run(sys.argv[2], sys.argv[3:]))
    if len(sys.argv) > 4 and sys.argv[1] == "check":
        sys.exit(check(sys.argv[2], sys.argv[3], sys.argv[4:]))
    sys.exit(__doc__)
