#!/usr/bin/env python3
"""Draws the order list's badge backgrounds and contact icon (run once; the PNGs are kept)."""
import struct
import zlib


def png(path, width, height, pixel):
    rows = b''
    for y in range(height):
        rows += b'\0' + b''.join(bytes(pixel(x, y)) for x in range(width))
    def chunk(kind, data):
        return (struct.pack('>I', len(data)) + kind + data
                + struct.pack('>I', zlib.crc32(kind + data) & 0xffffffff))
    with open(path, 'wb') as out:
        out.write(b'\x89PNG\r\n\x1a\n')
        out.write(chunk(b'IHDR', struct.pack('>IIBBBBB', width, height, 8, 6, 0, 0, 0)))
        out.write(chunk(b'IDAT', zlib.compress(rows, 9)))
        out.write(chunk(b'IEND', b''))


def rounded(width, height, radius, colour):
    def pixel(x, y):
        cx = min(max(x, radius), width - 1 - radius)
        cy = min(max(y, radius), height - 1 - radius)
        inside = (x - cx) ** 2 + (y - cy) ** 2 <= radius * radius
        return colour + (255,) if inside else (0, 0, 0, 0)
    return pixel


def contact(x, y):
    head = (x - 7.5) ** 2 + (y - 5) ** 2 <= 9
    body = 3 <= x <= 12 and 10 <= y <= 14
    return (0, 102, 255, 255) if head or body else (0, 0, 0, 0)


png('redbackgroud.png', 60, 22, rounded(60, 22, 4, (255, 90, 90)))
png('yellowbackgroud.png', 70, 22, rounded(70, 22, 4, (255, 170, 51)))
png('connect-customer-normal.png', 16, 16, contact)
