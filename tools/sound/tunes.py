"""The four tunes, in the notation of score.py."""
from sound.instruments import (bass, bongo, brush, celesta, harp, kalimba, kick, marimba, ocarina, shaker, sleigh_bells,
                               strings, vibraphone, woodblock)
from sound.score import Bass, Drum, Harmony, Melody, Section, Tune


def setting_out():
    """The home screen: an easy stroll in G major."""
    opening = """b4 - d5 - g5 - - f#5 | f#5 - d5 - b4 - - . | c5 - e5 - g5 - a5 g5 | f#5 - e5 - d5 - - . |
                 b4 - d5 - g5 - - a5 | b5 - g5 - e5 - - g5 |"""
    question = opening + "a5 - e5 g5 e5 - c5 e5 | d5 - - - . . g4 a4"
    answer = opening + "a5 - e5 g5 f#5 - a5 - | g5 - - - - - . ."
    bridge = """e5 - - g5 c6 - b5 a5 | a5 - - f#5 d5 - - . | d5 - - f#5 b5 - a5 f#5 | g5 - - e5 b4 - - . |
                c5 - e5 - a5 - g5 e5 | d5 - f#5 - b5 - a5 f#5 | g5 - e5 g5 c6 - b5 g5 | a5 - - - - - . ."""
    second_voice = """g4 - - - b4 - - - | b4 - - - f#4 - - - | g4 - - - c5 - - - | a4 - - - f#4 - a4 - |
                      g4 - - - b4 - - - | g4 - - - b4 - - - | c5 - - - a4 - c5 - | b4 - - - - - . ."""
    answer_chords = "G | Bm | C | D | G | Em | Am D | G"

    picking = Harmony(harp, "1 2 3 2 4 3 2 3", 0.36, -0.45)
    stroll = [Bass(bass, "1 - - . 5 - - . | 1 - - 1 5 - 1 -", 0.5), Drum(shaker, "x . X x x . X x", 0.4, 0.5)]
    beat = [Drum(kick, "X . . . x . . .", 0.5), Drum(brush, ". . X . . . X . | . . X . . . X x", 0.4, 0.15)]
    return Tune(tempo=105, eighths=8, swing=0.2, room_seconds=1.8, room_volume=0.4, sections=[
        Section("G | Bm | C | D | G | Em | Am | D", [Melody(kalimba, question, 0.8, 0.1), picking, *stroll]),
        Section(answer_chords, [Melody(ocarina, answer, 0.62, 0.1), picking, *stroll, *beat]),
        Section("C | D | Bm | Em | Am | Bm | C | D", [
            Melody(vibraphone, bridge, 0.56, 0.1), Harmony(strings, "x - - - - - - -", 0.16, 0.3),
            Harmony(harp, ". . x . . . x .", 0.22, -0.45), Bass(bass, "1 - - 1 5 - 3 -", 0.5), stroll[1], *beat]),
        Section(answer_chords, [
            Melody(kalimba, answer, 0.8, 0.1), Melody(ocarina, second_voice, 0.34, 0.4), picking, *stroll, *beat]),
    ])


def vine_swing():
    """A bouncing marimba tune in D, with a flat seventh."""
    hook = """d5 . f#5 a5 . f#5 a5 b5 | g5 . e5 c5 . e5 g5 . | b4 . d5 g5 . d5 g5 a5 | f#5 - e5 d5 - . a4 . |
              d5 . f#5 a5 . f#5 a5 b5 | c6 . b5 g5 . e5 g5 . | b5 . g5 d5 e5 . a5 e5 | d5 - - . . . . ."""
    second_voice = """a4 - - - f#4 - - - | g4 - - - e4 - g4 - | g4 - - - b4 - - - | a4 - - - - - . . |
                      a4 - - - d5 - - - | e5 - - - c5 - - - | d5 - b4 - c#5 - a4 - | f#4 - - - a4 b4 a4 ."""
    flight = """f#5 - - - b5 - a5 f#5 | g5 - - - d5 - - e5 | f#5 - a5 - f#5 - e5 d5 | e5 - - - - - . . |
                f#5 - - - b5 - c#6 d6 | b5 - - - g5 - - a5 | b5 - g5 - e5 - f#5 g5 | a5 - - - - - . ."""
    clearing = """b4 d5 . b4 g4 . . . | a4 d5 . a4 f#4 . . . | g4 b4 . e5 . d5 b4 . | d5 - b4 - . . . . |
                  b4 d5 . g5 . f#5 g5 . | a5 f#5 . d5 . e5 f#5 . | g5 . e5 . c5 . e5 . | e5 - c#5 - a4 - . ."""
    hook_chords = "D | C | G | D | D | C | G A | D"

    lead = Melody(marimba, hook, 0.9, 0.1)
    hands = [Drum(bongo, ". . X . . x X . | . . X . . x X x", 0.4, -0.3), Drum(shaker, "X x X x X x X x", 0.35, 0.5)]
    groove = [Bass(bass, "1 - . 1 5 - . . | 1 - . 1 . 5 8 .", 0.55), Drum(kick, "X . . x X . . .", 0.5), *hands]
    chops = Harmony(harp, ". . x . . x . .", 0.24, -0.45)
    clave = Drum(woodblock, "X . . X . . X . | . . X . X . . .", 0.28, 0.4)
    return Tune(tempo=120, eighths=8, swing=0.08, room_seconds=1.4, room_volume=0.35, sections=[
        Section(hook_chords, [lead, chops, *groove]),
        Section(hook_chords, [lead, Melody(ocarina, second_voice, 0.34, 0.4), chops, clave, *groove]),
        Section("Bm | G | D | A | Bm | G | Em | A", [
            Melody(ocarina, flight, 0.58, 0.1), Harmony(marimba, "1 3 2 4 1 3 2 3", 0.36, -0.45), *groove]),
        Section(hook_chords, [Melody(harp, hook, 0.75, 0.1), Harmony(marimba, ". x . x . . x .", 0.2, -0.45), clave,
                              *groove]),
        Section("G | D | Em | Bm | G | D | C | A", [
            Melody(kalimba, clearing, 0.75, 0.1), Harmony(strings, "x - - - - - - -", 0.17, -0.3),
            Bass(bass, "1 - - - - - 5 -", 0.5), *hands]),
    ])


def crystal_steps():
    """A tiptoeing vibraphone in A minor, in a large cave."""
    theme = """e5 - - a5 - - g5 e5 | f#5 - - d5 - - . . | e5 - - a5 - - b5 c6 | b5 - - g5 - - . . |
               a5 - - e5 - - c5 e5 | d5 - - g5 - - d5 b4 | c5 - e5 - d5 - b4 - | a4 - - - - - . ."""
    glints = """. . . . . . . . | . . . . . a5 d6 a5 | . . . . . . . . | . . . . . b5 e6 b5 |
                . . . . . . . . | . . . . . . . . | . . . . . . . . | . . e5 a5 c6 e6 c6 a5"""
    descent = """. . f5 e5 f5 - a5 - | g5 - - - d5 - - - | . . e5 d5 e5 - g5 - | a5 - - - e5 - - - |
                 . . f5 e5 f5 - c6 - | b5 - - - g5 - e5 - | a5 - - - c6 - a5 - | g#5 - - - b5 - - ."""
    drips = """c6 . a5 . e5 . . . | b5 . g5 . d5 . . . | a5 . f5 . c5 . d5 . | e5 - - - . . . . |
               c6 . a5 . e5 . a5 . | b5 . g5 . e5 . g5 . | f5 . a5 . d5 . f5 . | e5 - - - g#4 - b4 -"""
    theme_chords = "Am7 | D | Am7 | Em7 | Fmaj7 | G | Fmaj7 G | Am7"

    lead = Melody(vibraphone, theme, 0.6, -0.1)
    ripple = Harmony(kalimba, "1 . 3 4 . 2 3 .", 0.3, 0.45)
    mist = Harmony(strings, "x - - - - - - -", 0.13, -0.3)
    tiptoe = [Bass(bass, "1 - . 1 . . 5 . | 1 - . 1 . 5 8 .", 0.55), Drum(kick, "X . . x . . . .", 0.5),
              Drum(woodblock, ". . X . . . X . | . . X . . . X x", 0.3, -0.35)]
    sand = Drum(shaker, "x X x X x X x X", 0.3, 0.5)
    return Tune(tempo=100, eighths=8, swing=0.14, room_seconds=3, room_volume=0.55, sections=[
        Section(theme_chords, [lead, ripple, *tiptoe]),
        Section("Dm7 | G | Cmaj7 | Fmaj7 | Dm7 | Em7 | Fmaj7 | E", [
            Melody(ocarina, descent, 0.55, -0.1), ripple, mist, sand, *tiptoe]),
        Section(theme_chords, [lead, Melody(celesta, glints, 0.26, 0.6), Harmony(harp, "1 2 3 4 3 2 3 2", 0.3, 0.4),
                               sand, Drum(brush, ". . . . X . . .", 0.35), *tiptoe]),
        Section("Fmaj7 | Em7 | Dm7 | Am7 | Fmaj7 | Em7 | Dm7 | E", [
            Melody(marimba, drips, 0.75, -0.1), mist, Bass(bass, "1 - - - - - 5 -", 0.5), sand,
            Drum(bongo, ". . . X . . x .", 0.35, 0.3)]),
    ])


def aurora_waltz():
    """A music box's waltz in D minor that opens into F major."""
    waltz = """a4 - d5 - f5 - | a5 - - - g5 f5 | f5 - - d5 bb4 - | c5 - - - a4 - |
               bb4 - d5 - g5 - | f5 - - e5 d5 - | g5 - f5 - d5 - | e5 - - - . . |
               a4 - d5 - f5 - | a5 - - - bb5 c6 | d6 - - bb5 f5 - | a5 - - - f5 - |
               g5 - bb5 - g5 - | e5 - - d5 c#5 - | d5 - - - - - | . . . . . ."""
    sky = """c5 - f5 - a5 - | g5 - - - e5 - | f5 - a5 - d6 - | c6 - - - a5 - |
             bb5 - - a5 f5 - | a5 - - g5 f5 - | g5 - d5 - f5 - | e5 - - - . . |
             c5 - f5 - a5 - | c6 - - - g5 - | a5 - f5 - a5 - | d6 - - - bb5 - |
             bb5 - a5 - g5 - | f5 - g5 - f5 - | e5 - - - c#5 - | a4 - - - . ."""
    flurry = """d5 f5 bb5 - f5 - | c5 f5 a5 - f5 - | bb4 d5 g5 - d5 - | a4 d5 f5 - - - |
                d5 f5 bb5 - d6 - | c6 - a5 - f5 - | e5 - a5 - c#6 - | e5 - - - . ."""
    waltz_chords = "Dm | Dm | Bb | F | Gm | Dm | Gm | A | Dm | Dm | Bb | F | Gm | A | Dm | Dm"

    lead = Melody(celesta, waltz, 0.66, 0.1)
    steps = Harmony(harp, ". . x . x .", 0.2, -0.45)
    glow = Harmony(strings, "x - - - - -", 0.15, 0.35)
    ground = [Bass(bass, "1 - - - . . | 1 - - . 5 .", 0.52), Drum(kick, "X . . . . .", 0.4)]
    bells = Drum(sleigh_bells, ". . X . x . | . . X x X .", 0.55, 0.5)
    brushes = Drum(brush, ". . x . x .", 0.35, -0.15)
    return Tune(tempo=150, eighths=6, swing=0, room_seconds=2.4, room_volume=0.5, sections=[
        Section(waltz_chords, [lead, steps, brushes, *ground]),
        Section("F | C | Dm | Am | Bb | F | Gm | C | F | C | Dm | Bb | Gm | Bb | A | A", [
            Melody(ocarina, sky, 0.56, 0.1), Harmony(harp, "1 2 3 4 3 2", 0.32, -0.45), glow, bells, *ground]),
        Section(waltz_chords, [lead, Melody(ocarina, waltz, 0.3, -0.2, octave=-1), steps, bells, brushes, *ground]),
        Section("Bb | F | Gm | Dm | Bb | F | A | A", [
            Melody(kalimba, flurry, 0.66, 0.1), glow, Bass(bass, "1 - - - - -", 0.48), bells]),
    ])


TUNES = {"bgm_main": setting_out(), "bgm_game1": vine_swing(), "bgm_game2": crystal_steps(),
         "bgm_game3": aurora_waltz()}
