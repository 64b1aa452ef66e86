"""Makes the program's two sounds: a short click and a joining chime.

Run: python3 resources/sounds/make_sounds.py (writes click.wav and join.wav beside this file).
Only the standard library is used, and the output is the same on every run.
"""
import math
import os
import random
import struct
import wave

RATE = 22050
HERE = os.path.dirname(os.path.abspath(__file__))


def write(name, samples):
    with wave.open(os.path.join(HERE, name), "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(RATE)
        out.writeframes(b"".join(struct.pack("<h", max(-32767, min(32767, int(s * 32767)))) for s in samples))


def click():
    # About a twentieth of a second: a woody knock, a low tone with a touch of noise, decaying fast.
    noise = random.Random(7)
    n = int(RATE * 0.05)
    out = []
    for i in range(n):
        t = i / RATE
        envelope = math.exp(-t * 90.0)
        tone = math.sin(2 * math.pi * 820 * t) * 0.6 + math.sin(2 * math.pi * 1640 * t) * 0.2
        out.append(0.8 * envelope * (tone + 0.35 * (noise.random() * 2 - 1)))
    return out


def join():
    # About half a second: two bell-like notes a fifth apart, the second over the first.
    n = int(RATE * 0.5)
    out = []
    for i in range(n):
        t = i / RATE
        first = math.exp(-t * 7.0) * (math.sin(2 * math.pi * 660 * t) + 0.3 * math.sin(2 * math.pi * 1320 * t))
        late = max(0.0, t - 0.08)
        second = (math.exp(-late * 6.0) * (math.sin(2 * math.pi * 990 * late) + 0.25 * math.sin(2 * math.pi * 1980 * late))
                  if t >= 0.08 else 0.0)
        fade = min(1.0, (n - i) / (RATE * 0.02))
        out.append(0.35 * (first + second) * fade)
    return out


write("click.wav", click())
write("join.wav", join())
