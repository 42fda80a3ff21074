"""Oscillators, envelopes, filters and a room. A signal is an array of samples; times are seconds, pitches hertz.

Filters and the room work on the whole signal's spectrum and so wrap around its ends, which a loop needs.
"""
import re

import numpy as np

RATE = 44100
LETTERS = {"c": 0, "d": 2, "e": 4, "f": 5, "g": 7, "a": 9, "b": 11}


def from_decibels(level):
    return 10 ** (level / 20)


def key_of(note):
    """The MIDI number of a note such as "f#5" or "bb4"."""
    letter, accidental, octave = re.fullmatch(r"([a-g])([#b]?)(\d)", note).groups()
    return 12 * (int(octave) + 1) + LETTERS[letter] + {"#": 1, "b": -1, "": 0}[accidental]


def hertz(key):
    return 440 * 2 ** ((key - 69) / 12)


def times(seconds):
    return np.arange(round(seconds * RATE)) / RATE


def sine(pitch):
    """`pitch` has a value for each sample."""
    return np.sin(2 * np.pi * np.cumsum(pitch) / RATE)


def harmonics(pitch, strengths):
    return sum(strength * sine(pitch * number) for number, strength in enumerate(strengths, 1))


def glide(t, start, end, seconds):
    """A pitch that leaves `start` quickly and has come most of the way to `end` after `seconds`."""
    return end * (start / end) ** np.exp(-2 * t / seconds)


def strike(t, decay, attack=0.003):
    """An envelope that rises at once and falls to a third every `decay`."""
    return (1 - np.exp(-t / attack)) * np.exp(-t / decay)


def hold(t, seconds, attack, release):
    """An envelope that swells, stays until `seconds` and then dies away."""
    return np.sin(np.pi / 2 * np.clip(t / attack, 0, 1)) ** 2 * np.exp(-np.maximum(t - seconds, 0) / release)


def ring(t, pitch, modes, attack=0.002):
    """A struck object. Each mode is (multiple of the pitch, strength, decay)."""
    return sum(strength * np.sin(2 * np.pi * pitch * multiple * t) * strike(t, decay, attack)
               for multiple, strength, decay in modes if pitch * multiple < RATE / 2)


def fade_edges(signal, start, end):
    t = np.arange(len(signal)) / RATE
    return signal * np.clip(t / start, 0, 1) * np.clip(t[::-1] / end, 0, 1)


def shaped(signal, response):
    """Filters with `response`, a function from frequencies to gains."""
    length = signal.shape[-1]
    frequencies = np.maximum(np.fft.rfftfreq(length, 1 / RATE), 1e-3)
    return np.fft.irfft(np.fft.rfft(signal) * response(frequencies), length)


def lowpass(signal, cutoff):
    return shaped(signal, lambda f: 1 / np.sqrt(1 + (f / cutoff) ** 4))


def highpass(signal, cutoff):
    return shaped(signal, lambda f: 1 / np.sqrt(1 + (cutoff / f) ** 4))


def noise(random, t, centre, octaves=1.0):
    """A band of noise, as strong as a sine."""
    band = shaped(random.standard_normal(len(t)), lambda f: np.exp(-(np.log2(f / centre) / octaves) ** 2))
    return band / band.std() / np.sqrt(2)


def swept_noise(random, t, centre):
    """Noise around a pitch that moves: `centre` has a value for each sample."""
    return sum(noise(random, t, band, 0.5) * np.exp(-(2 * np.log2(centre / band)) ** 2)
               for band in 125 * 2 ** np.arange(0, 6, 0.5))


def layered(seconds, *events):
    """Mixes (start, signal) pairs into one signal; what reaches past its end is cut."""
    mix = np.zeros_like(times(seconds))
    for start, signal in events:
        rest = mix[round(start * RATE):]
        rest[:len(signal)] += fade_edges(signal, 1 / RATE, 0.01)[:len(rest)]
    return mix


def reverberation(random, signal, seconds):
    """What a soft room returns of the signal; it dies away within `seconds`."""
    t = times(seconds)
    echoes = noise(random, t, 1200, 2.5) * hold(t, 0, 0.04, seconds / 7)
    length = signal.shape[-1]
    return np.fft.irfft(np.fft.rfft(signal) * np.fft.rfft(echoes / np.linalg.norm(echoes), length), length) * 0.45


def loudness(signal, seconds=None):
    """The mean level, or that of the loudest stretch of `seconds`, weighted roughly as the ear does."""
    heard = shaped(signal, lambda f: (1 + 0.5 / (1 + (1500 / f) ** 2)) / np.sqrt(1 + (100 / f) ** 2))
    if seconds is None:
        return np.sqrt(np.mean(heard ** 2))
    window = round(seconds * RATE)
    energy = np.concatenate([[0], np.cumsum(heard ** 2)])
    return np.sqrt((energy[window:] - energy[:-window]).max() / window)
