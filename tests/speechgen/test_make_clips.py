"""The 听心算 speech clips: make_clips.sh run twice, and the trimmer on made-up sound.

Run by CTest with the source tree's root as SUMFLASH_SOURCE_DIR; exits 77 (reported as
skipped) when espeak-ng is not installed.
"""
import array
import os
import shutil
import subprocess
import sys
import tempfile
import unittest
import wave

ROOT = os.environ["SUMFLASH_SOURCE_DIR"]
TOOL = os.path.join(ROOT, "tools", "speechgen")
sys.path.insert(0, TOOL)
import trim_wav  # noqa: E402

RATES = ("slow", "normal", "fast")  # slowest first
EDGE_MS = 1  # the span at each end that must be silence


def clip_names():
    with open(os.path.join(TOOL, "clips.txt"), encoding="utf-8") as f:
        return [line.split()[0] for line in f if line.strip() and not line.startswith("#")]


def resource_number(name):
    with open(os.path.join(ROOT, "res", "resource.h"), encoding="utf-8") as f:
        for line in f:
            words = line.split()
            if words[:2] == ["#define", name]:
                return int(words[2])
    raise LookupError(name)


def expected_resources():
    """speech_clips.rc's entries: clip k at rate r is WAVE IDW_FIRST_CLIP + IDW_CLIP_RATE_STEP * r + k."""
    first, step = resource_number("IDW_FIRST_CLIP"), resource_number("IDW_CLIP_RATE_STEP")
    return [[str(first + step * r + k), "WAVE", f'"{folder}/{name}.wav"']
            for r, folder in enumerate(RATES) for k, name in enumerate(clip_names())]


def resources_in(folder):
    with open(os.path.join(folder, "speech_clips.rc"), encoding="utf-8") as f:
        return [line.split() for line in f if not line.startswith("//")]


def read(path):
    with wave.open(path, "rb") as w:
        params = w.getparams()
        samples = array.array("h", w.readframes(w.getnframes()))
    if sys.byteorder == "big":
        samples.byteswap()
    return params, samples


class MadeClips(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.work = tempfile.TemporaryDirectory()
        cls.runs = []
        for run in ("first", "second"):
            out = os.path.join(cls.work.name, run)
            subprocess.run(["bash", os.path.join(TOOL, "make_clips.sh"), out], check=True,
                           stdout=subprocess.DEVNULL)
            cls.runs.append(out)
        cls.rate = 48000 if shutil.which("sox") else 22050

    @classmethod
    def tearDownClass(cls):
        cls.work.cleanup()

    def test_every_clip_at_every_rate_is_sound_between_silences(self):
        names = clip_names()
        for folder in RATES:
            made = sorted(os.listdir(os.path.join(self.runs[0], folder)))
            self.assertEqual(made, sorted(n + ".wav" for n in names), folder)
            for name in names:
                with self.subTest(folder=folder, clip=name):
                    params, samples = read(os.path.join(self.runs[0], folder, name + ".wav"))
                    self.assertEqual((params.nchannels, params.sampwidth, params.framerate), (1, 2, self.rate))
                    self.assertGreater(len(samples), self.rate // 20, "shorter than 50 ms")
                    self.assertGreater(max(map(abs, samples)), 8 * trim_wav.THRESHOLD, "no speech in it")
                    edge = self.rate * EDGE_MS // 1000
                    for end, span in (("start", samples[:edge]), ("end", samples[-edge:])):
                        self.assertLessEqual(max(map(abs, span)), trim_wav.THRESHOLD, end)

    def test_the_resource_list_numbers_every_clip_once(self):
        entries = resources_in(self.runs[0])
        self.assertEqual(entries, expected_resources())
        # The numbers the program computes, written out once: each rate's first clip.
        firsts = [entries[r * len(clip_names())][0] for r in range(len(RATES))]
        self.assertEqual(firsts, ["3000", "3100", "3200"])

    def test_a_slower_rate_says_each_clip_longer(self):
        for name in clip_names():
            lengths = [len(read(os.path.join(self.runs[0], f, name + ".wav"))[1]) for f in RATES]
            self.assertEqual(lengths, sorted(lengths, reverse=True), name)
            self.assertNotEqual(lengths[0], lengths[-1], name)

    def test_the_same_input_gives_the_same_bytes(self):
        for made in ["speech_clips.rc"] + [os.path.join(f, n + ".wav") for f in RATES for n in clip_names()]:
            with self.subTest(made):
                paths = [os.path.join(run, made) for run in self.runs]
                with open(paths[0], "rb") as a, open(paths[1], "rb") as b:
                    self.assertEqual(a.read(), b.read(), paths[0])


class Trimmer(unittest.TestCase):
    RATE = 1000  # one sample a millisecond: the margin is 5 samples

    def test_cuts_and_fades(self):
        loud = [4000] * 10
        margin = self.RATE * trim_wav.MARGIN_MS // 1000
        cases = [
            # what comes in, how many samples go out
            ("silence around", [0] * 100 + loud + [0] * 100, 10 + 2 * margin),
            ("quiet noise kept in the margin only", [300, -300] * 50 + loud + [-300, 300] * 50, 10 + 2 * margin),
            ("sound up to the ends, faded there", loud * 2, 20),
            ("quiet inside kept", [0] * 20 + loud + [0] * 50 + loud + [0] * 20, 70 + 2 * margin),
        ]
        for what, samples, length in cases:
            with self.subTest(what):
                out = trim_wav.trim(list(samples), self.RATE)
                self.assertEqual(len(out), length)
                self.assertEqual((out[0], out[-1]), (0, 0))
                self.assertLessEqual(max(map(abs, out)), 4000)
                self.assertIn(4000, out)

    def test_fades_negative_samples_toward_zero(self):
        out = trim_wav.trim([-4000] * 20, self.RATE)
        self.assertEqual(out[:5], [0, -800, -1600, -2400, -3200])
        self.assertEqual(out[-5:], [-3200, -2400, -1600, -800, 0])

    def test_refuses_silence(self):
        with self.assertRaises(ValueError):
            trim_wav.trim([0, 100, -328, 328] * 10, self.RATE)


if __name__ == "__main__":
    if not shutil.which("espeak-ng"):
        print("espeak-ng is not installed (apt-get install espeak-ng): not tested")
        sys.exit(77)
    unittest.main()
