#!/usr/bin/python3
"""Matches a recording of one trainer round to the round's flashes as the X server saw them:
each term's sound (its words, or a tick) found near its flash's onset, its error against
that onset and against the schedule (onset_i − onset_0 against the schedule's interval), and
how well it matches what it should be. As a check that a match means something, a number
one off each term is looked for in the same place too: it must not match. After the round,
optionally, the verdict's cue.

Usage: listen_check.py <damage file> <listen_round output> <recording.wav> <speech|tick>
                       [--cue right|wrong] [--bound-ms 5] [--other-threshold 0.8] [--json FILE]
The listen_round output's folder holds tick.wav, right.wav and wrong.wav. Prints a line per
sound; exits 1 if a sound is missing or mismatched, a wrong number matches, or an error
against its flash exceeds the bound (given 0, none is checked)."""
import argparse
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import sound_onsets  # noqa: E402

SEARCH_US = 150_000  # how far from its flash a sound is looked for
NEAR_MS = 40         # how far from its scheduled place a change counts as that event


def read_round(path):
    """listen_round's key=value lines."""
    values = {}
    with open(path, encoding="utf-8") as f:
        for line in f:
            key, _, value = line.rstrip("\n").partition("=")
            values[key] = value
    n = len(values["terms"].split())
    return {
        "terms": [int(t) for t in values["terms"].split()],
        "onsets_us": [int(values[f"onset_us.{i}"]) for i in range(n)],
        "utterances": [values[f"utterance.{i}"] for i in range(n)],
        "others": [values[f"other.{i}"] for i in range(n)],
        "equals_us": int(values.get("equals_us", 0)),
        "equals": values.get("equals"),
        "changes_us": [int(u) for u in values["changes_us"].split()],
        "total": int(values["total"]),
    }


def display_changes(path):
    """The times (ms) the trainer's display area changed: the largest rectangle changed again
    and again (fields and the text cursor change often too, the whole window once), one
    repaint flushed in several rectangles counted once."""
    rows = [tuple(map(int, line.split())) for line in open(path, encoding="ascii") if line.strip()]
    sizes = [(r[3], r[4]) for r in rows]
    often = [s for s in set(sizes) if sizes.count(s) >= 4]
    if not often:
        sys.exit(f"{path}: the display never changed")
    area = max(often, key=lambda s: s[0] * s[1])
    changes = []
    for t in sorted(r[0] for r in rows if (r[3], r[4]) == area):
        if not changes or t - changes[-1] > 2:
            changes.append(t)
    return changes


def flash_onsets(changes, info):
    """Each term's onset as seen, ms: the round's start placed where the most of the
    schedule's changes (count-in, terms, blank, answer) meet a change seen, then the change
    nearest each onset."""
    events = sorted(set(u / 1000 for u in info["changes_us"]))
    best = None
    for c in changes:
        for e in events:
            origin = c - e
            gaps = [min(abs(x - origin - d) for x in changes) for d in events]
            key = (-sum(g <= NEAR_MS for g in gaps), sum(min(g, NEAR_MS) for g in gaps))
            if best is None or key < best[0]:
                best = (key, origin)
    origin = best[1]
    seen = []
    for d in (u / 1000 for u in info["onsets_us"]):
        x = min(changes, key=lambda x: abs(x - origin - d))
        seen.append(x if abs(x - origin - d) <= NEAR_MS else None)
    return origin, seen


def main(argv=None):
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("damage")
    parser.add_argument("round")
    parser.add_argument("recording")
    parser.add_argument("what", choices=("speech", "tick"))
    parser.add_argument("--cue", choices=("right", "wrong"))
    parser.add_argument("--bound-ms", type=float, default=5.0)
    # Numbers of several syllables one off share most of them (二十五, 二十六): a part-match.
    parser.add_argument("--other-threshold", type=float, default=sound_onsets.DEFAULT_THRESHOLD,
                        help="a number one off at or above this correlation is a fault")
    parser.add_argument("--json")
    args = parser.parse_args(argv)

    info = read_round(args.round)
    folder = os.path.dirname(os.path.abspath(args.round))
    samples, rate = sound_onsets.read_wav(args.recording)
    timing = sound_onsets.read_time(args.recording + ".time")
    first, per = timing["first_sample_us"], timing["us_per_sample"]
    cache = {}
    wav = lambda clips: sound_onsets.template(clips.split("+"), rate, cache)
    origin, seen = flash_onsets(display_changes(args.damage), info)
    if any(s is None for s in seen):
        sys.exit(f"a flash was not seen: {seen} (round started at {origin} ms)")

    what = [info["utterances"][i] if args.what == "speech" else os.path.join(folder, "tick.wav")
            for i in range(len(seen))]
    expected = [(s * 1000, wav(w)) for s, w in zip(seen, what)]
    if args.what == "speech":
        expected.append((seen[-1] * 1000 + info["equals_us"] - info["onsets_us"][-1], wav(info["equals"])))
    found = sound_onsets.find_onsets(samples, first, per, expected, SEARCH_US)
    # A number one off, where each word was: in the recording as it is, the words still in it.
    others = []
    if args.what == "speech":
        others = [sound_onsets.find_onsets(samples, first, per, [(s * 1000, wav(o))], SEARCH_US)[0]
                  for s, o in zip(seen, info["others"])]

    faults, report = [], {"what": args.what, "terms": info["terms"], "sounds": []}
    for i, (s, r) in enumerate(zip(seen, found)):
        if not r["matched"] or r["onset_us"] is None:
            faults.append(f"term {i + 1} ({info['terms'][i]}): no match (correlation {r['correlation']:.3f})")
            continue
        error = r["onset_us"] / 1000 - s
        # Against the schedule: from the first term's sound, as the schedule spaces them.
        spacing = (r["onset_us"] - found[0]["onset_us"] - (info["onsets_us"][i] - info["onsets_us"][0])) / 1000 \
            if found[0]["onset_us"] is not None else None
        row = {"term": info["terms"][i], "flash_ms": s, "heard_ms": round(r["onset_us"] / 1000, 3),
               "error_ms": round(error, 3), "spacing_error_ms": None if spacing is None else round(spacing, 3),
               "correlation": round(r["correlation"], 4)}
        line = (f"term {i + 1} ({info['terms'][i]:>6}): flash {s} ms, {args.what} {r['onset_us'] / 1000:.3f} ms, "
                f"error {error:+.3f} ms, against the schedule {spacing:+.3f} ms, correlation {r['correlation']:.3f}")
        if others:
            o = others[i]
            row["other_correlation"] = round(o["correlation"], 4)
            line += f"; a number one off {o['correlation']:.3f}"
            if o["correlation"] >= args.other_threshold:
                faults.append(f"term {i + 1}: a number one off matches too (correlation {o['correlation']:.3f})")
        print(line)
        report["sounds"].append(row)
        if args.bound_ms and abs(error) > args.bound_ms:
            faults.append(f"term {i + 1} ({info['terms'][i]}): {args.what} {error:+.3f} ms from its flash, beyond ±{args.bound_ms} ms")
    if args.what == "speech":
        r = found[-1]
        if not r["matched"]:
            faults.append(f"等于 not heard (correlation {r['correlation']:.3f})")
        else:
            due = expected[-1][0] / 1000
            report["equals"] = {"due_ms": due, "error_ms": round(r["onset_us"] / 1000 - due, 3),
                                "correlation": round(r["correlation"], 4)}
            print(f"等于: due {due:.1f} ms (a slot after the last flash seen), heard {r['onset_us'] / 1000 - due:+.3f} ms, "
                  f"correlation {r['correlation']:.3f}")

    if args.cue:
        # After the round's last sound, up to the recording's end: the verdict, and nothing else.
        last = expected[-1][0] + len(expected[-1][1]) * per
        end = first + len(samples) * per
        span = (end - last) / 2
        cues = {c: sound_onsets.find_onsets(samples, first, per, [(last + span, wav(os.path.join(folder, c + ".wav")))], span)[0]
                for c in ("right", "wrong")}
        heard, other = cues[args.cue], cues["wrong" if args.cue == "right" else "right"]
        report["cue"] = {c: round(v["correlation"], 4) for c, v in cues.items()}
        print(f"the {args.cue} cue: correlation {heard['correlation']:.3f} "
              f"(the other cue {other['correlation']:.3f}), {(heard['onset_us'] or 0) / 1000 - seen[-1]:.0f} ms after the last flash")
        if not heard["matched"]:
            faults.append(f"the {args.cue} cue not heard (correlation {heard['correlation']:.3f})")
        if other["matched"]:
            faults.append(f"the other cue heard as well (correlation {other['correlation']:.3f})")
    if args.json:
        with open(args.json, "w", encoding="utf-8") as f:
            json.dump(report, f, ensure_ascii=False, indent=1)
    for fault in faults:
        print("FAULT: " + fault, file=sys.stderr)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
