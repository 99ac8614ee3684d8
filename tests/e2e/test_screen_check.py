"""The picture checker's rules on tiny synthetic pictures: overlapping controls and ones
outside the client area are named, a group box holds what lies inside its frame, stray ink is
found with its nearest control, a repaint that changes a control is named, and a reference
comparison passes within its tolerance and mask, writing a diff picture only on a mismatch."""

import contextlib
import io
import os
import tempfile
import unittest

from PIL import Image

import screen_check

GROUND = (236, 236, 236)
INK = (0, 0, 0)


class ScreenCheck(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.TemporaryDirectory()
        self.addCleanup(self.folder.cleanup)

    def path(self, name):
        return os.path.join(self.folder.name, name)

    def places(self, text):
        with open(self.path("places.txt"), "w", encoding="utf-8") as out:
            out.write(text)
        return self.path("places.txt")

    def picture(self, name, dots=(), size=(20, 10)):
        image = Image.new("RGB", size, GROUND)
        for point, colour in dots:
            image.putpixel(point, colour)
        image.save(self.path(name))
        return self.path(name)

    def run_check(self, *args):
        """Exit status and message of one command line."""
        err = io.StringIO()
        with contextlib.redirect_stderr(err):
            status = screen_check.main([str(a) for a in args])
        return status, err.getvalue()

    def test_places(self):
        cases = [
            # (places, fault named, or None when they hold)
            ("client 20 10\nA 0 0 10 10\nB 10 0 20 10\n", None),
            ("client 20 10\nA 0 0 11 10\nB 10 0 20 10\n", "A (0, 0)-(11, 10) and B (10, 0)-(20, 10) overlap"),
            ("client 20 10\nA 0 0 10 11\n", "A (0, 0)-(10, 11) leaves the client area"),
            ("client 20 10\nA -1 0 10 10\n", "leaves the client area"),
            ("client 40 40\nFRAME 0 0 40 40 frame=4\nA 10 10 20 20\n", None),
            ("client 40 40\nFRAME 0 0 40 40 frame=4\nA 2 10 20 20\n", "FRAME (0, 0)-(40, 40) and A (2, 10)-(20, 20) overlap"),
            ("client 40 40\nA 10 10 20 20\nFRAME 0 0 40 40 frame=4\n", None),
        ]
        for text, fault in cases:
            with self.subTest(places=text):
                status, message = self.run_check("places", self.places(text))
                self.assertEqual(status, 1 if fault else 0, message)
                if fault:
                    self.assertIn(fault, message)

    def test_ink_outside_the_controls_is_stray(self):
        ground = self.picture("ground.png")
        places = self.places("client 20 10\nLEFT 0 0 8 10\nRIGHT 12 0 20 10\n")
        cases = [
            # (dots, tolerance, fault named, or None)
            ([((3, 3), INK), ((14, 5), INK)], 0, None),
            ([((9, 5), INK)], 0, "ink outside every control at (9, 5): #000000 where the ground is #ececec "
                                 "(1 such pixels); the nearest control is LEFT (0, 0)-(8, 10), 2 px away"),
            ([((11, 0), INK), ((9, 5), INK)], 0, "at (11, 0)"),
            ([((10, 5), (230, 230, 230))], 8, None),
            ([((10, 5), (220, 220, 220))], 8, "RIGHT"),
        ]
        for dots, tolerance, fault in cases:
            with self.subTest(dots=dots, tolerance=tolerance):
                grab = self.picture("grab.png", dots)
                status, message = self.run_check("ink", grab, ground, places, "--tolerance", tolerance)
                self.assertEqual(status, 1 if fault else 0, message)
                if fault:
                    self.assertIn(fault, message)

    def test_ink_inside_a_group_box_is_the_grounds(self):
        ground = self.picture("ground.png", size=(40, 40))
        places = self.places("client 40 40\nFRAME 0 0 40 40 frame=4\nA 10 10 20 20\n")
        for dot, fault in [((2, 20), None), ((15, 15), None), ((22, 22), "the nearest control is A")]:
            with self.subTest(dot=dot):
                grab = self.picture("grab.png", [(dot, INK)], size=(40, 40))
                status, message = self.run_check("ink", grab, ground, places)
                self.assertEqual(status, 1 if fault else 0, message)
                if fault:
                    self.assertIn(fault, message)

    def test_same_names_the_control_a_repaint_changed(self):
        places = self.places("client 20 10\nLEFT 0 0 8 10\nRIGHT 12 0 20 10\n")
        before = self.picture("before.png", [((3, 3), INK), ((14, 4), INK)])
        cases = [
            ([((3, 3), INK), ((14, 4), INK)], [], None),
            ([((3, 3), INK), ((14, 4), INK), ((9, 9), INK)], [], None),  # the ground is the ink check's
            ([((3, 3), INK)], [], "RIGHT (12, 0)-(20, 10) differs after a full repaint: 1 pixels, the first at (14, 4)"),
            # A text cursor blinking in the focused field: one column, not a change of its text.
            ([((3, 3), INK), ((14, 4), INK), ((17, 2), INK), ((17, 3), INK)], ["--caret", "12,0,20,10"], None),
            ([((3, 3), INK), ((14, 4), INK), ((17, 2), INK), ((19, 3), INK)], ["--caret", "12,0,20,10"], "RIGHT"),
        ]
        for dots, options, fault in cases:
            with self.subTest(dots=dots, options=options):
                after = self.picture("after.png", dots)
                status, message = self.run_check("same", before, after, places, *options)
                self.assertEqual(status, 1 if fault else 0, message)
                if fault:
                    self.assertIn(fault, message)

    def test_compare_with_the_reference(self):
        reference = self.picture("reference.png")
        near, far = (226, 236, 236), (200, 236, 236)
        cases = [
            # (dots, options, fault named, or None)
            ([((5, 5), near)], ["--tolerance", 10], None),
            ([((5, 5), far)], ["--tolerance", 10], "differs from"),
            ([((5, 5), far)], ["--tolerance", 10, "--mask", "4,4,6,6"], None),
            ([((5, 5), far), ((6, 5), far)], ["--max-pixels", 2], None),
            ([((5, 5), far), ((6, 5), far), ((7, 5), far)], ["--max-pixels", 2], "in 3 pixels (at most 2 allowed"),
            ([], [], None),
        ]
        for dots, options, fault in cases:
            with self.subTest(dots=dots, options=options):
                grab = self.picture("grab.png", dots)
                diff = self.path("diffs/grab.diff.png")
                status, message = self.run_check("compare", grab, reference, diff, *options)
                self.assertEqual(status, 1 if fault else 0, message)
                self.assertEqual(os.path.exists(diff), bool(fault))
                if fault:
                    self.assertIn(fault, message)
                    with Image.open(diff) as picture:
                        self.assertEqual(picture.getpixel((5, 5))[:3], (255, 0, 0))
                        self.assertNotEqual(picture.getpixel((0, 0))[:3], (255, 0, 0))
                    os.remove(diff)

    def test_compare_names_a_change_of_size(self):
        status, message = self.run_check("compare", self.picture("grab.png", size=(21, 10)),
                                         self.picture("reference.png"), self.path("diff.png"))
        self.assertEqual(status, 1)
        self.assertIn("is 21x10, its reference", message)
        self.assertTrue(os.path.exists(self.path("diff.png")))

    def test_ground_is_each_pixels_most_common_value_outside_the_controls(self):
        places = self.places("client 20 10\nA 0 0 8 10\n")
        # The stray dot of one state is not the ground; under A the states' own value counts.
        grabs = [self.picture("s1.png", [((10, 5), INK), ((2, 2), INK)]), self.picture("s2.png"),
                 self.picture("s3.png")]
        status, message = self.run_check("ground", self.path("ground.png"), *[a for g in grabs for a in (g, places)])
        self.assertEqual(status, 0, message)
        with Image.open(self.path("ground.png")) as ground:
            self.assertEqual(ground.getpixel((10, 5)), GROUND)
        status, message = self.run_check("ink", grabs[0], self.path("ground.png"), places)
        self.assertIn("at (10, 5)", message)


if __name__ == "__main__":
    unittest.main()
