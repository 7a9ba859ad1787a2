#!/usr/bin/env python3
"""Writes the text resources: the two instrument wordmarks (SVG) and the factory data of the local
libraries (XML). Run: python3 resources/tools/make_documents.py
"""

import math
import os

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.join(HERE, "..")

# -- wordmarks ---------------------------------------------------------------------------------

# Letters as strokes on a 4 x 6 grid, y downwards.
LETTERS = {
    "T": [[(0, 0), (4, 0)], [(2, 0), (2, 6)]],
    "O": [[(1, 0), (3, 0), (4, 1), (4, 5), (3, 6), (1, 6), (0, 5), (0, 1), (1, 0)]],
    "V": [[(0, 0), (2, 6), (4, 0)]],
    "I": [[(2, 0), (2, 6)]],
    "N": [[(0, 6), (0, 0), (4, 6), (4, 0)]],
    "2": [[(0, 1), (1, 0), (3, 0), (4, 1), (4, 2), (0, 6), (4, 6)]],
    "W": [[(0, 0), (1, 6), (2, 2), (3, 6), (4, 0)]],
    "E": [[(4, 0), (0, 0), (0, 6), (4, 6)], [(0, 3), (3, 3)]],
    "D": [[(0, 0), (0, 6), (2.5, 6), (4, 4.5), (4, 1.5), (2.5, 0), (0, 0)]],
    "R": [[(0, 6), (0, 0), (3, 0), (4, 1), (4, 2), (3, 3), (0, 3)], [(2, 3), (4, 6)]],
    "A": [[(0, 6), (2, 0), (4, 6)], [(0.7, 4), (3.3, 4)]],
}


def wordmark(text, unit=10, stroke=3, gap=2):
    margin = stroke
    lines = []
    for i, letter in enumerate(text):
        x0 = margin + i * (4 + gap) * unit
        for stroke_points in LETTERS[letter]:
            points = " ".join("%g,%g" % (x0 + x * unit, margin + y * unit) for x, y in stroke_points)
            lines.append('    <polyline points="%s"/>' % points)
    width = 2 * margin + (len(text) * (4 + gap) - gap) * unit
    height = 2 * margin + 6 * unit
    return ('<?xml version="1.0" encoding="UTF-8"?>\n'
            '<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">\n'
            '  <g fill="none" stroke="#ffffff" stroke-width="%d" stroke-linecap="round" stroke-linejoin="round">\n'
            '%s\n  </g>\n</svg>\n') % (width, height, width, height, stroke, "\n".join(lines))


# -- factory data ------------------------------------------------------------------------------

# The first Tovin synthesizer's patch controllers, in the order its patches store them.
PATCH_CCS = [16, 18, 30, 20, 36, 37, 35, 34, 12, 19, 31, 13, 39, 38, 14, 15,
             17, 26, 29, 22, 25, 32, 27, 28, 23, 24, 40, 41, 5, 33, 86, 42]

PATCH_NAMES = ["SOFT PAD", "BRIGHT LEAD", "ROUND BASS", "PLUCK", "SWEEP", "BELL", "WIDE SAW", "HOLLOW",
               "SUB BASS", "BRASSY", "GLASS", "DRONE", "STAB", "WARM KEYS", "NOISE HIT", "INIT"]


def patch_values(index):
    """Deterministic, varied settings in 0 to 127 for factory patch index."""
    return [(37 * index + 23 * slot + (slot * slot) % 11) % 128 if index < 15 else 64 for slot in range(32)]


def factory_patches():
    out = ['<?xml version="1.0" encoding="UTF-8"?>', "", "<localPatches>", '  <bank_0 name="FACTORY">']
    for p, name in enumerate(PATCH_NAMES):
        attributes = " ".join('cc:%d="%d"' % (cc, v) for cc, v in zip(PATCH_CCS, patch_values(p)))
        out.append('    <patch_%d name="%s" %s/>' % (p, name, attributes))
    out += ["  </bank_0>", "</localPatches>", ""]
    return "\n".join(out)


BASE64 = ".ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+"


def memory_block_text(data):
    """The framework's base-64 text form of a byte block: the length, a full stop, then six bits
    per character taken from the block read as one little-endian number."""
    value = int.from_bytes(bytes(data), "little")
    chars = (len(data) * 8 + 5) // 6
    return "%d.%s" % (len(data), "".join(BASE64[(value >> (6 * i)) & 63] for i in range(chars)))


def pack_steps(flags):
    """128 step flags (8 tracks of 16) into 16 bytes, most significant bit first."""
    return [sum(flags[8 * b + i] << (7 - i) for i in range(8)) for b in range(16)]


def rhythm_steps(seed):
    """A plain groove: kick on the beats, snare on two and four, hats between, varied by seed."""
    flags = [0] * 128
    for s in range(16):
        flags[0 * 16 + s] = 1 if s % 4 == 0 or (seed % 3 == 1 and s == 10) else 0
        flags[1 * 16 + s] = 1 if s in (4, 12) else 0
        flags[2 * 16 + s] = 1 if s % 2 == 0 else 0
        flags[3 * 16 + s] = 1 if seed % 2 and s % 4 == 2 else 0
    return pack_steps(flags)


def kit_instrument(kit, inst):
    return [127, 63, 63, 127, 0, 0, 0, 127, 127, 63, 0, 127, 127, 63, 0, 127, 127, 0, 0] if kit == 0 else \
        [(11 * kit + 7 * inst + 5 * v) % 128 for v in range(19)]


def kit_ccs(inst):
    return [9 + inst, 17 + inst, 25 + inst, 44 + inst, 52 + inst] + list(range(70, 84))


ANIM = [63] * 64 + [0, 0, 0, 0, 0, 1, 2, 3, 1, 1, 1, 1, 0, 0, 0, 0]


def rhythm_factory():
    out = ['<?xml version="1.0" encoding="UTF-8"?>', "", "<rhythmFactoryData>", "  <localRhythmFills>", "    <bank_0>"]
    for f in range(8):
        steps = " ".join(':%d="%d"' % (i, b) for i, b in enumerate(rhythm_steps(f + 8)))
        out.append("      <fill_%d %s/>" % (f, steps))
    out += ["    </bank_0>", "  </localRhythmFills>", "  <localRhythmKits>", '    <bank_0 name="FACTORY KITS">']
    for k in range(8):
        out.append('      <kit_%d name="KIT %d">' % (k, k + 1))
        for t in range(8):
            values = " ".join('cc:%d="%d"' % (cc, v) for cc, v in zip(kit_ccs(t), kit_instrument(k, t)))
            out.append("        <inst_%d %s/>" % (t, values))
        out.append("      </kit_%d>" % k)
    out += ["    </bank_0>", "  </localRhythmKits>", "  <localRhythmPatterns>", '    <bank_0 name="FACTORY GROOVES">']
    for p in range(16):
        steps = " ".join(':%d="%d"' % (i, b) for i, b in enumerate(rhythm_steps(p)))
        out.append('      <pattern_%d name="GROOVE %d" %s>' % (p, p + 1, steps))
        out.append('        <anim data="%s"/>' % memory_block_text(ANIM))
        out.append("      </pattern_%d>" % p)
    out += ["    </bank_0>", "  </localRhythmPatterns>", "</rhythmFactoryData>", ""]
    return "\n".join(out)


def write(relative, text):
    path = os.path.join(ROOT, relative)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", newline="\n") as f:
        f.write(text)


def main():
    write("drawings/tovin2LOGO.svg", wordmark("TOVIN2"))
    write("drawings/wendralogo.svg", wordmark("WENDRA"))
    write("data/factorySynthPatches.xml", factory_patches())
    write("data/rhythmFactoryData.xml", rhythm_factory())


if __name__ == "__main__":
    main()
