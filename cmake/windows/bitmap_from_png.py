#!/usr/bin/env python3
"""Writes a PNG picture as a 24-bit Windows bitmap (BMP), the one format the
installer's pages load. The picture's transparent parts go over white.

Usage: bitmap_from_png.py PICTURE.png PICTURE.bmp

Reads the PNGs rsvg-convert writes: 8 bits a channel, RGB or RGBA, not
interlaced."""
import struct
import sys
import zlib


def read_png(path):
    with open(path, "rb") as source:
        data = source.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        sys.exit(f"{path}: not a PNG file")
    at, compressed = 8, b""
    width = height = channels = None
    while at < len(data):
        length, kind = struct.unpack(">I4s", data[at:at + 8])
        body = data[at + 8:at + 8 + length]
        at += 12 + length
        if kind == b"IHDR":
            width, height, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", body)
            channels = {2: 3, 6: 4}.get(colour)
            if depth != 8 or channels is None or interlace != 0:
                sys.exit(f"{path}: only 8-bit RGB or RGBA pictures without interlacing are read")
        elif kind == b"IDAT":
            compressed += body
        elif kind == b"IEND":
            break
    raw = zlib.decompress(compressed)
    stride = width * channels
    rows, previous, at = [], bytearray(stride), 0
    for _ in range(height):
        kind, line = raw[at], bytearray(raw[at + 1:at + 1 + stride])
        at += 1 + stride
        for i in range(stride):
            left = line[i - channels] if i >= channels else 0
            up = previous[i]
            up_left = previous[i - channels] if i >= channels else 0
            if kind == 1:
                line[i] = (line[i] + left) & 0xFF
            elif kind == 2:
                line[i] = (line[i] + up) & 0xFF
            elif kind == 3:
                line[i] = (line[i] + (left + up) // 2) & 0xFF
            elif kind == 4:
                guess = left + up - up_left
                pa, pb, pc = abs(guess - left), abs(guess - up), abs(guess - up_left)
                nearest = left if pa <= pb and pa <= pc else up if pb <= pc else up_left
                line[i] = (line[i] + nearest) & 0xFF
            elif kind != 0:
                sys.exit(f"{path}: unknown row filter {kind}")
        rows.append(line)
        previous = line
    return width, height, channels, rows


def write_bmp(path, width, height, channels, rows):
    padded = (width * 3 + 3) & ~3
    pixels = bytearray()
    # Bottom row first, each pixel blue, green, red.
    for line in reversed(rows):
        for x in range(width):
            red, green, blue = line[x * channels:x * channels + 3]
            alpha = line[x * channels + 3] if channels == 4 else 255
            for value in (blue, green, red):
                pixels.append((value * alpha + 255 * (255 - alpha) + 127) // 255)
        pixels.extend(b"\0" * (padded - width * 3))
    header = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, len(pixels), 2835, 2835, 0, 0)
    with open(path, "wb") as target:
        target.write(struct.pack("<2sIHHI", b"BM", 14 + len(header) + len(pixels), 0, 0, 14 + len(header)))
        target.write(header)
        target.write(pixels)


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit("usage: bitmap_from_png.py PICTURE.png PICTURE.bmp")
    write_bmp(sys.argv[2], *read_png(sys.argv[1]))
