#!/usr/bin/python3
"""Trims the silence at both ends of a 16-bit mono WAV and fades the cut ends to zero.

trim_wav.py IN OUT: a margin before the first and after the last sample louder than the
threshold is kept and faded linearly, so that a clip starts and ends on silence and clips
played one after another do not click. Integer arithmetic only: the same input gives the
same bytes on every machine.
"""
import sys
import wave

THRESHOLD = 328   # 1 % of full scale: what is quieter is espeak-ng's own silence
MARGIN_MS = 5     # kept beyond the loud part, and faded over


def trim(samples, rate):
    loud = [i for i, s in enumerate(samples) if abs(s) > THRESHOLD]
    if not loud:
        raise ValueError("no sound above the threshold")
    margin = rate * MARGIN_MS // 1000
    start = max(0, loud[0] - margin)
    end = min(len(samples), loud[-1] + 1 + margin)
    out = samples[start:end]
    fade = min(margin, len(out) // 2)
    for i in range(fade):
        # i/fade of the sample, rounded toward zero: the first and the last sample are 0
        out[i] = scaled(out[i], i, fade)
        out[-1 - i] = scaled(out[-1 - i], i, fade)
    return out


def scaled(sample, num, den):
    magnitude = abs(sample) * num // den
    return magnitude if sample >= 0 else -magnitude


def main(source, target):
    with wave.open(source, "rb") as w:
        if w.getnchannels() != 1 or w.getsampwidth() != 2:
            raise SystemExit(f"{source}: not 16-bit mono")
        rate = w.getframerate()
        raw = w.readframes(w.getnframes())
    samples = [int.from_bytes(raw[i:i + 2], "little", signed=True) for i in range(0, len(raw), 2)]
    out = trim(samples, rate)
    with wave.open(target, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(rate)
        w.writeframes(b"".join(s.to_bytes(2, "little", signed=True) for s in out))


if __name__ == "__main__":
    if len(sys.argv) != 3:
        raise SystemExit("usage: trim_wav.py IN OUT")
    main(sys.argv[1], sys.argv[2])
