#!/usr/bin/python3
"""Reads the damage an observer saw during one flash round and matches it to the round's
schedule: onsets (and offsets) every period from the first onset seen.
Usage: flash_timing.py <damage file> <terms> <flash µs> <gap µs> <refresh mHz or 0>
Prints key=value lines: onset_p50, onset_p99, onset_worst (|ms|), offset_worst, skipped,
shortest (ms shown), nominal (ms it should have been) and slides (times the onsets stepped
later by half a frame or more, or 8 ms with no rate, and stayed there)."""
import sys


def frames(t, refresh_mhz, phase=0.0):
    """t rounded to the frame nearest it, frames counted from phase ms before the first onset."""
    if not refresh_mhz:
        return t
    frame = 1e6 / refresh_mhz
    return round((t + phase) / frame) * frame - round(phase / frame) * frame


def main():
    path, terms, flash, gap, refresh = sys.argv[1], *map(int, sys.argv[2:6])
    flash, gap = flash / 1000, gap / 1000  # ms, as the damage is timed
    rows = [tuple(map(int, line.split())) for line in open(path, encoding="ascii") if line.strip()]
    # A blinking text cursor or a label beside damages other rectangles; the terms repaint
    # the display area, the commonest large rectangle.
    sizes = [(r[3], r[4]) for r in rows if r[3] * r[4] >= 1000]
    area = max(set(sizes), key=sizes.count) if sizes else None
    rows = [r for r in rows if (r[3], r[4]) == area]
    changes = []
    for t, *_ in sorted(rows):
        if changes and t - changes[-1] <= 2:  # one repaint flushed in several rectangles
            continue
        changes.append(t)
    period = flash + gap
    # The count-in's beats stand a third of a second or more apart; a term is followed by
    # the next change within its flash: the first such change is the first onset as seen.
    first = next((i for i in range(len(changes) - 1) if changes[i + 1] - changes[i] <= 1.5 * flash), None)
    if first is None:
        sys.exit(f"no round seen in {path}")
    origin = changes[first]
    # The changes from there on, in order, are the schedule's changes in order: a slid round
    # shows as growing errors, a skipped term as changes missing at the end.
    best = None
    # Frames are counted from the round's start, which the window does not show: the one
    # figure fitted is where in a frame the first onset falls.
    for phase in range(0, int(1e6 / refresh) + 1 if refresh else 1):
        plan = []  # relative to the first onset: (time, is onset, term)
        for k in range(terms):
            plan.append((frames(k * period, refresh, phase), True, k))
            if gap > 0 or k == terms - 1:
                plan.append((frames(k * period + flash, refresh, phase), False, k))
        seen = [c - origin for c in changes[first:first + len(plan)]]
        seen += [None] * (len(plan) - len(seen))
        cost = sum(abs(at - due) for (due, _, _), at in zip(plan, seen) if at is not None)
        if best is None or cost < best[0]:
            best = (cost, seen, plan, phase)
    _, seen, plan, phase = best
    onset_err, offset_err, onsets, offsets, signed = [], [], {}, {}, []
    for (due, is_onset, k), at in zip(plan, seen):
        if at is None:
            continue
        (onset_err if is_onset else offset_err).append(abs(at - due))
        (onsets if is_onset else offsets)[k] = at
        if is_onset:
            signed.append(at - due)
    # A slide moves every later onset: a step up in the signed error that the next keeps.
    step = 0.5 * 1e6 / refresh if refresh else 8.0
    slides = sum(1 for i in range(1, len(signed) - 1)
                 if signed[i] - signed[i - 1] >= step and signed[i + 1] - signed[i - 1] >= step)
    skipped = terms - len(onsets)
    shown = []
    for k in range(terms):
        end = offsets.get(k, onsets.get(k + 1))
        if k in onsets and end is not None:
            shown.append((end - onsets[k], frames(k * period + flash, refresh, phase) - frames(k * period, refresh, phase)))
    onset_err.sort()
    pick = lambda q: onset_err[min(len(onset_err) - 1, int(q * len(onset_err)))] if onset_err else ""
    shortest = min(shown, key=lambda s: s[0] - s[1]) if shown else ("", "")
    ms = lambda x: "" if x == "" else f"{x:.1f}"
    print(f"onset_p50={ms(pick(0.5))}\nonset_p99={ms(pick(0.99))}\nonset_worst={ms(onset_err[-1] if onset_err else '')}")
    print(f"offset_worst={ms(max(offset_err) if offset_err else '')}\nskipped={skipped}")
    print(f"shortest={shortest[0]:.0f}\nnominal={shortest[1]:.1f}" if shown else "shortest=\nnominal=")
    print(f"slides={slides}")


if __name__ == "__main__":
    main()
