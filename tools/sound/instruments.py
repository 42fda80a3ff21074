"""The band. An instrument plays (random, pitch, seconds held); a drum needs only the random source."""
import numpy as np

from sound.dsp import glide, harmonics, hold, noise, ring, sine, strike, times


def marimba(random, pitch, seconds):
    decay = 0.26 * (440 / pitch) ** 0.4
    modes = [(1, 1, decay), (2, 0.06, decay / 2), (4, 0.22, decay / 5), (9.2, 0.04, 0.012)]
    return ring(times(1.5), pitch, modes)


def kalimba(random, pitch, seconds):
    return ring(times(2), pitch, [(1, 1, 0.36), (2, 0.16, 0.2), (3, 0.05, 0.1), (5.9, 0.1, 0.025)])


def celesta(random, pitch, seconds):
    t = times(seconds + 1.4)
    modes = [(1, 0.8, 0.7), (1.002, 0.2, 0.9), (2, 0.2, 0.35), (4, 0.1, 0.14), (6.3, 0.02, 0.04)]
    return ring(t, pitch, modes) * hold(t, seconds, 0.001, 0.3)


def vibraphone(random, pitch, seconds):
    t = times(seconds + 1)
    tremolo = 1 - 0.25 * np.sin(np.pi * 4.8 * t) ** 2
    modes = [(1, 1, 1.1), (2, 0.05, 0.5), (4, 0.14, 0.2)]
    return ring(t, pitch, modes, 0.003) * tremolo * hold(t, seconds, 0.001, 0.18)


def harp(random, pitch, seconds):
    """A string plucked a fifth of the way along; its upper harmonics die first."""
    t = times(seconds + 0.8)
    modes = [(n, np.sin(np.pi * n / 5) / n ** 1.6 * 1.4, 0.6 / n ** 0.8) for n in range(1, 10)]
    return ring(t, pitch, modes) * hold(t, seconds, 0.001, 0.16)


def ocarina(random, pitch, seconds):
    t = times(seconds + 0.3)
    vibrato = 0.005 * np.sin(2 * np.pi * 5.2 * t) * np.clip((t - 0.18) / 0.3, 0, 1)
    tone = harmonics(glide(t, pitch * 0.988, pitch, 0.05) * (1 + vibrato), [1, 0.16, 0.1, 0.02])
    breath = noise(random, t, 2 * pitch, 0.6) * (0.012 + 0.05 * strike(t, 0.05))
    return 0.62 * (tone + breath) * hold(t, seconds - 0.04, 0.04, 0.05) * (0.75 + 0.25 * np.exp(-t / 0.4))


def strings(random, pitch, seconds):
    t = times(seconds + 1.2)
    players = (harmonics(pitch * (detune + 0.0015 * np.sin(2 * np.pi * random.uniform(3, 5) * t)),
                         [1, 0.4, 0.2, 0.09, 0.04]) * strength
               for detune, strength in ((0.997, 0.25), (1, 0.5), (1.0035, 0.25)))
    return sum(players) * hold(t, seconds - 0.1, 0.35, 0.22)


def bass(random, pitch, seconds):
    """Rich enough in harmonics to be heard on small speakers."""
    t = times(seconds + 0.25)
    modes = [(1, 1, 0.8), (2, 0.55, 0.45), (3, 0.25, 0.25), (4, 0.12, 0.14), (5, 0.05, 0.08)]
    return ring(t, pitch, modes, 0.005) * hold(t, seconds - 0.03, 0.001, 0.04)


def kick(random):
    t = times(0.4)
    return sine(glide(t, 150, 54, 0.05)) * strike(t, 0.07)


def bongo(random):
    return ring(times(0.4), random.uniform(215, 225), [(1, 0.7, 0.06), (1.6, 0.3, 0.035), (2.3, 0.18, 0.02)])


def woodblock(random):
    return ring(times(0.15), 880, [(1, 0.55, 0.018), (1.5, 0.22, 0.012), (2.7, 0.12, 0.006)], 0.0006)


def brush(random):
    t = times(0.35)
    return 0.3 * noise(random, t, 2400, 1.3) * strike(t, 0.05) + ring(t, 190, [(1, 0.25, 0.03)])


def shaker(random):
    t = times(0.16)
    return 0.2 * noise(random, t, 6000, 0.6) * strike(t, 0.022, 0.008)


def sleigh_bells(random):
    t = times(0.4)
    return sum(ring(t, pitch, [(1, 0.035, 0.06)], 0.004) for pitch in random.uniform(4200, 7000, 9))
