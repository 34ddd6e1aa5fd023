#!/usr/bin/env python3
"""Writes finishfile.wav, the sound of a finished import or export (run once; the output is kept
beside this script)."""
import math
import os
import struct
import wave

RATE = 22050


def tone(freq, seconds, volume):
    n = int(RATE * seconds)
    out = []
    for i in range(n):
        t = i / RATE
        envelope = min(1.0, t / 0.008) * math.exp(-t * 7)
        v = math.sin(2 * math.pi * freq * t) + 0.25 * math.sin(6 * math.pi * freq * t)
        out.append(volume * envelope * v / 1.25)
    return out


def main():
    # Three rising notes: a task that ended well, unlike the two-note new-message chime.
    samples = tone(659.3, 0.11, 0.45) + tone(784.0, 0.11, 0.45) + tone(1046.5, 0.32, 0.45)
    path = os.path.join(os.path.dirname(os.path.abspath(__file__)), "finishfile.wav")
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(b"".join(struct.pack("<h", int(s * 32767)) for s in samples))


if __name__ == "__main__":
    main()
