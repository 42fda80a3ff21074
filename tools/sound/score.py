"""The notation of the tunes, and their rendering as loops.

A line has one word for each eighth note, with "|" between bars: "." is a rest and "-" holds the note before.
A line shorter than its section repeats. Chords are written a bar at a time, and two in a bar share it.
"""
import itertools
import re
from dataclasses import dataclass
from typing import Callable

import numpy as np

from sound import dsp

INTERVALS = {"": (0, 4, 7), "m": (0, 3, 7), "m7": (0, 3, 7, 10), "maj7": (0, 4, 7, 11)}
LOWEST_BASS = dsp.key_of("e2")
LOWEST_CHORD_NOTE = dsp.key_of("g3")


def lowest_from(floor, key):
    """The same note in the octave that starts at `floor`."""
    return floor + (key - floor) % 12


def chord_keys(chord):
    """The notes of a chord such as "F#m7", root first."""
    root, kind = re.fullmatch(r"([A-G][#b]?)(.*)", chord).groups()
    return [dsp.key_of(root.lower() + "4") + interval for interval in INTERVALS[kind]]


@dataclass
class Part:
    """One player's line. Each kind of part says what its words mean."""
    instrument: Callable
    line: str
    volume: float
    pan: float = 0  # From -1, left, to 1.
    room = 1  # How much of the part the room returns.

    def keys(self, word, chord):
        raise NotImplementedError

    def play(self, random, word, chord, seconds):
        return sum(self.instrument(random, dsp.hertz(key), seconds) for key in self.keys(word, chord))


@dataclass
class Melody(Part):
    """Words are notes: "f#5"."""
    octave: int = 0

    def keys(self, word, chord):
        return [dsp.key_of(word) + 12 * self.octave]


class Harmony(Part):
    """"x" is the whole chord, and a digit one of its notes, counted upwards from 1 and on into the next octave.

    All chords are folded into one octave, so each moves to the next by small steps.
    """

    def keys(self, word, chord):
        voicing = sorted(lowest_from(LOWEST_CHORD_NOTE, key) for key in chord_keys(chord))
        if word == "x":
            return voicing
        octave, index = divmod(int(word) - 1, len(voicing))
        return [voicing[index] + 12 * octave]


class Bass(Part):
    """Words are the chord's degrees: 1, 3, 5 or 8."""
    room = 0.1

    def keys(self, word, chord):
        root, third, fifth = chord_keys(chord)[:3]
        return [lowest_from(LOWEST_BASS, root) + {"1": 0, "3": third - root, "5": fifth - root, "8": 12}[word]]


class Drum(Part):
    """"X" is a stroke and "x" a light one."""
    room = 0.4

    def play(self, random, word, chord, seconds):
        return self.instrument(random) * {"X": 1, "x": 0.55}[word]


@dataclass
class Section:
    chords: str
    parts: list


@dataclass
class Tune:
    tempo: int  # Quarter notes a minute.
    eighths: int  # In a bar.
    swing: float  # How late every second eighth comes, as a share of an eighth.
    room_seconds: float
    room_volume: float
    sections: list

    def render(self, random):
        """Two channels. What rings on past the end sounds at the start, so the loop has no seam."""
        eighths = sum(len(self.chord_at_each_eighth(section)) for section in self.sections)
        dry = np.zeros((2, round(self.time_of(eighths) * dsp.RATE)))
        sent = np.zeros(dry.shape[1])
        for part, start, sound in self.performance(random):
            span = (round(start * dsp.RATE) + np.arange(len(sound))) % len(sent)
            angle = (part.pan + 1) * np.pi / 4
            dry[:, span] += np.outer([np.cos(angle), np.sin(angle)], sound)
            sent[span] += part.room * sound
        room = np.array([dsp.reverberation(random, sent, self.room_seconds) for _ in dry])
        return dsp.highpass(dry + self.room_volume * room, 35)

    def performance(self, random):
        """Yields (part, start, sound) for every note, each a little off in time and touch, as a person plays."""
        first = 0
        for section in self.sections:
            chords = self.chord_at_each_eighth(section)
            for part in section.parts:
                for eighth, length, word in self.notes(part.line, len(chords)):
                    start, end = self.time_of(first + eighth), self.time_of(first + eighth + length)
                    sound = dsp.fade_edges(part.play(random, word, chords[eighth], end - start), 0.0005, 0.05)
                    touch = random.uniform(0.88, 1) * (0.88 if eighth % 2 else 1)
                    yield part, start + random.uniform(0.008, 0.016), sound * part.volume * touch
            first += len(chords)

    def time_of(self, eighth):
        return (eighth + self.swing * (eighth % 2)) * 30 / self.tempo

    def chord_at_each_eighth(self, section):
        bars = [bar.split() for bar in section.chords.split("|")]
        return [bar[eighth * len(bar) // self.eighths] for bar in bars for eighth in range(self.eighths)]

    def notes(self, line, eighths):
        """Yields (first eighth, length in eighths, word)."""
        bars = [bar.split() for bar in line.split("|")]
        if any(len(bar) != self.eighths for bar in bars) or eighths % (len(bars) * self.eighths):
            raise ValueError(f"this line does not fit its bars: {line}")
        words = list(itertools.islice(itertools.cycle(itertools.chain(*bars)), eighths))
        for eighth, word in enumerate(words):
            if word not in (".", "-"):
                held = itertools.takewhile(lambda later: later == "-", words[eighth + 1:])
                yield eighth, 1 + len(list(held)), word
