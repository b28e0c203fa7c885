#!/usr/bin/env python3
"""Writes the notepad's two short sounds, data/notepad/Media/save.wav and
action.wav: mono 16-bit PCM sine tones with a short fade in and out.

    python3 scripts/make_notepad_sounds.py
"""
import math
import os
import struct
import wave

RATE = 22050


def tone(path, parts):
    """parts: (frequency in Hz, seconds) played one after another."""
    frames = bytearray()
    for freq, secs in parts:
        count = int(RATE * secs)
        fade = max(1, int(RATE * 0.01))
        for i in range(count):
            env = min(1.0, i / fade, (count - 1 - i) / fade)
            value = int(12000 * env * math.sin(2 * math.pi * freq * i / RATE))
            frames += struct.pack('<h', value)
    with wave.open(path, 'wb') as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(bytes(frames))


def main():
    root = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'data', 'notepad', 'Media')
    os.makedirs(root, exist_ok=True)
    # Saved: a rising pair of notes. Failed: one low note.
    tone(os.path.join(root, 'save.wav'), [(660, 0.08), (880, 0.12)])
    tone(os.path.join(root, 'action.wav'), [(330, 0.2)])


if __name__ == '__main__':
    main()
