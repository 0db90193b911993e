# Watches a region of the X server's pixels from outside the page, for the benchmarks that time
# when something is drawn: a page can believe it has drawn while the window still shows old content.
# Usage: screen-watch.py X Y WIDTH HEIGHT   (root window coordinates; run with the display's env)
# It samples the region as fast as it can, keeping a hash per 32-px tile of every changed picture,
# and prints "ready" once sampling. Each line "find SINCE X Y WIDTH HEIGHT" on its input (SINCE in
# epoch microseconds, the rectangle relative to the region) answers "screen <epoch µs>": the first
# moment at or after SINCE when the tiles centred in that rectangle (or, for a box thinner than a
# tile, the tiles it touches) showed what they show now
# ("screen none" if they never did before now). It ends when its input closes.
import queue
import sys
import threading
import time
import zlib

import gi

gi.require_version('Gdk', '3.0')
from gi.repository import Gdk  # noqa: E402

TILE = 32
left, top, width, height = (int(value) for value in sys.argv[1:5])
columns = (width + TILE - 1) // TILE
root = Gdk.get_default_root_window()
commands = queue.Queue()
history = []  # (epoch µs, tile hashes) for each picture that differs from the one before


def now_us():
    return time.time_ns() // 1000


def sample():
    picture = Gdk.pixbuf_get_from_window(root, left, top, width, height)
    data, stride, channels = picture.get_pixels(), picture.get_rowstride(), picture.get_n_channels()
    tiles = []
    for tile_top in range(0, height, TILE):
        for tile_left in range(0, width, TILE):
            span = min(TILE, width - tile_left) * channels
            crc = 0
            for row in range(tile_top, min(tile_top + TILE, height)):
                start = row * stride + tile_left * channels
                crc = zlib.crc32(data[start:start + span], crc)
            tiles.append(crc)
    return tuple(tiles)


def find(since, x, y, w, h):
    cells = [(row, column) for row in range((height + TILE - 1) // TILE) for column in range(columns)]
    wanted = [row * columns + column for row, column in cells
              if x <= column * TILE + TILE / 2 < x + w and y <= row * TILE + TILE / 2 < y + h]
    # A box thinner than a tile: the tiles it touches.
    wanted = wanted or [row * columns + column for row, column in cells
                        if column * TILE < x + w and x < (column + 1) * TILE and row * TILE < y + h and y < (row + 1) * TILE]
    final = history[-1][1]
    # The picture showing at SINCE is the last one taken before it.
    first = max([i for i, (at, _) in enumerate(history) if at <= since] or [0])
    for at, tiles in history[first:]:
        if all(tiles[i] == final[i] for i in wanted):
            return max(at, since)
    return None


def read_commands():
    for line in sys.stdin:
        commands.put(line.split())
    commands.put(None)


threading.Thread(target=read_commands, daemon=True).start()
history.append((now_us(), sample()))
print('ready', flush=True)
while True:
    at, tiles = now_us(), sample()
    if tiles != history[-1][1]:
        history.append((at, tiles))
    try:
        command = commands.get_nowait()
    except queue.Empty:
        continue
    if command is None:
        break
    if command and command[0] == 'find':
        found = find(*(int(float(value)) for value in command[1:6]))
        print(f'screen {found if found is not None else "none"}', flush=True)
