#!/usr/bin/python3
"""Sums up several runs of one flash round (files of flash_timing.py): the median and the
worst run of each figure.
Usage: flash_summary.py <timing file>...
Prints key=value lines: runs, onset_median and onset_worst (the runs' worst onset error,
ms), shortest_median and shortest_worst ("shown of nominal", ms), skipped (all runs),
slides_median and slides_worst (per round)."""
import statistics
import sys


def read(path):
    values = {}
    for line in open(path, encoding="utf-8"):
        key, _, value = line.strip().partition("=")
        values[key] = value
    return values


def main():
    runs = [read(p) for p in sys.argv[1:]]
    runs = [r for r in runs if r.get("onset_worst")]
    print(f"runs={len(runs)}")
    if not runs:
        return
    onset = [float(r["onset_worst"]) for r in runs]
    shortest = sorted((float(r["shortest"]) - float(r["nominal"]), r["shortest"], r["nominal"]) for r in runs)
    slides = [int(r.get("slides", 0) or 0) for r in runs]
    middle = shortest[(len(shortest) - 1) // 2]
    print(f"onset_median={statistics.median(onset):.1f}\nonset_worst={max(onset):.1f}")
    print(f"shortest_median={middle[1]} of {middle[2]}\nshortest_worst={shortest[0][1]} of {shortest[0][2]}")
    print(f"skipped={sum(int(r['skipped']) for r in runs)}")
    print(f"slides_median={statistics.median(slides):g}\nslides_worst={max(slides)}")


if __name__ == "__main__":
    main()
