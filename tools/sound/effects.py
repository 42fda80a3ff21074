"""The sound effects. Each makes one channel from a random source, at any level."""
import numpy as np

from sound.dsp import (glide, harmonics, hertz, hold, key_of, layered, noise, reverberation, ring, sine, strike,
                       swept_noise, times)
from sound.instruments import celesta, harp, marimba, vibraphone


def note(random, instrument, name, seconds=0.2):
    return instrument(random, hertz(key_of(name)), seconds)


def thump(start, end, decay):
    t = times(6 * decay)
    return harmonics(glide(t, start, end, decay), [1, 0.35, 0.12]) * strike(t, decay, 0.002)


def tick(random, pitch, decay=0.008):
    t = times(8 * decay)
    return noise(random, t, pitch) * strike(t, decay, 0.0005)


def bubble(pitch):
    t = times(0.14)
    return sine(pitch * (1 + 9 * t)) * strike(t, 0.022)


def countdown(random):
    """Three, two, one, a second apart, and a chord for "go"."""
    counts = [(second, note(random, marimba, "g4")) for second in range(3)]
    return layered(4, *counts, *((3, 0.45 * note(random, vibraphone, name)) for name in ("c5", "e5", "g5", "c6")))


def death(random):
    """A bonk and three drooping notes: more a pity than a fright."""
    def droop(name, seconds, fall):
        t = times(seconds + 0.2)
        pitch = hertz(key_of(name) - fall * (t / seconds) ** 2 + 0.25 * np.sin(2 * np.pi * 9 * t))
        return 0.5 * harmonics(pitch, [1, 0.3, 0.22, 0.06]) * hold(t, seconds, 0.012, 0.035)

    return layered(1, (0, thump(420, 130, 0.045)), (0, 0.3 * tick(random, 1500)), (0.12, droop("b4", 0.1, 0.3)),
                   (0.27, droop("g4", 0.1, 0.3)), (0.42, droop("e4", 0.36, 3)))


def hug(random):
    """A run up to a shining chord."""
    run = [(0.07 * i, note(random, harp, name)) for i, name in enumerate(("g4", "c5", "e5", "g5"))]
    chord = [(0.32 + 0.02 * i, 0.6 * note(random, celesta, name, 0.5)) for i, name in enumerate(("e5", "g5", "c6"))]
    glints = [(0.62 + 0.09 * i, 0.25 * note(random, celesta, name)) for i, name in enumerate(("e6", "g6", "c7"))]
    dry = layered(2, *run, *chord, *glints)
    return dry + 0.4 * reverberation(random, dry, 1)


def fly(random):
    """The rush of air as the rope pulls."""
    t = times(0.5)
    rush = swept_noise(random, t, glide(t, 350, 1500, 0.3)) + 0.2 * sine(glide(t, 220, 520, 0.3))
    return rush * hold(t, 0.13, 0.12, 0.07)


def land(random):
    return layered(0.25, (0, thump(260, 105, 0.04)), (0, 0.35 * tick(random, 900, 0.022)))


def beat(random):
    """One heartbeat, silent at both ends so that it loops."""
    return layered(0.6, (0.01, thump(170, 92, 0.045)), (0.2, 0.75 * thump(205, 110, 0.035)))


def water(random):
    """A plop, its spray and the bubbles after it."""
    t = times(0.8)
    spray = 0.4 * swept_noise(random, t, glide(t, 3200, 1100, 0.4)) * strike(t, 0.12, 0.015)
    bubbles = [(start, 0.7 * (1 - start) * bubble(random.uniform(450, 1100)))
               for start in random.uniform(0.08, 0.6, 11)]
    return layered(0.8, (0, 1.2 * bubble(240)), (0.01, spray), *bubbles)


def switch(random):
    """Click, clack, and a small bell that says it worked."""
    clack = ring(times(0.15), 620, [(1, 1, 0.025), (2.4, 0.5, 0.012)], 0.0005)
    return layered(0.7, (0, 0.5 * tick(random, 2400)), (0.06, clack), (0.06, 0.4 * tick(random, 1500)),
                   (0.11, 0.5 * note(random, marimba, "d6")))


def door_open(random):
    """A latch, stone sliding over a ratchet, and the stop."""
    t = times(0.85)
    slide = 0.3 * swept_noise(random, t, 240 + 260 * t) * hold(t, 0.62, 0.1, 0.05)
    ratchet = [(0.14 + 0.065 * i, ring(times(0.08), 380 + 28 * i, [(1, 0.5, 0.014), (2.7, 0.25, 0.007)], 0.0005))
               for i in range(9)]
    return layered(1.1, (0, 0.5 * tick(random, 1300, 0.012)), (0.05, slide), *ratchet, (0.74, thump(180, 90, 0.05)))


def spike_hit(random):
    """The ring of thin steel."""
    steel = ring(times(0.5), 1320, [(1, 1, 0.09), (1.47, 0.6, 0.07), (2.09, 0.4, 0.05), (3.3, 0.2, 0.03)], 0.0005)
    return layered(0.5, (0, 0.8 * tick(random, 3500, 0.015)), (0.004, steel), (0, 0.5 * thump(500, 250, 0.015)))


def thunderball(random):
    """A rising, stuttering hum with sparks."""
    t = times(0.9)
    hum = harmonics(glide(t, 70, 150, 0.5), [1 / n for n in range(1, 15)]) * (0.65 + 0.35 * np.sin(2 * np.pi * 23 * t))
    sparks = [(start, random.uniform(0.3, 0.8) * tick(random, 3200, 0.004)) for start in random.uniform(0.03, 0.65, 22)]
    return layered(0.9, (0, 0.6 * hum * hold(t, 0.5, 0.1, 0.08)), *sparks)


def rays(random):
    """The hook leaves the hand: a quick "thwip". Heard all the time, so it is short and round."""
    t = times(0.22)
    whip = harmonics(glide(t, 300, 1150, 0.09), [1, 0.15]) * strike(t, 0.04, 0.006)
    return whip + 0.3 * swept_noise(random, t, glide(t, 1200, 3200, 0.1)) * strike(t, 0.035)


def bullet(random):
    """The hollow pop of a cannon."""
    t = times(0.4)
    barrel = ring(t, 310, [(1, 0.6, 0.05), (3, 0.15, 0.03)])
    return layered(0.4, (0, thump(620, 120, 0.05)), (0, barrel), (0, 0.3 * noise(random, t, 700) * strike(t, 0.07)))


def explosion(random):
    """A soft burst, and crumbs that fall after it."""
    t = times(0.9)
    blast = swept_noise(random, t, glide(t, 1500, 170, 0.25)) * strike(t, 0.15, 0.004)
    crumbs = [(start, 0.25 * (0.8 - start) * tick(random, 1800)) for start in random.uniform(0.15, 0.65, 9)]
    return layered(0.9, (0, blast), (0, 0.8 * thump(150, 55, 0.1)), *crumbs)


def laser(random):
    """A zap that settles into a shimmering hum."""
    t = times(0.7)
    pitch = glide(t, 1900, 330, 0.12)
    beam = harmonics(pitch, [1, 0.2, 0.25]) + 0.6 * sine(pitch * 1.03) + 0.2 * sine(pitch * 1.5)
    return beam * hold(t, 0.28, 0.01, 0.08) * (0.5 + 0.5 * np.exp(-t / 0.15))


# By the names that the game asks for.
EFFECTS = {
    "Countdown": countdown, "death": death, "hug": hug, "fly": fly, "land": land, "beat": beat, "water": water,
    "switch": switch, "dooropen": door_open, "dicihit": spike_hit, "thunderball": thunderball, "rays": rays,
    "bullet": bullet, "explosion": explosion, "laser": laser,
}
