#!/usr/bin/env python3
"""Draws the program's icons, logos and control pictures into resources/images/.

Run from anywhere: python3 resources/tools/make_pictures.py. The output is deterministic, so a
re-run changes no committed file unless a drawing here changed.
"""

import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from raster import Mask  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
IMAGES = os.path.join(HERE, "..", "images")
SPARE = os.path.join(IMAGES, "spare")

WHITE, BLACK = 255, 0
ICON = 128  # side of the square icons
W = 8.0     # their stroke width


# -- shared pieces -----------------------------------------------------------------------------

def wave(m, fn, x0, x1, yc, amp, width=W, steps=48):
    m.polyline([(x0 + (x1 - x0) * i / steps, yc - amp * fn(i / steps)) for i in range(steps + 1)], width)


def sine(t):
    return math.sin(2 * math.pi * t)


def triangle(t):
    return 4 * t if t < 0.25 else (2 - 4 * t if t < 0.75 else 4 * t - 4)


def envelope(m, x0, y0, x1, y1, width=W):
    """Attack, decay, sustain and release as one line."""
    w = x1 - x0
    m.polyline([(x0, y1), (x0 + 0.22 * w, y0), (x0 + 0.42 * w, y0 + 0.45 * (y1 - y0)), (x0 + 0.72 * w, y0 + 0.45 * (y1 - y0)),
                (x1, y1)], width)


def cell(m, x0, y0, x1, y1, filled):
    if filled:
        m.box(x0, y0, x1, y1, 3)
    else:
        m.frame(x0, y0, x1, y1, 4, 3)


def knob(m, cx, cy, r, angle, width=W):
    m.ring(cx, cy, r, width)
    m.line(cx, cy, cx + 0.8 * r * math.sin(angle), cy - 0.8 * r * math.cos(angle), width)


def gear(m, cx, cy, r, teeth=8):
    for i in range(teeth):
        a = 2 * math.pi * i / teeth
        m.line(cx + r * 0.8 * math.sin(a), cy - r * 0.8 * math.cos(a), cx + r * 1.1 * math.sin(a), cy - r * 1.1 * math.cos(a), 14)
    m.disc(cx, cy, r * 0.85)
    m.disc(cx, cy, r * 0.35, erase=True)


def piano(m, x0, y0, x1, y1, keys=7, width=W):
    m.frame(x0, y0, x1, y1, width, 4)
    step = (x1 - x0) / keys
    for k in range(1, keys):
        m.line(x0 + k * step, y0, x0 + k * step, y1, width * 0.6)
    for k in (1, 2, 4, 5, 6):
        if k < keys:
            m.box(x0 + k * step - step * 0.3, y0, x0 + k * step + step * 0.3, y0 + (y1 - y0) * 0.58)


def dial_face(m, symbol):
    """The face of a live-page knob: a 300-degree scale with ticks and a symbol in the middle."""
    c = ICON / 2
    m.arc(c, c, 54, -math.radians(150), math.radians(150), 6)
    for i in range(11):
        a = -math.radians(150) + math.radians(300) * i / 10
        m.line(c + 42 * math.sin(a), c - 42 * math.cos(a), c + 48 * math.sin(a), c - 48 * math.cos(a), 4)
    symbol(m, c)


# -- the pictures, one function each -----------------------------------------------------------

def osc(m):
    wave(m, sine, 14, 114, 64, 36)


def vcf(m):
    m.polyline([(12, 52), (58, 52), (70, 42), (80, 54), (96, 100), (104, 116)], W)
    m.line(12, 112, 116, 112, 4)


def performance(m):
    for i, level in enumerate((0.3, 0.7, 0.45)):
        x = 32 + 32 * i
        m.line(x, 16, x, 112, 5)
        y = 112 - 96 * level
        m.box(x - 14, y - 8, x + 14, y + 8, 3)


def vcfeg(m):
    envelope(m, 12, 30, 116, 100)
    m.line(12, 116, 60, 116, 4)


def vcaeg(m):
    envelope(m, 12, 18, 116, 100)
    m.line(12, 116, 116, 116, 4)


def eg(m):
    envelope(m, 12, 24, 116, 104)


def joystick(m):
    m.polyline([(20, 100), (108, 100), (100, 116), (28, 116)], W, closed=True)
    m.line(64, 100, 78, 38, W)
    m.disc(80, 30, 16)


def lfo(m):
    wave(m, triangle, 12, 116, 64, 34)
    m.disc(12, 64, 7)
    m.disc(116, 64, 7)


def dial(m):
    knob(m, 64, 64, 44, math.radians(-135))


def mod(m):
    m.disc(28, 36, 14)
    m.disc(100, 92, 14)
    m.polyline([(38, 46), (64, 40), (70, 88), (88, 84)], W)


def fx(m):
    for i, h in enumerate((84, 62, 44, 30, 20)):
        x = 18 + 23 * i
        m.line(x, 64 - h / 2, x, 64 + h / 2, 12)


def sequence(m):
    on = {0, 5, 6, 10, 15, 3, 9}
    for i in range(16):
        x, y = 14 + 26 * (i % 4), 14 + 26 * (i // 4)
        cell(m, x, y, x + 22, y + 22, i in on)


def animator(m):
    levels = (0.2, 0.5, 0.8, 0.6, 0.3, 0.9)
    for i, v in enumerate(levels):
        x = 14 + 18 * i
        m.box(x, 112 - 80 * v, x + 12, 112, 2)
    m.polyline([(20 + 18 * i, 100 - 80 * v) for i, v in enumerate(levels)], 4)


def parameter(m):
    for i, v in enumerate((0.7, 0.35, 0.55)):
        y = 32 + 32 * i
        m.line(16, y, 112, y, 5)
        m.disc(16 + 96 * v, y, 10)


def setup(m):
    gear(m, 64, 64, 40)


def setupalert(m):
    gear(m, 58, 64, 36)
    m.disc(102, 26, 22, erase=True)
    m.disc(102, 26, 16)


def patch(m):
    m.frame(30, 14, 110, 98, W, 6)
    m.box(14, 30, 94, 114, 6)
    for y in (52, 72, 92):
        m.line(28, y, 80, y, 6, erase=True)


def keyb(m):
    piano(m, 10, 26, 118, 102)


def exit_(m):
    m.polyline([(70, 20), (20, 20), (20, 108), (70, 108)], W)
    m.line(44, 64, 112, 64, W)
    m.polyline([(92, 44), (112, 64), (92, 84)], W)


def tempo(m):
    m.polyline([(44, 14), (84, 14), (108, 114), (20, 114)], W, closed=True)
    m.line(64, 100, 92, 30, 6)
    m.disc(80, 60, 8)


def manager(m):
    m.polyline([(14, 28), (50, 28), (58, 38), (114, 38), (114, 104), (14, 104)], W, closed=True)
    for y in (60, 80):
        m.line(34, y, 94, y, 6)


def param(m):
    for i, a in enumerate((-100, 20, 120)):
        knob(m, 24 + 40 * i, 64, 16, math.radians(a), 6)


def block(m):
    for i in range(8):
        x, y = 12 + 27 * (i % 4), 36 + 30 * (i // 4)
        cell(m, x, y, x + 22, y + 24, i in (0, 2, 5, 7))


def anim(m):
    m.polyline([(12, 100), (36, 100), (36, 40), (64, 40), (64, 76), (92, 76), (92, 28), (116, 28)], W)


def livepads(m):
    for i in range(4):
        x, y = 16 + 52 * (i % 2), 16 + 52 * (i // 2)
        m.box(x, y, x + 44, y + 44, 8)


def play(m):
    m.polygon([(36, 20), (108, 64), (36, 108)])


def pause(m):
    m.box(30, 20, 54, 108, 4)
    m.box(74, 20, 98, 108, 4)


def up(m):
    m.line(64, 110, 64, 24, 12)
    m.polyline([(28, 58), (64, 22), (100, 58)], 12)


def down(m):
    m.line(64, 18, 64, 104, 12)
    m.polyline([(28, 70), (64, 106), (100, 70)], 12)


def noise(m):
    ys = [0.1, -0.7, 0.5, -0.2, 0.9, -0.6, 0.3, -0.9, 0.6, 0.0, -0.4, 0.8, -0.3, 0.4, -0.8, 0.2]
    m.polyline([(12 + 104 * i / (len(ys) - 1), 64 - 40 * y) for i, y in enumerate(ys)], 6)


def sine_pic(m):
    wave(m, sine, 12, 116, 64, 40)


def tri_pic(m):
    wave(m, triangle, 12, 116, 64, 40, steps=4)


def saw_pic(m):
    m.polyline([(12, 104), (64, 24), (64, 104), (116, 24)], W)


def pw_pic(m):
    m.polyline([(12, 100), (12, 28), (48, 28), (48, 100), (84, 100), (84, 28), (116, 28)], W)


def synth(m):
    piano(m, 10, 58, 118, 118)
    for i in range(4):
        knob(m, 22 + 28 * i, 28, 11, math.radians(-60 + 40 * i), 5)


def wave1dial(m):
    dial_face(m, lambda m, c: wave(m, sine, c - 24, c + 24, c, 14, 6))


def wave2dial(m):
    dial_face(m, lambda m, c: m.polyline([(c - 24, c + 14), (c, c - 14), (c, c + 14), (c + 24, c - 14)], 6))


def standarddial(m):
    dial_face(m, lambda m, c: m.disc(c, c, 8))


def destdial(m):
    dial_face(m, lambda m, c: (m.line(c - 20, c, c + 18, c, 6), m.polyline([(c + 6, c - 12), (c + 20, c), (c + 6, c + 12)], 6)))


def detunedial(m):
    def symbol(m, c):
        wave(m, sine, c - 24, c + 20, c - 6, 10, 4)
        wave(m, sine, c - 20, c + 24, c + 8, 10, 4)
    dial_face(m, symbol)


def lfodial(m):
    dial_face(m, lambda m, c: wave(m, triangle, c - 24, c + 24, c, 14, 6, steps=4))


def mixdial(m):
    def symbol(m, c):
        m.ring(c - 8, c, 14, 5)
        m.ring(c + 8, c, 14, 5)
    dial_face(m, symbol)


def spreaddial(m):
    def symbol(m, c):
        m.line(c - 22, c, c + 22, c, 6)
        m.polyline([(c - 12, c - 10), (c - 22, c), (c - 12, c + 10)], 6)
        m.polyline([(c + 12, c - 10), (c + 22, c), (c + 12, c + 10)], 6)
    dial_face(m, symbol)


ICONS = [
    ("anim", anim), ("animator", animator), ("block", block), ("destdial", destdial),
    ("detunedial", detunedial), ("dial", dial), ("down", down), ("eg", eg), ("exit", exit_),
    ("fx", fx), ("joystick", joystick), ("keyb", keyb), ("lfo", lfo), ("lfodial", lfodial),
    ("livepads", livepads), ("manager", manager), ("mixdial", mixdial), ("mod", mod),
    ("noise", noise), ("osc", osc), ("param", param), ("parameter", parameter), ("patch", patch),
    ("pause", pause), ("performance", performance), ("play", play), ("pw", pw_pic),
    ("saw", saw_pic), ("sequence", sequence), ("setup", setup), ("setupalert", setupalert),
    ("sine", sine_pic), ("spreaddial", spreaddial), ("standarddial", standarddial),
    ("synth", synth), ("tempo", tempo), ("tri", tri_pic), ("up", up), ("vcaeg", vcaeg),
    ("vcf", vcf), ("vcfeg", vcfeg), ("wave1dial", wave1dial), ("wave2dial", wave2dial),
]

# Pictures whose resource name carries the suffix 2 have an older first namesake; a copy of the
# same drawing in resources/images/spare/ takes that first name.
SPARES = ("dial", "eg", "sequence")


# -- pictures with fixed sizes -----------------------------------------------------------------

def logo_mark(m, x, y, side, erase=False):
    """The maker's mark: a ring around a V whose arms end in the ring, over a short bar."""
    s = side / 451.0
    cx, cy = x + side / 2.0, y + side / 2.0
    m.ring(cx, cy, 196 * s, 44 * s, erase)
    m.polyline([(cx - 118 * s, cy - 130 * s), (cx, cy + 118 * s), (cx + 118 * s, cy - 130 * s)], 58 * s, erase=erase)
    m.line(cx - 40 * s, cy - 150 * s, cx + 40 * s, cy - 150 * s, 34 * s, erase)


def logo():
    m = Mask(451, 439)
    logo_mark(m, 0, -6, 451)
    return m


def badge():
    """The menu button: a white rounded box with the mark cut out of it."""
    m = Mask(50, 50)
    m.box(1, 1, 49, 49, 8)
    logo_mark(m, 5, 5, 40, erase=True)
    return m


def keyboard():
    """Outline of a 128-note keyboard from C: 75 white keys between 76 separators, 53 black keys."""
    m = Mask(3743, 239)
    m.box(0, 0, 3743, 3)
    m.box(0, 236, 3743, 239)
    pitch = 3739.0 / 75
    for k in range(76):
        x = k * pitch
        m.box(x, 0, x + 3.5, 239)
    for k in range(75):
        if k % 7 in (0, 1, 3, 4, 5) and k < 74:
            centre = (k + 1) * pitch + 1.75
            m.box(centre - 15, 0, centre + 15, 150)
    return m


def folder_row():
    """Two overlapping square outlines, upper right and lower left."""
    m = Mask(96, 79)
    m.frame(34, 6, 88, 56, 6, 4)
    m.box(11, 25, 59, 71, 3, erase=True)
    m.frame(8, 22, 62, 74, 6, 4)
    return m


def file_row():
    """Four vertical bars with round ends and different heights: a sound wave."""
    m = Mask(96, 79)
    for x, h in ((18, 34), (38, 62), (58, 48), (78, 22)):
        m.line(x, 40 - h / 2, x, 40 + h / 2, 12)
    return m


def write(mask, name, folder=IMAGES, grey=WHITE):
    os.makedirs(folder, exist_ok=True)
    mask.save(os.path.join(folder, name + ".png"), grey)


def main():
    for name, draw in ICONS:
        m = Mask(ICON, ICON)
        draw(m)
        write(m, name)
    for name in SPARES:
        m = Mask(ICON, ICON)
        dict(ICONS)[name](m)
        write(m, name, SPARE)
    write(logo(), "veltologoLOW")
    write(badge(), "veltoBADGEBOXWHITErev250")
    write(keyboard(), "keyboard", grey=BLACK)
    write(folder_row(), "copy", grey=BLACK)
    write(file_row(), "sample", grey=BLACK)


if __name__ == "__main__":
    main()
