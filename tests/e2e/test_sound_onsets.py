"""The onset finder on synthetic recordings whose onsets are known: utterances and ticks in
noise, found to a tenth of a millisecond from approximate times tens of milliseconds off, on
the recording's own clock; a tick over the start of a word found as well as the word; a
wrong utterance and a missing one flagged; and the command's JSON from files."""

import json
import os
import subprocess
import sys
import tempfile
import unittest

import numpy as np

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "bench"))
import sound_onsets  # noqa: E402

RATE = 48_000
FIRST_US = 98_765_432.1
# A recording clock 100 ppm slow of the nominal rate: the finder must use the fitted one.
US_PER_SAMPLE = 1e6 / RATE * (1 + 100e-6)
TOLERANCE_US = 100


def syllable(seed, f0_start, f0_end, ms):
    """A voiced syllable: harmonics of a gliding pitch under formant-like weights, with 5 ms
    fades as the clip maker leaves them."""
    rng = np.random.default_rng(seed)
    n = RATE * ms // 1000
    t = np.arange(n) / RATE
    f0 = np.linspace(f0_start, f0_end, n)
    phase = 2 * np.pi * np.cumsum(f0) / RATE
    voice = sum(rng.uniform(0.2, 1.0) / k * np.sin(k * phase + rng.uniform(0, 2 * np.pi)) for k in range(1, 12))
    envelope = np.sin(np.pi * t / t[-1]) ** 0.5
    fade = RATE * 5 // 1000
    envelope[:fade] *= np.linspace(0, 1, fade)
    envelope[-fade:] *= np.linspace(1, 0, fade)
    return 0.3 * voice * envelope / np.max(np.abs(voice))


def tick():
    n = RATE * 8 // 1000
    t = np.arange(n) / RATE
    window = 0.5 - 0.5 * np.cos(2 * np.pi * (np.arange(n) + 0.5) / n)
    return 0.5 * window * np.sin(2 * np.pi * (800 * t + 7200 * t * t / (2 * t[-1])))


CLIPS = {
    "a": syllable(1, 180, 230, 260),
    "b": syllable(2, 260, 190, 300),
    "c": syllable(3, 210, 210, 240),
    "tick": tick(),
}


def us_at(sample):
    return FIRST_US + sample * US_PER_SAMPLE


class Scene:
    """A recording of the given length with sounds placed at sample indices, in noise."""

    def __init__(self, seconds, noise=0.003, seed=7):
        self.samples = np.random.default_rng(seed).normal(0, noise, RATE * seconds)

    def place(self, sample, names, gain=1.0):
        x = gain * np.concatenate([CLIPS[n] for n in names])
        self.samples[sample : sample + len(x)] += x
        return us_at(sample)


# (played at sample, what was played, what is expected, ms the approximate time is off,
# matched, gain)
CASES = [
    (12_000, "a+b", "a+b", 40, True, 1.0),
    (40_000, "c", "c", -60, True, 1.0),
    (62_000, "tick", "tick", 25, True, 1.0),
    # The word first, loudest; taken out, the soft ticks at its start and amid it stand alone.
    (80_000, "b+a", "b+a", -30, True, 1.0),
    (80_000, "tick", "tick", 55, True, 0.5),
    (86_000, "tick", "tick", -20, True, 0.15),
    (115_000, "a+b", "a+c", 10, False, 1.0),  # another word than expected
    (150_000, None, "c", 0, False, 1.0),  # nothing played
]


class FindOnsets(unittest.TestCase):
    def scene(self):
        scene = Scene(4)
        truth = [scene.place(at, played.split("+"), gain) if played else us_at(at)
                 for at, played, *_, gain in CASES]
        expected = [(true_us + off_ms * 1000, np.concatenate([CLIPS[n] for n in what.split("+")]))
                    for true_us, (_, _, what, off_ms, _, _) in zip(truth, CASES)]
        return scene, truth, expected

    def test_onsets_within_a_tenth_of_a_millisecond_and_wrong_ones_flagged(self):
        scene, truth, expected = self.scene()
        found = sound_onsets.find_onsets(scene.samples, FIRST_US, US_PER_SAMPLE, expected)
        for (at, played, what, _, matched, _), true_us, result in zip(CASES, truth, found):
            with self.subTest(at=at, played=played, expected=what):
                self.assertEqual(result["matched"], matched, result)
                if matched:
                    self.assertGreater(result["correlation"], 0.95)
                    self.assertLess(abs(result["onset_us"] - true_us), TOLERANCE_US)
                else:
                    self.assertLess(result["correlation"], sound_onsets.DEFAULT_THRESHOLD)

    def test_between_samples(self):
        # Played half a sample late, band-limited: found between the two samples.
        scene = Scene(1)
        x = np.concatenate([CLIPS["a"], CLIPS["b"]])
        spectrum = np.fft.rfft(np.concatenate([x, np.zeros(64)]))
        frequencies = np.fft.rfftfreq(len(x) + 64)
        shifted = np.fft.irfft(spectrum * np.exp(-2j * np.pi * frequencies * 0.5), len(x) + 64)
        scene.samples[10_000 : 10_000 + len(shifted)] += shifted
        [result] = sound_onsets.find_onsets(scene.samples, FIRST_US, US_PER_SAMPLE, [(us_at(10_000), x)])
        self.assertTrue(result["matched"])
        self.assertAlmostEqual(result["onset_us"], us_at(10_000.5), delta=US_PER_SAMPLE / 4)

    def test_window_outside_the_recording(self):
        scene = Scene(1)
        [result] = sound_onsets.find_onsets(scene.samples, FIRST_US, US_PER_SAMPLE,
                                            [(us_at(5 * RATE), CLIPS["a"])])
        self.assertIsNone(result["onset_us"])
        self.assertFalse(result["matched"])


class Command(unittest.TestCase):
    def test_json_from_files(self):
        folder = tempfile.TemporaryDirectory()
        self.addCleanup(folder.cleanup)
        path = lambda name: os.path.join(folder.name, name)  # noqa: E731
        for name, x in CLIPS.items():
            sound_onsets.write_wav(path(name + ".wav"), x)
        scene = Scene(2)
        word_us = scene.place(20_000, ["a", "b"])
        tick_us = scene.place(60_000, ["tick"])
        wrong_us = scene.place(75_000, ["c"])
        sound_onsets.write_wav(path("recording.wav"), scene.samples)
        with open(path("recording.wav.time"), "w", encoding="ascii") as f:
            f.write(f"first_sample_us={FIRST_US}\nus_per_sample={US_PER_SAMPLE:.9f}\njitter_rms_us=3.0\n")
        with open(path("expected.txt"), "w", encoding="utf-8") as f:
            f.write("# time what\n")
            f.write(f"{word_us + 20_000:.0f} {path('a.wav')}+{path('b.wav')}\n")
            f.write(f"{(tick_us - 30_000) / 1000:.3f}ms tick\n")
            f.write(f"{wrong_us:.0f}us {path('b.wav')}\n")
        script = os.path.join(os.path.dirname(sound_onsets.__file__), "sound_onsets.py")
        run = subprocess.run([sys.executable, "-B", script, path("recording.wav"), path("expected.txt"),
                              "--tick", path("tick.wav")], capture_output=True, text=True, check=True)
        report = json.loads(run.stdout)
        self.assertEqual(report["timing"]["jitter_rms_us"], 3.0)
        sounds = report["sounds"]
        self.assertEqual([s["matched"] for s in sounds], [True, True, False])
        self.assertEqual(sounds[1]["what"], "tick")
        for s, true_us in zip(sounds[:2], (word_us, tick_us)):
            self.assertLess(abs(s["onset_us"] - true_us), TOLERANCE_US)
            self.assertAlmostEqual(s["error_us"], s["onset_us"] - s["expected_us"], delta=0.2)


if __name__ == "__main__":
    unittest.main()
