#!/usr/bin/python3
"""Synthesises the music and the sound effects into assets/Source/. Needs `tools/setup content`.

Each clip has a random source seeded by its name, so a run gives the same files again.
"""
import argparse
import subprocess
import zlib
from pathlib import Path

import numpy as np

from sound import dsp
from sound.effects import EFFECTS
from sound.tunes import TUNES

FOLDER = Path(__file__).resolve().parent.parent / "assets" / "Source"

# Decibels below full scale. The game mixes effects over the music, so both leave room.
MUSIC_LOUDNESS = -30  # Over the whole tune.
EFFECT_LOUDNESS = -17  # Over the effect's loudest moment.
MOMENT_SECONDS = 0.1
PEAK_LIMIT = -3

MUSIC_QUALITY = 2
EFFECT_QUALITY = 5


def at_loudness(samples, loudness, seconds=None):
    gain = dsp.from_decibels(loudness) / dsp.loudness(samples, seconds)
    return samples * min(gain, dsp.from_decibels(PEAK_LIMIT) / np.abs(samples).max())


def write_ogg(name, samples, quality):
    """`samples` is mono, or has one row for each channel."""
    channels = np.atleast_2d(samples)
    command = ["oggenc", "--quiet", "--raw", f"--raw-chan={len(channels)}", f"--raw-rate={dsp.RATE}",
               f"--quality={quality}", "--serial=1", f"--output={FOLDER / name}.ogg", "-"]
    subprocess.run(command, input=np.round(channels.T * 32767).astype("<i2").tobytes(), check=True)
    print(f"{name}: {channels.shape[1] / dsp.RATE:.2f} s")


def make(name):
    random = np.random.default_rng(zlib.crc32(name.encode()))
    if name in TUNES:
        write_ogg(name, at_loudness(TUNES[name].render(random), MUSIC_LOUDNESS), MUSIC_QUALITY)
    else:
        samples = dsp.fade_edges(dsp.highpass(EFFECTS[name](random), 40), 0.001, 0.03)
        write_ogg(name, at_loudness(samples, EFFECT_LOUDNESS, MOMENT_SECONDS), EFFECT_QUALITY)


def main():
    names = [*TUNES, *EFFECTS]
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("clips", nargs="*", metavar="CLIP", help=f"one of {', '.join(names)}; all by default")
    clips = parser.parse_args().clips or names
    if unknown := set(clips) - set(names):
        parser.error(f"no such clip: {', '.join(sorted(unknown))}")
    FOLDER.mkdir(exist_ok=True)
    for name in clips:
        make(name)


if __name__ == "__main__":
    main()
