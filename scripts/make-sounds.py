#!/usr/bin/env python3
"""Makes the game's sounds and music loops into assets/sounds/.

Everything is synthesised here with the standard library alone (envelopes, sweeps,
filtered noise, a few additive instruments), so a sound is changed by editing its recipe
below and running this script again. The output is the same on every run.

Effects are 16-bit PCM WAV. The two music loops are IMA ADPCM WAV (a quarter of the size)
and last a whole number of ADPCM blocks, so that they loop without a gap or a click.

    scripts/make-sounds.py            # writes assets/sounds/*.wav
    scripts/make-sounds.py --out DIR  # somewhere else
"""

import argparse
import math
import os
import random
import struct

RATE = 22050
TAU = 2 * math.pi


# ---- building blocks --------------------------------------------------------------------

def silence(seconds):
    return [0.0] * int(seconds * RATE)


def mix_into(buffer, samples, at_seconds=0.0, gain=1.0, wrap=False):
    """Adds samples into buffer from at_seconds on; with wrap, tails run round to the start."""
    start = int(at_seconds * RATE)
    n = len(buffer)
    for i, s in enumerate(samples):
        j = start + i
        if wrap:
            j %= n
        elif j >= n:
            break
        buffer[j] += s * gain


def envelope(n, attack, decay, sustain=0.0, release=0.0, hold=None):
    """Attack-decay-sustain-release in seconds over n samples (hold: seconds at sustain)."""
    a, d, r = int(attack * RATE), int(decay * RATE), int(release * RATE)
    h = n - a - d - r if hold is None else int(hold * RATE)
    out = []
    for i in range(n):
        if i < a:
            v = i / max(1, a)
        elif i < a + d:
            v = 1 - (1 - sustain) * (i - a) / max(1, d)
        elif i < a + d + max(0, h):
            v = sustain
        else:
            k = i - a - d - max(0, h)
            v = sustain * max(0.0, 1 - k / max(1, r)) if r else 0.0
        out.append(v)
    return out


def exp_decay(n, seconds):
    """An exponential fade that falls to about 1/1000 after `seconds`."""
    k = math.log(1000) / (seconds * RATE)
    return [math.exp(-k * i) for i in range(n)]


def sweep(f0, f1, seconds, shape=1.0):
    """Frequency per sample from f0 to f1 (shape > 1 bends late, < 1 early), exponentially."""
    n = int(seconds * RATE)
    return [f0 * (f1 / f0) ** ((i / max(1, n - 1)) ** shape) for i in range(n)]


def osc(freqs, wave="sine", phase=0.0):
    """An oscillator following a list of frequencies."""
    out = []
    p = phase
    for f in freqs:
        if wave == "sine":
            out.append(math.sin(TAU * p))
        elif wave == "triangle":
            x = p % 1.0
            out.append(4 * x - 1 if x < 0.5 else 3 - 4 * x)
        elif wave == "square":
            out.append(1.0 if (p % 1.0) < 0.5 else -1.0)
        p += f / RATE
    return out


def tone(freq, seconds, wave="sine"):
    return osc([freq] * int(seconds * RATE), wave)


def noise(seconds, rng):
    return [rng.uniform(-1, 1) for _ in range(int(seconds * RATE))]


def lowpass(samples, cutoff):
    """One-pole low-pass; cutoff may be a number or a list per sample."""
    out, y = [], 0.0
    for i, s in enumerate(samples):
        c = cutoff[i] if isinstance(cutoff, list) else cutoff
        a = 1 - math.exp(-TAU * c / RATE)
        y += a * (s - y)
        out.append(y)
    return out


def highpass(samples, cutoff):
    low = lowpass(samples, cutoff)
    return [s - l for s, l in zip(samples, low)]


def mul(a, b):
    return [x * y for x, y in zip(a, b)]


def add(*parts):
    n = max(len(p) for p in parts)
    out = [0.0] * n
    for p in parts:
        for i, s in enumerate(p):
            out[i] += s
    return out


def scale(samples, gain):
    return [s * gain for s in samples]


def normalise(samples, peak):
    top = max(1e-9, max(abs(s) for s in samples))
    return [s * peak / top for s in samples]


def fade_edges(samples, seconds=0.004):
    """Short fades at both ends so no effect starts or stops with a click."""
    n = min(len(samples) // 2, int(seconds * RATE))
    out = list(samples)
    for i in range(n):
        out[i] *= i / n
        out[-1 - i] *= i / n
    return out


def note(name):
    """Frequency of a note such as 'A4' or 'C#5'."""
    names = {"C": -9, "D": -7, "E": -5, "F": -4, "G": -2, "A": 0, "B": 2}
    semis = names[name[0]]
    rest = name[1:]
    if rest.startswith("#"):
        semis, rest = semis + 1, rest[1:]
    elif rest.startswith("b"):
        semis, rest = semis - 1, rest[1:]
    return 440.0 * 2 ** ((semis + 12 * (int(rest) - 4)) / 12)


# ---- instruments --------------------------------------------------------------------------

def bell(freq, seconds, bright=0.5):
    """A struck, glassy tone: a sine with a quickly fading upper partial."""
    n = int(seconds * RATE)
    body = mul(tone(freq, seconds), exp_decay(n, seconds))
    upper = mul(tone(freq * 2.76, seconds), exp_decay(n, seconds * 0.3))
    return mul(add(body, scale(upper, bright)), envelope(n, 0.003, 0, 1, 0, hold=seconds))


def pluck(freq, seconds, wave="triangle"):
    n = int(seconds * RATE)
    return mul(tone(freq, seconds, wave), mul(exp_decay(n, seconds), envelope(n, 0.004, 0, 1, 0, hold=seconds)))


def pad(freqs, seconds, attack, release):
    """Soft held chord: two slightly detuned sines per note."""
    n = int(seconds * RATE)
    voices = []
    for f in freqs:
        voices.append(tone(f * 0.997, seconds))
        voices.append(tone(f * 1.003, seconds, "triangle"))
    return mul(scale(add(*voices), 1 / len(voices)), envelope(n, attack, 0, 1, release))


def hat(seconds, rng):
    n = int(seconds * RATE)
    return mul(highpass(noise(seconds, rng), 6000), exp_decay(n, seconds))


# ---- the effects --------------------------------------------------------------------------

def pickup(rng):
    # Two quick rising notes, a fifth apart: bright and short enough to repeat in a run.
    out = silence(0.22)
    mix_into(out, bell(note("E6"), 0.12, 0.3), 0.0, 0.7)
    mix_into(out, bell(note("B6"), 0.16, 0.3), 0.045, 0.8)
    return out


def veil_cut(rng):
    # A snip: a bright noise burst whose colour falls, with a short metallic ring.
    seconds = 0.16
    n = int(seconds * RATE)
    snip = mul(lowpass(highpass(noise(seconds, rng), 2500), sweep(9000, 2500, seconds)), exp_decay(n, seconds * 0.6))
    ring = mul(tone(3100, seconds), exp_decay(n, seconds * 0.5))
    return add(snip, scale(ring, 0.25))


def obstacle_thud(rng):
    # A dull knock: a falling low sine with a soft noise transient.
    seconds = 0.28
    n = int(seconds * RATE)
    body = mul(osc(sweep(140, 45, seconds, 0.5)), exp_decay(n, seconds))
    knock = mul(lowpass(noise(seconds, rng), 900), exp_decay(n, 0.05))
    return add(body, scale(knock, 0.6))


def ramp_launch(rng):
    # A rising whoosh with a springy tone under it.
    seconds = 0.45
    n = int(seconds * RATE)
    air = mul(lowpass(noise(seconds, rng), sweep(400, 5000, seconds)), envelope(n, 0.12, 0.33, 0, 0))
    spring = mul(osc(sweep(220, 880, seconds, 0.7), "triangle"), envelope(n, 0.01, 0.44, 0, 0))
    return add(scale(air, 0.8), scale(spring, 0.35))


def landing(rng):
    # A soft landing: a padded thump and a brush of noise.
    seconds = 0.22
    n = int(seconds * RATE)
    thump = mul(osc(sweep(110, 60, seconds)), exp_decay(n, seconds * 0.7))
    brush = mul(lowpass(noise(seconds, rng), 1800), exp_decay(n, 0.08))
    return add(thump, scale(brush, 0.5))


def fall(rng):
    # The classic falling whistle, dropping away into the hole.
    seconds = 0.85
    n = int(seconds * RATE)
    whistle = mul(osc(sweep(1100, 160, seconds, 1.4)), envelope(n, 0.02, 0.2, 0.8, 0.4))
    wobble = [1 + 0.15 * math.sin(TAU * 7 * i / RATE) for i in range(n)]
    return mul(whistle, wobble)


def finish_arch(rng):
    # Crossing the arch: a sparkle of high bells over a major chord.
    out = silence(0.7)
    for k, name in enumerate(["C6", "E6", "G6", "C7"]):
        mix_into(out, bell(note(name), 0.5, 0.6), 0.04 * k, 0.5)
    mix_into(out, pad([note("C5"), note("E5"), note("G5")], 0.6, 0.01, 0.4), 0, 0.35)
    return out


def groom_happy(rng):
    # A cheerful "yay": a quick rising major arpeggio on a bright pluck.
    out = silence(0.55)
    for k, name in enumerate(["G4", "B4", "D5", "G5"]):
        mix_into(out, pluck(note(name), 0.3, "square"), 0.07 * k, 0.25)
        mix_into(out, pluck(note(name) * 2, 0.2), 0.07 * k, 0.2)
    return out


def groom_sad(rng):
    # A sagging "aww": a falling tone with a slow wobble.
    seconds = 0.8
    n = int(seconds * RATE)
    freqs = sweep(note("E4"), note("A3"), seconds, 1.6)
    freqs = [f * (1 + 0.02 * math.sin(TAU * 5 * i / RATE)) for i, f in enumerate(freqs)]
    voice = add(osc(freqs, "triangle"), scale(osc([f * 2 for f in freqs]), 0.3))
    return mul(lowpass(voice, 1500), envelope(n, 0.05, 0.1, 0.8, 0.4))


def win_jingle(rng):
    # Four rising notes and a held chord.
    out = silence(1.5)
    beat = 0.12
    for k, name in enumerate(["C5", "E5", "G5"]):
        mix_into(out, pluck(note(name), 0.25, "square"), beat * k, 0.22)
        mix_into(out, bell(note(name), 0.3), beat * k, 0.35)
    mix_into(out, pad([note("C5"), note("E5"), note("G5"), note("C6")], 1.1, 0.01, 0.7), beat * 3, 0.5)
    mix_into(out, bell(note("C6"), 1.0, 0.5), beat * 3, 0.5)
    return out


def lose_jingle(rng):
    # Three falling steps and a drooping last note, as on a muted horn.
    out = silence(1.5)
    for k, name in enumerate(["G4", "F#4", "F4"]):
        mix_into(out, mul(lowpass(tone(note(name), 0.3, "square"), 1200), envelope(int(0.3 * RATE), 0.02, 0.05, 0.7, 0.1)),
                 0.3 * k, 0.3)
    seconds = 0.65
    n = int(seconds * RATE)
    last = [note("E4") * (1 + 0.025 * math.sin(TAU * 6 * i / RATE)) * (1 - 0.05 * i / n) for i in range(n)]
    mix_into(out, mul(lowpass(osc(last, "square"), 1100), envelope(n, 0.02, 0.1, 0.8, 0.35)), 0.9, 0.3)
    return out


def ui_tap(rng):
    # A small dry click.
    seconds = 0.06
    n = int(seconds * RATE)
    return add(mul(tone(1800, seconds), exp_decay(n, 0.03)), scale(mul(highpass(noise(seconds, rng), 3000), exp_decay(n, 0.01)), 0.4))


def score_tick(rng):
    # The count-up tick: shorter and softer than the tap, so a run of them reads as one roll.
    seconds = 0.035
    n = int(seconds * RATE)
    return mul(tone(2600, seconds), exp_decay(n, 0.02))


# Each sound with the peak it is scaled to: the peaks even out how loud they seem (a held
# horn note needs a lower peak than a short click to sit at the same loudness).
EFFECTS = {
    "pickup": (pickup, 0.8),
    "veil_cut": (veil_cut, 0.8),
    "obstacle_thud": (obstacle_thud, 0.9),
    "ramp_launch": (ramp_launch, 0.75),
    "landing": (landing, 0.8),
    "fall": (fall, 0.55),
    "finish_arch": (finish_arch, 0.75),
    "groom_happy": (groom_happy, 0.75),
    "groom_sad": (groom_sad, 0.6),
    "win_jingle": (win_jingle, 0.8),
    "lose_jingle": (lose_jingle, 0.45),
    "ui_tap": (ui_tap, 0.6),
    "score_tick": (score_tick, 0.4),
}


# ---- the music ---------------------------------------------------------------------------

ADPCM_BLOCK = 512                          # bytes per mono IMA ADPCM block
ADPCM_SAMPLES = (ADPCM_BLOCK - 4) * 2 + 1  # samples each block holds


def loop_length(seconds):
    """The loop length in samples nearest `seconds` that is a whole number of blocks."""
    return max(1, round(seconds * RATE / ADPCM_SAMPLES)) * ADPCM_SAMPLES


def music_play(rng):
    # Light and bouncy: C Am F G, bass on the beats, chord plucks off them, a bell tune and
    # quiet hats, four bars at about 120 beats a minute.
    n = loop_length(8.0)
    out = [0.0] * n
    beat = n / RATE / 16
    chords = [["C", "E", "G"], ["A", "C", "E"], ["F", "A", "C"], ["G", "B", "D"]]
    tune = ["E5", "G5", "C6", "G5", "E5", "A5", "C6", "A5", "F5", "A5", "C6", "A5", "D5", "G5", "B5", "D6"]
    for bar, chord in enumerate(chords):
        root = note(chord[0] + "2")
        for b in range(4):
            t = (bar * 4 + b) * beat
            mix_into(out, pluck(root if b % 2 == 0 else root * 1.5, beat * 0.9, "sine"), t, 0.55, wrap=True)
            mix_into(out, hat(0.05, rng), t + beat / 2, 0.08, wrap=True)
            for name in chord:
                mix_into(out, pluck(note(name + "4"), beat * 0.45), t + beat / 2, 0.12, wrap=True)
            mix_into(out, bell(note(tune[bar * 4 + b]), beat * 1.4, 0.25), t, 0.22, wrap=True)
            if b in (1, 3):
                mix_into(out, bell(note(tune[bar * 4 + b]) * 2, beat * 0.8, 0.2), t + beat / 2, 0.08, wrap=True)
    return out


def music_menu(rng):
    # Calm: two slow pad chords that breathe, and a few soft bell notes over them.
    n = loop_length(9.0)
    out = [0.0] * n
    half = n / RATE / 2
    mix_into(out, pad([note("F3"), note("A3"), note("C4"), note("E4")], half + 0.8, 0.9, 0.9), 0, 0.5, wrap=True)
    mix_into(out, pad([note("C3"), note("G3"), note("B3"), note("E4")], half + 0.8, 0.9, 0.9), half, 0.5, wrap=True)
    step = n / RATE / 8
    for k, name in enumerate(["A4", "C5", "E5", "C5", "G4", "B4", "E5", "D5"]):
        mix_into(out, bell(note(name), step * 1.8, 0.2), k * step, 0.25, wrap=True)
    return out


MUSIC = {
    "music_play": (music_play, 0.6),
    "music_menu": (music_menu, 0.5),
}


# ---- writing --------------------------------------------------------------------------------

def to_pcm16(samples):
    return [max(-32767, min(32767, int(round(s * 32767)))) for s in samples]


def write_pcm(path, samples):
    data = struct.pack("<%dh" % len(samples), *to_pcm16(samples))
    fmt = struct.pack("<HHIIHH", 1, 1, RATE, RATE * 2, 2, 16)
    with open(path, "wb") as f:
        f.write(b"RIFF" + struct.pack("<I", 4 + 8 + len(fmt) + 8 + len(data)) + b"WAVE")
        f.write(b"fmt " + struct.pack("<I", len(fmt)) + fmt)
        f.write(b"data" + struct.pack("<I", len(data)) + data)


IMA_STEPS = [
    7, 8, 9, 10, 11, 12, 13, 14, 16, 17, 19, 21, 23, 25, 28, 31, 34, 37, 41, 45, 50, 55, 60, 66, 73, 80, 88, 97,
    107, 118, 130, 143, 157, 173, 190, 209, 230, 253, 279, 307, 337, 371, 408, 449, 494, 544, 598, 658, 724, 796,
    876, 963, 1060, 1166, 1282, 1411, 1552, 1707, 1878, 2066, 2272, 2499, 2749, 3024, 3327, 3660, 4026, 4428, 4871,
    5358, 5894, 6484, 7132, 7845, 8630, 9493, 10442, 11487, 12635, 13899, 15289, 16818, 18500, 20350, 22385, 24623,
    27086, 29794, 32767,
]
IMA_INDEX = [-1, -1, -1, -1, 2, 4, 6, 8]


def ima_encode_block(pcm, index):
    """One mono block: header (first sample, step index) then 4-bit codes, low nibble first."""
    predicted = pcm[0]
    header = struct.pack("<hBB", predicted, index, 0)
    codes = []
    for sample in pcm[1:]:
        step = IMA_STEPS[index]
        diff = sample - predicted
        code = 0
        if diff < 0:
            code, diff = 8, -diff
        delta = step >> 3
        if diff >= step:
            code |= 4
            diff -= step
            delta += step
        if diff >= step >> 1:
            code |= 2
            diff -= step >> 1
            delta += step >> 1
        if diff >= step >> 2:
            code |= 1
            delta += step >> 2
        predicted = max(-32768, min(32767, predicted - delta if code & 8 else predicted + delta))
        index = max(0, min(88, index + IMA_INDEX[code & 7]))
        codes.append(code)
    body = bytes(codes[i] | (codes[i + 1] << 4) for i in range(0, len(codes), 2))
    return header + body, index


def write_ima_adpcm(path, samples):
    pcm = to_pcm16(samples)
    assert len(pcm) % ADPCM_SAMPLES == 0, "music must be whole blocks long"
    blocks, index = [], 0
    for start in range(0, len(pcm), ADPCM_SAMPLES):
        block, index = ima_encode_block(pcm[start:start + ADPCM_SAMPLES], index)
        blocks.append(block)
    data = b"".join(blocks)
    fmt = struct.pack("<HHIIHHHH", 0x11, 1, RATE, RATE * ADPCM_BLOCK // ADPCM_SAMPLES, ADPCM_BLOCK, 4, 2, ADPCM_SAMPLES)
    fact = struct.pack("<I", len(pcm))
    with open(path, "wb") as f:
        f.write(b"RIFF" + struct.pack("<I", 4 + 8 + len(fmt) + 8 + len(fact) + 8 + len(data)) + b"WAVE")
        f.write(b"fmt " + struct.pack("<I", len(fmt)) + fmt)
        f.write(b"fact" + struct.pack("<I", len(fact)) + fact)
        f.write(b"data" + struct.pack("<I", len(data)) + data)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", default=os.path.join(here, "..", "assets", "sounds"))
    args = parser.parse_args()
    os.makedirs(args.out, exist_ok=True)
    total = 0
    for name, (make, peak) in EFFECTS.items():
        rng = random.Random(name)  # each sound its own seed: editing one leaves the rest
        path = os.path.join(args.out, name + ".wav")
        write_pcm(path, normalise(fade_edges(make(rng)), peak))
        total += os.path.getsize(path)
    for name, (make, peak) in MUSIC.items():
        rng = random.Random(name)
        path = os.path.join(args.out, name + ".wav")
        write_ima_adpcm(path, normalise(make(rng), peak))
        total += os.path.getsize(path)
    print("wrote %d sounds to %s, %d KB in all" % (len(EFFECTS) + len(MUSIC), os.path.normpath(args.out), total // 1024))


if __name__ == "__main__":
    main()
