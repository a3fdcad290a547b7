#!/usr/bin/env bash
# Draws a frame of every shipped theme as this tree's game shows it and as an earlier
# revision showed it, and puts them side by side in docs/themes.png: the earlier frames
# along the top, this tree's along the bottom, one theme a column in the order they come.
#
#   scripts/theme-frames.sh [REVISION]
#
# REVISION is what "before" means (default: the last revision before the themes' text,
# items and edges were reworked). Both are built with the default preset; frames are drawn
# offscreen, so no display is needed. Each theme is reached as a player reaches it: the
# levels before it are played headless first, then the frame is taken well into its run.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
before=${1:-2b0cbb8}
frame=330           # frames into the theme's level: the bride under way, pick-ups taken
themes=5
work=$(mktemp -d)
trap 'git -C "$root" worktree remove --force "$work/before" >/dev/null 2>&1 || true; rm -rf "$work"' EXIT

build() {  # build TREE: the game executable of that tree
  (cd "$1" && cmake --preset default >/dev/null && cmake --build --preset default -j"${JOBS:-6}" --target longveil >/dev/null)
}

shoot() {  # shoot GAME OUTDIR: one PNG a theme
  local game=$1 out=$2
  mkdir -p "$out"
  for ((k = 1; k <= themes; ++k)); do
    local prefs="$out/prefs-$k.db"
    rm -f "$prefs"
    if ((k > 1)); then
      SDL_VIDEODRIVER=offscreen "$game" --headless --prefs "$prefs" --levels $((k - 1)) >/dev/null
    fi
    SDL_VIDEODRIVER=offscreen "$game" --headless --prefs "$prefs" --max-frames "$frame" --screenshot "$out/theme-$k.png" >/dev/null
  done
}

echo "theme-frames: building this tree"
build "$root"
echo "theme-frames: building $before"
git -C "$root" worktree add --detach "$work/before" "$before" >/dev/null 2>&1
build "$work/before"
shoot "$work/before/build/default/app/longveil" "$work/shots/before"
shoot "$root/build/default/app/longveil" "$work/shots/after"

python3 - "$work/shots" "$themes" "$root/docs/themes.png" <<'PY'
# Half-size copies of the frames in a grid, written as an RGB PNG (zlib only, no imaging library).
import struct, sys, zlib

def read(path):
    data = open(path, 'rb').read()
    pos, idat = 8, b''
    while pos < len(data):
        length, kind = struct.unpack('>I4s', data[pos:pos + 8])
        chunk = data[pos + 8:pos + 8 + length]
        pos += 12 + length
        if kind == b'IHDR':
            width, height, _, colour = struct.unpack('>IIBB', chunk[:10])
        elif kind == b'IDAT':
            idat += chunk
    bpp = {2: 3, 6: 4}[colour]
    raw, stride = zlib.decompress(idat), width * bpp
    rows, prev, at = [], bytearray(stride), 0
    for _ in range(height):
        kind, line = raw[at], bytearray(raw[at + 1:at + 1 + stride])
        at += 1 + stride
        for x in range(stride):
            a = line[x - bpp] if x >= bpp else 0
            b, c = prev[x], prev[x - bpp] if x >= bpp else 0
            if kind == 1: line[x] = (line[x] + a) & 255
            elif kind == 2: line[x] = (line[x] + b) & 255
            elif kind == 3: line[x] = (line[x] + (a + b) // 2) & 255
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[x] = (line[x] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(bytes(v for i in range(width) for v in line[i * bpp:i * bpp + 3]))
        prev = line
    return width, height, rows

def half(width, height, rows):
    out = []
    for y in range(0, height - 1, 2):
        a, b = rows[y], rows[y + 1]
        out.append(bytes((a[3 * x + c] + a[3 * x + 3 + c] + b[3 * x + c] + b[3 * x + 3 + c]) // 4
                         for x in range(0, width - 1, 2) for c in range(3)))
    return out

shots, themes, target = sys.argv[1], int(sys.argv[2]), sys.argv[3]
gap = 6
grid = []
for which in ('before', 'after'):
    tiles = [half(*read(f'{shots}/{which}/theme-{k}.png')) for k in range(1, themes + 1)]
    for y in range(len(tiles[0])):
        grid.append((b'\xff\xff\xff' * gap).join(tile[y] for tile in tiles))
    if which == 'before':
        grid += [b'\xff\xff\xff' * (len(grid[0]) // 3)] * gap
width, height = len(grid[0]) // 3, len(grid)

def chunk(kind, body):
    return struct.pack('>I', len(body)) + kind + body + struct.pack('>I', zlib.crc32(kind + body) & 0xffffffff)

with open(target, 'wb') as out:
    out.write(b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', width, height, 8, 2, 0, 0, 0)) +
              chunk(b'IDAT', zlib.compress(b''.join(b'\x00' + row for row in grid), 9)) + chunk(b'IEND', b''))
print(f'theme-frames: wrote {target} ({width} x {height})')
PY
