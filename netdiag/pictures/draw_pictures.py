#!/usr/bin/env python3
"""Draws the network test window's own pictures (run once; the outputs are kept beside it)."""
import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "resources", "tools"))
from picture_canvas import WHITE, Canvas, cross, hexrgba, save, write_gif  # noqa: E402


def out(name):
    return os.path.join(HERE, name)


def button(name, w, h, fill, border=None):
    c = Canvas(w, h)
    if border:
        c.rect(0.5, 0.5, w - 1, h - 1, border, 4)
        c.rect(1.5, 1.5, w - 3, h - 3, fill, 3)
    else:
        c.rect(0.5, 0.5, w - 1, h - 1, fill, 4)
    save(out(name), c)


def main():
    button("one_key_copy_initial.png", 100, 32, hexrgba("#0092FF"))
    button("one_key_copy_in.png", 100, 32, hexrgba("#33A8FF"))
    button("one_key_copy_pressed.png", 100, 32, hexrgba("#0075CC"))
    button("one_key_close_initial.png", 101, 31, WHITE, hexrgba("#DDDDDD"))
    button("one_key_close_in.png", 101, 31, hexrgba("#F5F5F5"), hexrgba("#CCCCCC"))
    button("one_key_close_pressed.png", 101, 31, hexrgba("#E8E8E8"), hexrgba("#BBBBBB"))

    c = Canvas(23, 23)
    cross(c, 11.5, 11.5, 4.5, 1.6, WHITE)
    save(out("close_white.png"), c)

    # the title buttons on the window's white title strip: dark glyphs that show without a hover
    # at the buttons' 16 px icon size, so that the strokes stay whole
    c = Canvas(16, 16)
    cross(c, 8, 8, 4, 1.6, hexrgba("#555555"))
    save(out("close_dark.png"), c)
    c = Canvas(16, 16)
    c.rect(3, 7, 10, 2, hexrgba("#555555"))
    save(out("min_dark.png"), c)

    c = Canvas(16, 16)
    c.circle(8, 8, 7.5, hexrgba("#2DB84D"))
    c.polyline([(4.3, 8.2), (7, 10.8), (11.8, 5.4)], 1.8, WHITE)
    save(out("connection_sucess.png"), c)
    c = Canvas(16, 16)
    c.circle(8, 8, 7.5, hexrgba("#F04134"))
    cross(c, 8, 8, 2.8, 1.8, WHITE)
    save(out("connection_fail.png"), c)

    # soft shadow around a white body; 30 px corners
    c = Canvas(80, 80)
    for i in range(20):
        c.rect(i, i, 80 - 2 * i, 80 - 2 * i, (0, 0, 0, 2 + i // 3), 30 - i)
    c.rect(19, 19, 42, 42, WHITE, 14)
    os.makedirs(out("shadow"), exist_ok=True)
    save(out("shadow/shadow.png"), c)

    # 100 x 100 loading animation (centred in its label): a ring of eight dots, the bright one walking round
    palette = [(0xFF, 0xFF, 0xFF), (0x00, 0x92, 0xFF), (0xB3, 0xDE, 0xFF), (0xE6, 0xF4, 0xFF)]
    w, h, cx, cy, r, dot = 100, 100, 50, 50, 32, 7
    frames = []
    for f in range(8):
        rows = [[0] * w for _ in range(h)]
        for k in range(8):
            a = 2 * math.pi * k / 8
            dx, dy = cx + r * math.cos(a), cy + r * math.sin(a)
            age = (f - k) % 8
            colour = 1 if age == 0 else (2 if age < 3 else 3)
            for y in range(int(dy - dot), int(dy + dot) + 1):
                for x in range(int(dx - dot), int(dx + dot) + 1):
                    if (x - dx) ** 2 + (y - dy) ** 2 <= dot * dot:
                        rows[y][x] = colour
        frames.append(rows)
    write_gif(out("test_net_load.gif"), frames, palette, 10)


if __name__ == "__main__":
    main()
