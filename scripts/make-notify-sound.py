#!/usr/bin/env python3
"""Writes resources/sounds/notify.wav, the reminder sound: a soft two-note chime.

Run it again after changing the notes below; the WAV file is committed so the
build needs no Python.
"""
import math
import struct
import sys
import wave

RATE = 22050
NOTES = [(880.0, 0.00), (1318.5, 0.18)]  # A5, then E6 a little later
LENGTH = 0.9  # seconds


def sample(t):
    value = 0.0
    for frequency, start in NOTES:
        if t < start:
            continue
        age = t - start
        envelope = min(1.0, age / 0.005) * math.exp(-age * 5.0)
        # A touch of the octave gives the note a bell-like colour.
        value += envelope * (math.sin(2 * math.pi * frequency * age) + 0.25 * math.sin(4 * math.pi * frequency * age))
    return value * 0.35


def main(path):
    frames = bytearray()
    for i in range(int(RATE * LENGTH)):
        frames += struct.pack('<h', int(max(-1.0, min(1.0, sample(i / RATE))) * 32767))
    with wave.open(path, 'wb') as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(RATE)
        out.writeframes(bytes(frames))


if __name__ == '__main__':
    main(sys.argv[1] if len(sys.argv) > 1 else 'resources/sounds/notify.wav')
