#!/usr/bin/python3
"""Checks of what a window shows, from its grab (a PNG of its client area) and its places: a
file whose first line is "client W H" and then one line "NAME L T R B" per visible control, in
client pixels, right and bottom exclusive. A group box's line ends in "frame=N": it draws a frame
N pixels wide (its title within) and holds controls, which lie wholly inside that frame; the
ground shows within it. Shared by the Linux and the Windows screen tests.

  screen_check.py places <places.txt>
      no two controls overlap, and each lies inside the client area
  screen_check.py ink <grab.png> <ground.png> <places.txt> [--tolerance N]
      outside every control the grab is the window's ground: a text's ink stays in its control
  screen_check.py same <a.png> <b.png> <places.txt> [--tolerance N] [--caret L,T,R,B[,W]]
      a and b agree inside every control: a grab and one after a full repaint, so a control
      whose text changed shows its current text only
  screen_check.py compare <grab.png> <reference.png> <diff.png> [--mask L,T,R,B]...
                  [--tolerance N] [--max-pixels K] [--caret L,T,R,B[,W]]
      the grab matches its reference, but for the masked rectangles; on a mismatch diff.png
      shows the differing pixels in red over a faded grab
  screen_check.py ground <ground.png> <grab.png> <places.txt> [<grab.png> <places.txt>]...
      the ground of a window from grabs of its states at one size: each pixel the value it
      has most often where no control covers it (a flat ground: its most common colour)

A tolerance is the largest difference allowed in any one colour channel (0-255). --caret names
the focused field, whose blinking text cursor may be on in one picture and off in the other:
differences inside it that lie within W adjacent columns (2 unless given) are the cursor's.
Exit status: 0 when the check holds, 1 with a message on standard error naming every fault
(ink: the first stray pixel), 2 on bad usage.
"""

import argparse
import collections
import os
import re
import sys

try:
    from PIL import Image, ImageChops, ImageDraw
except ImportError:
    # A python3 of its own (pyenv, a virtual environment) lacks Debian's python3-pil.
    if os.path.realpath(sys.executable) != os.path.realpath("/usr/bin/python3") and os.access(
        "/usr/bin/python3", os.X_OK
    ):
        os.execv("/usr/bin/python3", ["/usr/bin/python3", "-B", *sys.argv])
    sys.exit("screen_check.py needs PIL: apt-get install python3-pil")


class Fault(Exception):
    """A check that does not hold; its message says where."""


class Places:
    def __init__(self, width, height, controls, frames=None):
        self.width = width
        self.height = height
        self.controls = controls  # [(name, (left, top, right, bottom))], in the file's order
        self.frames = frames or {}  # name: the frame's width, for group boxes

    def interior(self, name, rect):
        """Inside a group box's frame; None for other controls."""
        if name not in self.frames:
            return None
        band = self.frames[name]
        return (rect[0] + band, rect[1] + band, rect[2] - band, rect[3] - band)

    @classmethod
    def read(cls, path):
        size = None
        controls = []
        frames = {}
        with open(path, encoding="utf-8") as lines:
            for number, line in enumerate(lines, 1):
                words = line.split()
                if not words or words[0].startswith("#"):
                    continue
                where = f"{path}:{number}"
                if size is None:
                    if len(words) != 3 or words[0] != "client":
                        raise ValueError(f"{where}: expected 'client W H', got '{line.strip()}'")
                    size = (int(words[1]), int(words[2]))
                    continue
                frame = len(words) == 6 and re.fullmatch(r"frame=(\d+)", words[5])
                if len(words) != 5 and not frame:
                    raise ValueError(f"{where}: expected 'NAME L T R B [frame=N]', got '{line.strip()}'")
                controls.append((words[0], tuple(int(w) for w in words[1:5])))
                if frame:
                    frames[words[0]] = int(frame.group(1))
        if size is None:
            raise ValueError(f"{path}: no 'client W H' line")
        return cls(size[0], size[1], controls, frames)

    def covered(self):
        """A mask of the client area: 255 inside some control, 0 outside them all."""
        mask = Image.new("L", (self.width, self.height), 0)
        draw = ImageDraw.Draw(mask)
        for name, rect in self.controls:
            if not empty(rect):
                draw.rectangle((rect[0], rect[1], rect[2] - 1, rect[3] - 1), fill=255)
        for name, rect in self.controls:
            inside = self.interior(name, rect)
            if inside and not empty(inside):
                draw.rectangle((inside[0], inside[1], inside[2] - 1, inside[3] - 1), fill=0)
        # A control inside a group box covers its own place again.
        for name, rect in self.controls:
            if name not in self.frames and not empty(rect):
                draw.rectangle((rect[0], rect[1], rect[2] - 1, rect[3] - 1), fill=255)
        return mask


def empty(rect):
    return rect[2] <= rect[0] or rect[3] <= rect[1]


def within(rect, outer):
    return outer[0] <= rect[0] and outer[1] <= rect[1] and rect[2] <= outer[2] and rect[3] <= outer[3]


def show(rect):
    return "({}, {})-({}, {})".format(*rect)


def check_places(places):
    faults = []
    client = (0, 0, places.width, places.height)
    for name, rect in places.controls:
        if rect[2] < rect[0] or rect[3] < rect[1]:
            faults.append(f"{name} {show(rect)} has a negative size")
        elif rect[0] < 0 or rect[1] < 0 or rect[2] > places.width or rect[3] > places.height:
            faults.append(f"{name} {show(rect)} leaves the client area {show(client)}")
    shown = [(n, r) for n, r in places.controls if not empty(r)]
    for i, (name, rect) in enumerate(shown):
        for other, orect in shown[i + 1 :]:
            common = (max(rect[0], orect[0]), max(rect[1], orect[1]), min(rect[2], orect[2]), min(rect[3], orect[3]))
            if empty(common):
                continue
            for holder, hrect, held, drect in ((name, rect, other, orect), (other, orect, name, rect)):
                inside = places.interior(holder, hrect)
                if inside and within(drect, inside):
                    break
            else:
                faults.append(f"{name} {show(rect)} and {other} {show(orect)} overlap in {show(common)}")
    if faults:
        raise Fault("\n  ".join(faults))


def load(path, places=None):
    image = Image.open(path).convert("RGB")
    if places is not None and image.size != (places.width, places.height):
        raise Fault(f"{path} is {image.size[0]}x{image.size[1]}, the client area {places.width}x{places.height}")
    return image


def differing(a, b, tolerance):
    """A mask: 255 where a and b differ by more than the tolerance in some channel."""
    r, g, b_ = ImageChops.difference(a, b).split()
    most = ImageChops.lighter(ImageChops.lighter(r, g), b_)
    return most.point(lambda v: 255 if v > tolerance else 0)


def first_set(mask):
    """The first set pixel of a mask in reading order, and how many there are; (None, 0) if none."""
    box = mask.getbbox()
    if box is None:
        return None, 0
    row = mask.crop((box[0], box[1], box[2], box[1] + 1))
    x = next(i for i, v in enumerate(row.getdata()) if v)
    return (box[0] + x, box[1]), mask.histogram()[255]


def distance(point, rect):
    dx = max(rect[0] - point[0], 0, point[0] - (rect[2] - 1))
    dy = max(rect[1] - point[1], 0, point[1] - (rect[3] - 1))
    return (dx * dx + dy * dy) ** 0.5


def pixel(image, point):
    return "#{:02x}{:02x}{:02x}".format(*image.getpixel(point))


def check_ink(grab, ground, places, tolerance):
    stray = differing(grab, ground, tolerance)
    stray.paste(0, mask=places.covered())
    point, count = first_set(stray)
    if point is None:
        return
    def away(control):
        # From inside a group box its frame is as far as the nearest edge of the inside.
        inside = places.interior(*control)
        if inside and within((point[0], point[1], point[0] + 1, point[1] + 1), inside):
            return min(point[0] - inside[0], point[1] - inside[1], inside[2] - point[0], inside[3] - point[1]) + 1
        return distance(point, control[1])

    near = "no control"
    if places.controls:
        name, rect = min(places.controls, key=away)
        near = f"the nearest control is {name} {show(rect)}, {away((name, rect)):.0f} px away"
    raise Fault(
        f"ink outside every control at ({point[0]}, {point[1]}): {pixel(grab, point)} where the ground "
        f"is {pixel(ground, point)} ({count} such pixels); {near}"
    )


def forgive_caret(changed, caret):
    """Clears the differences inside the focused field when they are a text cursor's: all
    within a few adjacent columns."""
    if caret is None:
        return
    rect, width = caret[:4], caret[4]
    box = changed.crop(rect).getbbox()
    if box is not None and box[2] - box[0] <= width:
        changed.paste(0, rect)


def check_same(a, b, places, tolerance, caret=None):
    changed = differing(a, b, tolerance)
    forgive_caret(changed, caret)
    faults = []
    for name, rect in places.controls:
        if empty(rect):
            continue
        region = changed.crop(rect)
        inside = places.interior(name, rect)
        if inside and not empty(inside):
            # A group box is its frame: what it holds is checked as their own.
            region.paste(0, (inside[0] - rect[0], inside[1] - rect[1], inside[2] - rect[0], inside[3] - rect[1]))
        point, count = first_set(region)
        if point is not None:
            at = (rect[0] + point[0], rect[1] + point[1])
            faults.append(
                f"{name} {show(rect)} differs after a full repaint: {count} pixels, the first at "
                f"({at[0]}, {at[1]}): {pixel(a, at)} before, {pixel(b, at)} after"
            )
    if faults:
        raise Fault("\n  ".join(faults))


def diff_picture(grab, changed, masks):
    """The grab faded to white, masked rectangles in grey, the differing pixels in red."""
    picture = Image.blend(grab, Image.new("RGB", grab.size, "white"), 0.7)
    draw = ImageDraw.Draw(picture)
    for rect in masks:
        if not empty(rect):
            draw.rectangle((rect[0], rect[1], rect[2] - 1, rect[3] - 1), fill=(200, 200, 200))
    picture.paste((255, 0, 0), mask=changed)
    return picture


def check_compare(grab_path, reference_path, diff_path, masks, tolerance, max_pixels, caret=None):
    grab = load(grab_path)
    reference = load(reference_path)
    if grab.size != reference.size:
        # Where they overlap, the pixels still tell what moved.
        common = (min(grab.width, reference.width), min(grab.height, reference.height))
        changed = differing(grab.crop((0, 0, *common)), reference.crop((0, 0, *common)), tolerance)
        whole = Image.new("L", grab.size, 255)
        whole.paste(changed, (0, 0))
        write(diff_path, diff_picture(grab, whole, masks))
        raise Fault(
            f"{grab_path} is {grab.width}x{grab.height}, its reference {reference_path} "
            f"{reference.width}x{reference.height}; diff in {diff_path}"
        )
    changed = differing(grab, reference, tolerance)
    for rect in masks:
        if not empty(rect):
            changed.paste(0, (rect[0], rect[1], rect[2], rect[3]))
    forgive_caret(changed, caret)
    point, count = first_set(changed)
    if count > max_pixels:
        write(diff_path, diff_picture(grab, changed, masks))
        raise Fault(
            f"{grab_path} differs from {reference_path} in {count} pixels (at most {max_pixels} "
            f"allowed, tolerance {tolerance}), the first at ({point[0]}, {point[1]}): "
            f"{pixel(grab, point)} for {pixel(reference, point)}; diff in {diff_path}"
        )


def write(path, image):
    folder = os.path.dirname(path)
    if folder:
        os.makedirs(folder, exist_ok=True)
    image.save(path)


def make_ground(out_path, pairs):
    loaded = []
    for grab_path, places_path in pairs:
        places = Places.read(places_path)
        loaded.append((load(grab_path, places), places.covered()))
    size = loaded[0][0].size
    for grab, _ in loaded:
        if grab.size != size:
            raise Fault(f"the grabs differ in size: {size} and {grab.size}; a ground is of one size")
    if len(loaded) == 1:
        # One state alone tells a flat ground only: its most common colour outside the controls.
        grab, covered = loaded[0]
        counts = collections.Counter(
            colour for colour, cover in zip(grab.getdata(), covered.getdata()) if not cover
        )
        colour = counts.most_common(1)[0][0] if counts else (0, 0, 0)
        write(out_path, Image.new("RGB", size, colour))
        return
    grounds = [list(grab.getdata()) for grab, _ in loaded]
    covers = [list(covered.getdata()) for _, covered in loaded]
    out = []
    for i in range(size[0] * size[1]):
        counts = collections.Counter(g[i] for g, c in zip(grounds, covers) if not c[i])
        out.append(counts.most_common(1)[0][0] if counts else grounds[0][i])
    picture = Image.new("RGB", size)
    picture.putdata(out)
    write(out_path, picture)


def rectangle(text):
    try:
        rect = tuple(int(v) for v in text.split(","))
    except ValueError:
        rect = ()
    if len(rect) != 4:
        raise argparse.ArgumentTypeError(f"'{text}' is not L,T,R,B")
    return rect


def caret_field(text):
    try:
        values = tuple(int(v) for v in text.split(","))
    except ValueError:
        values = ()
    if len(values) not in (4, 5):
        raise argparse.ArgumentTypeError(f"'{text}' is not L,T,R,B[,W]")
    return values if len(values) == 5 else values + (2,)


def main(argv):
    parser = argparse.ArgumentParser(prog="screen_check.py", description=__doc__.split("\n\n")[0])
    commands = parser.add_subparsers(dest="command", required=True)
    p = commands.add_parser("places")
    p.add_argument("places")
    p = commands.add_parser("ink")
    p.add_argument("grab")
    p.add_argument("ground")
    p.add_argument("places")
    p.add_argument("--tolerance", type=int, default=0)
    p = commands.add_parser("same")
    p.add_argument("a")
    p.add_argument("b")
    p.add_argument("places")
    p.add_argument("--tolerance", type=int, default=0)
    p.add_argument("--caret", type=caret_field)
    p = commands.add_parser("compare")
    p.add_argument("grab")
    p.add_argument("reference")
    p.add_argument("diff")
    p.add_argument("--mask", type=rectangle, action="append", default=[])
    p.add_argument("--tolerance", type=int, default=0)
    p.add_argument("--max-pixels", type=int, default=0)
    p.add_argument("--caret", type=caret_field)
    p = commands.add_parser("ground")
    p.add_argument("out")
    p.add_argument("pairs", nargs="+", metavar="grab places")
    args = parser.parse_args(argv)

    try:
        if args.command == "places":
            check_places(Places.read(args.places))
        elif args.command == "ink":
            places = Places.read(args.places)
            check_ink(load(args.grab, places), load(args.ground, places), places, args.tolerance)
        elif args.command == "same":
            places = Places.read(args.places)
            check_same(load(args.a, places), load(args.b, places), places, args.tolerance, args.caret)
        elif args.command == "compare":
            check_compare(args.grab, args.reference, args.diff, args.mask, args.tolerance, args.max_pixels,
                          args.caret)
        elif args.command == "ground":
            if len(args.pairs) % 2:
                parser.error("ground takes pairs of a grab and its places")
            make_ground(args.out, list(zip(args.pairs[::2], args.pairs[1::2])))
    except Fault as fault:
        print(f"screen_check {args.command}: {fault}", file=sys.stderr)
        return 1
    except (OSError, ValueError) as error:
        print(f"screen_check {args.command}: {error}", file=sys.stderr)
        return 2
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
