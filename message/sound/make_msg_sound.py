#!/usr/bin/env python3
"""Writes msg.wav, the new-message chime (run once; the output is kept beside this script)."""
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
        envelope = min(1.0, t / 0.01) * math.exp(-t * 9)
        v = math.sin(2 * math.pi * freq * t) + 0.3 * math.sin(4 * math.pi * freq * t)
        out.append(volume * envelope * v / 1.3)
    return out


def main():
    samples = tone(880, 0.16, 0.5) + tone(1318.5, 0.3, 0.5)
    path = os.path.join(os.path.dirname(os.path.abspath(__file__)), "msg.wav")
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(b"".join(struct.pack("<h", int(s * 32767)) for s in samples))


if __name__ == "__main__":
    main()
