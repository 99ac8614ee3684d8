"""take_voice.sh: a recorded voice in place of espeak-ng's, from a folder of clips.

The voices here are make_clips.sh's own clips, turned by sox into another format (44.1 kHz
or 22.05 kHz, stereo), so the test needs no recordings. Run by CTest with the source tree's
root as SUMFLASH_SOURCE_DIR; exits 77 (reported as skipped) without espeak-ng or sox.
"""
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

from test_make_clips import RATES, TOOL, clip_names, expected_resources, read, resources_in


def take_voice(source, out):
    return subprocess.run(["bash", os.path.join(TOOL, "take_voice.sh"), source, out],
                          capture_output=True, text=True)


def recorded(clip, path, rate):
    """path as a recording of clip: at `rate` Hz, in stereo, with a fifth of a second of
    silence at each end."""
    os.makedirs(os.path.dirname(path), exist_ok=True)
    subprocess.run(["sox", clip, "-r", str(rate), "-c", "2", "-b", "16", path, "pad", "0.2", "0.2"], check=True)


class TakeVoice(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.work = tempfile.TemporaryDirectory()
        cls.made = os.path.join(cls.work.name, "made")
        subprocess.run(["bash", os.path.join(TOOL, "make_clips.sh"), cls.made], check=True,
                       stdout=subprocess.DEVNULL)

    @classmethod
    def tearDownClass(cls):
        cls.work.cleanup()

    def voice(self, layout):
        """A voice folder: "rates" has a folder a rate, "flat" one <name>.wav a clip (the
        normal rate's) for all three."""
        folder = tempfile.mkdtemp(dir=self.work.name)
        for name in clip_names():
            if layout == "flat":
                recorded(os.path.join(self.made, "normal", name + ".wav"), os.path.join(folder, name + ".wav"), 22050)
            else:
                for rate in RATES:
                    recorded(os.path.join(self.made, rate, name + ".wav"),
                             os.path.join(folder, rate, name + ".wav"), 44100)
        return folder

    def test_takes_a_folder_of_either_layout_as_the_program_plays_it(self):
        for layout in ("rates", "flat"):
            with self.subTest(layout):
                out = os.path.join(self.work.name, layout + "_taken")
                result = take_voice(self.voice(layout), out)
                self.assertEqual(result.returncode, 0, result.stderr)
                self.assertEqual(resources_in(out), expected_resources())
                for rate in RATES:
                    self.assertEqual(sorted(os.listdir(os.path.join(out, rate))),
                                     sorted(n + ".wav" for n in clip_names()), rate)
                    for name in clip_names():
                        params, samples = read(os.path.join(out, rate, name + ".wav"))
                        self.assertEqual((params.nchannels, params.sampwidth, params.framerate), (1, 2, 48000))
                        # Trimmed: the padding gone, within the resamplers' spread (10 ms) of the
                        # clip it was made from, and silent at its first and last sample.
                        made = read(os.path.join(self.made, "normal" if layout == "flat" else rate, name + ".wav"))[1]
                        self.assertAlmostEqual(len(samples), len(made), delta=480, msg=f"{rate}/{name}")
                        self.assertEqual((samples[0], samples[-1]), (0, 0), f"{rate}/{name}")
                lengths = {len(read(os.path.join(out, r, "dengyu.wav"))[1]) for r in RATES}
                self.assertEqual(len(lengths), 1 if layout == "flat" else 3, "one file serves every rate")

    def test_refuses_a_folder_with_clips_missing_and_names_each(self):
        voice = self.voice("rates")
        missing = clip_names()[1]
        os.remove(os.path.join(voice, "fast", missing + ".wav"))  # one rate lacks it
        for rate in RATES:
            os.remove(os.path.join(voice, rate, "dengyu.wav"))    # every rate lacks it
        out = os.path.join(self.work.name, "refused")
        result = take_voice(voice, out)
        self.assertNotEqual(result.returncode, 0)
        self.assertIn(f"fast/{missing}.wav", result.stderr)
        self.assertNotIn(f"slow/{missing}.wav", result.stderr)
        self.assertIn("dengyu.wav (or slow/dengyu.wav normal/dengyu.wav fast/dengyu.wav)", result.stderr)
        self.assertIn("lacks 2 of the clips", result.stderr)
        self.assertFalse(os.path.exists(out), "nothing written from a voice that cannot be taken")


if __name__ == "__main__":
    missing = [tool for tool in ("espeak-ng", "sox") if not shutil.which(tool)]
    if missing:
        print(f"{' and '.join(missing)} not installed (apt-get install espeak-ng sox): not tested")
        sys.exit(77)
    unittest.main()
