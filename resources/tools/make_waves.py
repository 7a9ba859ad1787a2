#!/usr/bin/env python3
"""Draws the numbered wave-shape pictures of the waveform knobs into resources/waves/.

- ts2/ts2_WF<bank><frame>.png: banks 1 to 9, frames 1 to 128, 256 x 256 pixels: each bank
  morphs one cycle from a start shape to an end shape over its 128 frames.
- wendra/wf1<frame>.png, wf2<frame>.png, lwf<frame>.png: frames 0 to 127, 1134 x 680 pixels.

The knobs draw these as masks in their own colour. Run: python3 resources/tools/make_waves.py
"""

import math
import os
import sys
from concurrent.futures import ProcessPoolExecutor

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from raster import Mask  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
WAVES = os.path.join(HERE, "..", "waves")
FRAMES = 128


# -- one cycle of each basic shape, t in [0, 1) ----------------------------------------------

def sine(t):
    return math.sin(2 * math.pi * t)


def triangle(t):
    return 4 * t if t < 0.25 else (2 - 4 * t if t < 0.75 else 4 * t - 4)


def saw(t):
    return 1 - 2 * t


def square(t):
    return 1.0 if t < 0.5 else -1.0


def pulse(width):
    return lambda t: 1.0 if t < width else -1.0


def blend(a, b, m):
    return lambda t: (1 - m) * a(t) + m * b(t)


def harmonics(count, odd_only=False):
    """Additive build-up; a fractional count fades the last partial in."""
    def f(t):
        total, k, n = 0.0, 1, 0
        while n < count:
            weight = min(1.0, count - n)
            total += weight * math.sin(2 * math.pi * k * t) / k
            k += 2 if odd_only else 1
            n += 1
        return total
    return f


STEPS = [0.3, -0.8, 0.9, -0.1, 0.6, -0.6, 0.1, -0.9]  # a fixed sample-and-hold pattern


def steps(t):
    return STEPS[int(t * len(STEPS)) % len(STEPS)]


def chain(shapes, m):
    """Morphs through a list of shapes in turn as m goes from 0 to 1."""
    span = m * (len(shapes) - 1)
    i = min(int(span), len(shapes) - 2)
    return blend(shapes[i], shapes[i + 1], span - i)


# The nine banks of the Tovin synthesizer 2.0 pictures, m from 0 (frame 1) to 1 (frame 128).
TS2_BANKS = [
    lambda m: blend(sine, triangle, m),
    lambda m: blend(triangle, saw, m),
    lambda m: blend(saw, square, m),
    lambda m: pulse(0.5 - 0.45 * m),
    lambda m: harmonics(1 + 15 * m),
    lambda m: (lambda t: math.sin(2 * math.pi * t * (1 + 3 * m))),                    # hard sync
    lambda m: (lambda t: math.sin(math.pi / 2 * (1 + 5 * m) * math.sin(2 * math.pi * t))),  # wave folding
    lambda m: (lambda t: math.sin(2 * math.pi * t * (1 + 7 * m)) * (1 - t)),           # formant
    lambda m: (lambda t: round(sine(t) * (16 - 15 * m)) / (16 - 15 * m)),               # fewer levels
]

# The three Wendra sets, by prefix.
WENDRA_SETS = {
    "wf1": lambda m: chain([sine, triangle, saw, square], m),
    "wf2": lambda m: harmonics(1 + 15 * m, odd_only=True),
    "lwf": lambda m: chain([sine, triangle, saw, lambda t: -saw(t), square, steps], m),
}


def draw(shape, width, height, margin, stroke, samples):
    m = Mask(width, height)
    ys = [shape(i / samples) for i in range(samples + 1)]
    peak = max(1e-6, max(abs(y) for y in ys))
    amp = height / 2.0 - margin
    m.polyline([(margin + (width - 2 * margin) * i / samples, height / 2.0 - amp * y / peak) for i, y in enumerate(ys)], stroke)
    return m


def ts2_picture(job):
    bank, frame = job
    path = os.path.join(WAVES, "ts2", "ts2_WF%d%d.png" % (bank + 1, frame + 1))
    draw(TS2_BANKS[bank](frame / (FRAMES - 1)), 256, 256, 20, 6, 256).save(path)


def wendra_picture(job):
    prefix, frame = job
    path = os.path.join(WAVES, "wendra", "%s%d.png" % (prefix, frame))
    draw(WENDRA_SETS[prefix](frame / (FRAMES - 1)), 1134, 680, 48, 12, 567).save(path)


def main():
    os.makedirs(os.path.join(WAVES, "ts2"), exist_ok=True)
    os.makedirs(os.path.join(WAVES, "wendra"), exist_ok=True)
    with ProcessPoolExecutor() as pool:
        list(pool.map(ts2_picture, [(b, f) for b in range(len(TS2_BANKS)) for f in range(FRAMES)], chunksize=32))
        list(pool.map(wendra_picture, [(p, f) for p in WENDRA_SETS for f in range(FRAMES)], chunksize=8))


if __name__ == "__main__":
    main()
