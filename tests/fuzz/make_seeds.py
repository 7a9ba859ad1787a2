#!/usr/bin/env python3
"""Writes the starting corpus of the instrument-message fuzzer: for each model, a stream of the
kinds of message it sends (identity reply, firmware version, patch, effect and sequence dumps),
framed as the instruments frame them. Repeatable: run it again after changing a frame."""
import pathlib

MAKER = [0x00, 0x51, 0x56]
MODELS = [24, 25, 26, 27, 100, 102, 104, 120]
out = pathlib.Path(__file__).parent / "seeds" / "instrument_messages"
out.mkdir(parents=True, exist_ok=True)


def frame(model, payload):
    return bytes([0xF0] + MAKER + [model] + payload + [0xF7])


for index, model in enumerate(MODELS):
    identity = bytes([0xF0, 0x7E, 0x7F, 0x06, 0x02] + MAKER + [model, 0, 1, 0, 2, 3, 0, 0, 0xF7])
    version = frame(model, [0x09, 2, 3])
    patch = frame(model, [0x01, 0x00] + [(i * 7) & 0x7F for i in range(130)])
    fx = frame(model, [0x02, 0x00] + [(i * 5) & 0x7F for i in range(23)])
    notes = frame(model, [0x10, 0, 1] + [(i * 3) & 0x7F for i in range(3512)])
    settings = frame(model, [0x10, 1, 1] + [(i * 11) & 0x7F for i in range(608)])
    channel = bytes([0xB0, 74, 64, 0x90, 60, 100, 0x80, 60, 0])
    stream = identity + version + patch + fx + notes + settings + channel
    (out / f"model-{model}").write_bytes(bytes([index]) + stream)
