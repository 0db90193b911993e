# Writes the X server's own pixels of a rectangle of the root window to stdout, as raw RGB rows
# (width * height * 3 bytes): what the screen shows, whatever the page believes it drew.
# Usage: x-pixels.py X Y WIDTH HEIGHT [PNG]   (with PNG, also saves the rectangle there)
import sys

import gi

gi.require_version('Gdk', '3.0')
from gi.repository import Gdk  # noqa: E402

x, y, width, height = (int(value) for value in sys.argv[1:5])
picture = Gdk.pixbuf_get_from_window(Gdk.get_default_root_window(), x, y, width, height)
if picture is None:
    sys.exit('x-pixels: the X server gave no picture of that rectangle')
if len(sys.argv) > 5:
    picture.savev(sys.argv[5], 'png', [], [])
channels, stride, data = picture.get_n_channels(), picture.get_rowstride(), picture.get_pixels()
rows = bytearray()
for row in range(height):
    line = data[row * stride:row * stride + width * channels]
    rows += line if channels == 3 else bytes(b for i, b in enumerate(line) if i % 4 != 3)
sys.stdout.buffer.write(rows)
