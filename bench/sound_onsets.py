#!/usr/bin/python3
"""Finds when each expected sound starts in a recording of the sound server (made by
sound_recorder, whose .time file maps its samples to CLOCK_MONOTONIC), by normalized
cross-correlation with the sound's own samples in a window around its approximate time.

A coefficient near 1 says the sound played is the one expected; below the threshold (0.8)
something else was played there, or nothing. Sounds are matched loudest first and each one
found is taken out of the recording before the next is looked for, so a tick played over
the start of a word is found as well as the word.

Usage: sound_onsets.py <recording.wav> <expected> [--time FILE] [--tick WAV]
                       [--window-ms 150] [--threshold 0.8]
<expected> has a line per sound: its approximate time (µs on CLOCK_MONOTONIC, or with an
"ms" suffix), then what it is: WAV files joined by "+" (played back to back) or "tick"
(the --tick file). Prints JSON: for each sound, in the file's order, expected_us, what,
onset_us, error_us (onset − expected), correlation and matched."""
import argparse
import json
import sys
import wave

import numpy as np

DEFAULT_WINDOW_US = 150_000
DEFAULT_THRESHOLD = 0.8


def read_wav(path):
    """The samples of a 16-bit PCM WAV file as floats in [-1, 1), mixed to mono, and its rate."""
    with wave.open(path, "rb") as w:
        if w.getsampwidth() != 2 or w.getcomptype() != "NONE":
            raise ValueError(f"{path}: not 16-bit PCM")
        data = np.frombuffer(w.readframes(w.getnframes()), dtype="<i2").astype(np.float64)
        channels, rate = w.getnchannels(), w.getframerate()
    if channels > 1:
        data = data.reshape(-1, channels).mean(axis=1)
    return data / 32768.0, rate


def write_wav(path, samples, rate=48_000):
    """Writes floats in [-1, 1) as a mono 16-bit PCM WAV file."""
    pcm = np.clip(np.round(np.asarray(samples) * 32768.0), -32768, 32767).astype("<i2")
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(rate)
        w.writeframes(pcm.tobytes())


def read_time(path):
    """sound_recorder's time file: key=value lines, numbers as floats."""
    values = {}
    with open(path, encoding="ascii") as f:
        for line in f:
            key, _, value = line.strip().partition("=")
            if key:
                values[key] = float(value)
    for key in ("first_sample_us", "us_per_sample"):
        if key not in values:
            raise ValueError(f"{path}: no {key}")
    return values


def template(paths, rate, cache=None):
    """The samples of WAV files played back to back; each must be at the recording's rate."""
    cache = {} if cache is None else cache
    parts = []
    for path in paths:
        if path not in cache:
            samples, r = read_wav(path)
            if r != rate:
                raise ValueError(f"{path}: {r} Hz, the recording is at {rate} Hz")
            cache[path] = samples
        parts.append(cache[path])
    return np.concatenate(parts) if parts else np.zeros(0)


def _correlate(segment, x):
    """Normalized cross-correlation of x at every start within segment (len(segment) − len(x) + 1
    of them), and x's least-squares gain at each."""
    n, m = len(segment), len(x)
    x0 = x - x.mean()
    size = 1 << (n + m - 1).bit_length()
    # Σ segment[k + i]·x0[i]: x0's mean is 0, so the segment's own mean drops out.
    num = np.fft.irfft(np.fft.rfft(segment, size) * np.conj(np.fft.rfft(x0, size)), size)[: n - m + 1]
    c1 = np.concatenate(([0.0], np.cumsum(segment)))
    c2 = np.concatenate(([0.0], np.cumsum(segment * segment)))
    local_sum = c1[m:] - c1[:-m]
    local_energy = np.maximum(c2[m:] - c2[:-m] - local_sum * local_sum / m, 0.0)
    x_energy = float(x0 @ x0)
    denominator = np.sqrt(local_energy * x_energy)
    # Digital silence correlates with nothing.
    ncc = np.where(denominator > 1e-12 * max(x_energy, 1e-30), num / np.maximum(denominator, 1e-300), 0.0)
    return ncc, num / max(x_energy, 1e-300)


def find_onsets(recording, first_sample_us, us_per_sample, expected, window_us=DEFAULT_WINDOW_US,
                threshold=DEFAULT_THRESHOLD):
    """expected: (approximate µs, samples) pairs. Returns, in the same order, dicts with
    onset_us (None when the window lies outside the recording), correlation and matched."""
    work = np.array(recording, dtype=np.float64)
    results = [None] * len(expected)
    half = int(round(window_us / us_per_sample))
    order = sorted(range(len(expected)), key=lambda i: -float(np.sum(np.square(expected[i][1]))))
    for i in order:
        approx_us, x = expected[i]
        x = np.asarray(x, dtype=np.float64)
        m = len(x)
        centre = int(round((approx_us - first_sample_us) / us_per_sample))
        lo, hi = max(centre - half, 0), min(centre + half, len(work) - m)
        if m == 0 or hi < lo:
            results[i] = {"onset_us": None, "correlation": 0.0, "matched": False}
            continue
        ncc, gain = _correlate(work[lo : hi + m], x)
        k = int(np.argmax(ncc))
        r = float(ncc[k])
        # A parabola through the peak and its neighbours places it between samples.
        shift = 0.0
        if 0 < k < len(ncc) - 1:
            a, b, c = ncc[k - 1], ncc[k], ncc[k + 1]
            curve = a - 2 * b + c
            if curve < 0:
                shift = float(np.clip(0.5 * (a - c) / curve, -0.5, 0.5))
        start = lo + k
        work[start : start + m] -= gain[k] * x
        results[i] = {
            "onset_us": first_sample_us + (start + shift) * us_per_sample,
            "correlation": r,
            "matched": r >= threshold,
        }
    return results


def parse_time(text):
    """µs from "123456", "123456us" or "123456.5ms"."""
    if text.endswith("ms"):
        return float(text[:-2]) * 1000.0
    if text.endswith("us"):
        return float(text[:-2])
    return float(text)


def read_expected(path):
    """(approximate µs, what) pairs from an expected-sounds file."""
    sounds = []
    with open(path, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            line = line.split("#", 1)[0].strip()
            if not line:
                continue
            fields = line.split(None, 1)
            if len(fields) != 2:
                raise ValueError(f"{path}:{number}: expected '<time> <what>'")
            sounds.append((parse_time(fields[0]), fields[1].strip()))
    return sounds


def analyse(recording_path, expected, time_path=None, tick=None, window_us=DEFAULT_WINDOW_US,
            threshold=DEFAULT_THRESHOLD):
    """expected: (approximate µs, what) pairs, what as in the expected file. Returns the JSON
    report as a dict."""
    samples, rate = read_wav(recording_path)
    timing = read_time(time_path or recording_path + ".time")
    cache = {}
    templates = []
    for _, what in expected:
        if what == "tick":
            if not tick:
                raise ValueError("a tick is expected but no --tick template was given")
            templates.append(template([tick], rate, cache))
        else:
            templates.append(template(what.split("+"), rate, cache))
    found = find_onsets(samples, timing["first_sample_us"], timing["us_per_sample"],
                        [(at, x) for (at, _), x in zip(expected, templates)], window_us, threshold)
    sounds = []
    for (at, what), result in zip(expected, found):
        onset = result["onset_us"]
        sounds.append({
            "expected_us": at,
            "what": what,
            "onset_us": None if onset is None else round(onset, 1),
            "error_us": None if onset is None else round(onset - at, 1),
            "correlation": round(result["correlation"], 4),
            "matched": result["matched"],
        })
    return {"recording": recording_path, "timing": timing, "sounds": sounds}


def main(argv=None):
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("recording")
    parser.add_argument("expected")
    parser.add_argument("--time", help="the recording's time file (default: <recording>.time)")
    parser.add_argument("--tick", help="the WAV file a 'tick' is")
    parser.add_argument("--window-ms", type=float, default=DEFAULT_WINDOW_US / 1000)
    parser.add_argument("--threshold", type=float, default=DEFAULT_THRESHOLD)
    args = parser.parse_args(argv)
    report = analyse(args.recording, read_expected(args.expected), args.time, args.tick,
                     args.window_ms * 1000, args.threshold)
    json.dump(report, sys.stdout, indent=1, ensure_ascii=False)
    sys.stdout.write("\n")


if __name__ == "__main__":
    main()
