"""How much a PNG screenshot shows: a blank canvas is one colour (or a few, at its edges), a
screen of the game hundreds. Reads 8-bit RGB and RGBA PNGs, as Chromium writes them, with only
the standard library."""
import struct
import zlib
from collections import Counter


def _paeth(a, b, c):
    p = a + b - c
    pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
    if pa <= pb and pa <= pc:
        return a
    return b if pb <= pc else c


def pixels(png):
    """(width, height, rows), each row the bytes of its pixels, RGB or RGBA."""
    if png[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError("not a PNG")
    pos, idat, header = 8, b"", None
    while pos < len(png):
        length, kind = struct.unpack(">I4s", png[pos:pos + 8])
        body = png[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    width, height, depth, colour, _, _, interlace = header
    if depth != 8 or colour not in (2, 6) or interlace:
        raise ValueError(f"unsupported PNG (depth {depth}, colour type {colour}, interlace {interlace})")
    step = 3 if colour == 2 else 4
    raw = zlib.decompress(idat)
    stride = width * step
    rows, previous = [], bytearray(stride)
    for y in range(height):
        kind = raw[y * (stride + 1)]
        row = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            left = row[i - step] if i >= step else 0
            up = previous[i]
            if kind == 1:
                row[i] = (row[i] + left) & 0xFF
            elif kind == 2:
                row[i] = (row[i] + up) & 0xFF
            elif kind == 3:
                row[i] = (row[i] + ((left + up) >> 1)) & 0xFF
            elif kind == 4:
                row[i] = (row[i] + _paeth(left, up, previous[i - step] if i >= step else 0)) & 0xFF
        rows.append(bytes(row))
        previous = row
    return width, height, rows, step


def colour_spread(png):
    """(number of distinct colours, share of the pixels that have the commonest one)."""
    width, height, rows, step = pixels(png)
    counts = Counter()
    for row in rows:
        for x in range(0, width * step, step):
            counts[row[x:x + 3]] += 1
    return len(counts), counts.most_common(1)[0][1] / (width * height)
