#!/usr/bin/env python3
"""Makes docs/moments.png: a strip of the moments of a level (start, pick-up, cut, flight,
finish with a happy groom, finish with a sad groom, fall, result), drawn by the game itself.

It plays three small levels written for the purpose (a copy of content/ with its own level
list) headless and offscreen with a fixed time step and seed, keeps every fifth frame with
the game's --screenshot-every, and lays the chosen frames side by side. The runs repeat
exactly, so the frame numbers below pick the same moments every time; after a change to
the game's timing, look at the frames (--keep) and move the numbers.

  scripts/moments.py [--game build/default/app/longveil] [--out docs/moments.png] [--keep DIR]
"""
import argparse, json, os, shutil, struct, subprocess, sys, tempfile, zlib

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
EVERY = 5

# Three levels: collect, lose the veil to a block across the road, grow it back, fly off a
# ramp and reach a happy groom; reach the groom with too short a veil; fall into a hole.
LEVELS = {
    "moments_happy": {
        "roadWidth": 5,
        "road": [{"length": 40}, {"length": 20, "turn": 20}, {"length": 30}, {"length": 20, "turn": -20}, {"length": 40}],
        "items": [
            {"type": "pickup", "at": 5, "to": 11, "x": 0, "bonus": 1, "step": 3},
            {"type": "obstacle", "at": 18, "x": 0, "width": 5},
            {"type": "pickup", "at": 24, "to": 66, "x": 0, "bonus": 2, "step": 3},
            {"type": "ramp", "at": 78},
            {"type": "pickup", "at": 100, "to": 130, "x": 0, "bonus": 3, "step": 3},
        ],
    },
    "moments_sad": {
        "roadWidth": 5,
        "road": [{"length": 30}, {"length": 20, "turn": -20}, {"length": 20}],
        "items": [{"type": "pickup", "at": 8, "to": 14, "x": 0, "bonus": 1, "step": 3}],
    },
    "moments_fall": {
        "roadWidth": 5,
        "road": [{"length": 50}],
        "items": [
            {"type": "pickup", "at": 5, "to": 11, "x": 0, "bonus": 1, "step": 3},
            {"type": "hole", "at": 20, "x": 0, "width": 5},
        ],
    },
}

# (caption, frame number): every number is a multiple of EVERY.
MOMENTS = [
    ("start", 50),
    ("pick-up", 130),
    ("cut", 245),
    ("flight", 925),
    ("finish, happy", 1495),
    ("finish, sad", 2245),
    ("fall", 2560),
    ("result", 2600),
]


def read_png(path):
    data = open(path, "rb").read()
    pos, idat, width, height, channels = 8, b"", 0, 0, 3
    while pos < len(data):
        (length,) = struct.unpack(">I", data[pos:pos + 4])
        kind, body = data[pos + 4:pos + 8], data[pos + 8:pos + 8 + length]
        pos += 12 + length
        if kind == b"IHDR":
            width, height, _, colour = struct.unpack(">IIBB", body[:10])
            channels = {0: 1, 2: 3, 6: 4}[colour]
        elif kind == b"IDAT":
            idat += body
    raw, stride, rows, previous, i = zlib.decompress(idat), width * channels, [], bytearray(width * channels), 0
    for _ in range(height):
        kind, line = raw[i], bytearray(raw[i + 1:i + 1 + stride])
        i += 1 + stride
        for x in range(stride):
            a = line[x - channels] if x >= channels else 0
            b = previous[x]
            c = previous[x - channels] if x >= channels else 0
            if kind == 1:
                line[x] = (line[x] + a) & 255
            elif kind == 2:
                line[x] = (line[x] + b) & 255
            elif kind == 3:
                line[x] = (line[x] + ((a + b) >> 1)) & 255
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[x] = (line[x] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(bytes(line))
        previous = line
    return width, height, channels, rows


def write_png(path, width, height, rows):
    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF)
    raw = b"".join(b"\x00" + row for row in rows)
    with open(path, "wb") as out:
        out.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)) +
                  chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def shrink(path, scale):
    """Every `scale`-th pixel of every `scale`-th row, as RGB rows."""
    width, height, channels, rows = read_png(path)
    out = []
    for y in range(0, height - scale + 1, scale):
        row = rows[y]
        out.append(b"".join(row[x * channels:x * channels + 3] for x in range(0, width - scale + 1, scale)))
    return out


def strip(paths, out, scale=3, gap=6, background=b"\x30\x30\x38"):
    tiles = [shrink(p, scale) for p in paths]
    tile_w, tile_h = len(tiles[0][0]) // 3, len(tiles[0])
    width = len(tiles) * tile_w + (len(tiles) + 1) * gap
    rows = [background * width] * gap
    for y in range(tile_h):
        rows.append(background * gap + b"".join(t[y] + background * gap for t in tiles))
    rows += [background * width] * gap
    write_png(out, width, len(rows), rows)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--game", default=os.path.join(ROOT, "build/default/app/longveil"))
    parser.add_argument("--out", default=os.path.join(ROOT, "docs/moments.png"))
    parser.add_argument("--keep", help="keep the frames in this folder")
    args = parser.parse_args()

    work = tempfile.mkdtemp(prefix="longveil-moments-")
    try:
        content = os.path.join(work, "content")
        shutil.copytree(os.path.join(ROOT, "content"), content)
        entries = []
        for name, level in LEVELS.items():
            with open(os.path.join(content, "levels", name + ".json"), "w") as f:
                json.dump(level, f, indent=2)
            entries.append({"sceneName": name, "notPlayableAfterComplete": False, "biomIndex": 0})
        with open(os.path.join(content, "levels", "levels.json"), "w") as f:
            json.dump({"nonRandomProgressionAfterAllLevelsComplete": True, "generatedAfterList": False,
                       "levels": entries}, f, indent=2)
        frames = args.keep or os.path.join(work, "frames")
        os.makedirs(frames, exist_ok=True)
        last = max(frame for _, frame in MOMENTS)
        command = [args.game, "--headless", "--content", content, "--prefs", os.path.join(work, "prefs.db"),
                   "--seed", "1", "--max-frames", str(last + EVERY), "--screenshot-every", str(EVERY),
                   "--screenshot", os.path.join(frames, "frame.png")]
        subprocess.run(command, check=True, env=dict(os.environ, SDL_VIDEODRIVER="offscreen"), stdout=subprocess.DEVNULL)
        paths = [os.path.join(frames, "frame-%06d.png" % frame) for _, frame in MOMENTS]
        missing = [p for p in paths if not os.path.exists(p)]
        if missing:
            sys.exit("moments: the run drew no " + ", ".join(missing))
        strip(paths, args.out)
        print("moments: wrote " + args.out + " (" + ", ".join(caption for caption, _ in MOMENTS) + ")")
    finally:
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()
