#!/usr/bin/env python3
"""Draws the download pages' own pictures (run once; the outputs are kept beside this script)."""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "resources", "tools"))
from picture_canvas import (BLUE, GREY, WHITE, Canvas, close_icon, hexrgba,  # noqa: E402
                            magnifier, save, write_gif)

OUT = os.path.relpath(HERE, os.path.join(HERE, "..", "..", "resources"))


def out(name):
    return os.path.join(OUT, name)


def search():
    c = Canvas(16, 16)
    magnifier(c, 7, 7, 5.2, 1.6, 3.8, 7, 1.8, GREY)
    save(out("search.png"), c)


def empty():
    c = Canvas(80, 90)
    c.rect(14, 8, 44, 56, hexrgba("#E8F1FF"), 4)
    for y in (20, 30, 40):
        c.line(22, y, 50, y, 3, hexrgba("#C9DCFA"))
    c.ring(52, 58, 14, 4, hexrgba("#9CC1FA"))
    c.line(62, 68, 72, 80, 5, hexrgba("#9CC1FA"))
    save(out("serch-empty.png"), c)


def close_mark(name, col, disc=None):
    save(out(name), close_icon(col, disc, 7.5))


def shadow():
    # a white rounded panel with a soft shadow, at the size the row draws it (580 x 105 less 2
    # on every side), so nothing is stretched
    w, h, m = 576, 101, 6
    c = Canvas(w, h)
    for i in range(m, 0, -1):
        c.rect(m - i, m - i + 1, w - 2 * m + 2 * i, h - 2 * m + 2 * i, (0, 0, 0, 4), 4 + i)
    c.rect(m, m, w - 2 * m, h - 2 * m, WHITE, 4)
    save(out("downloadShadow.png"), c)


def arrow_gif():
    w = h = 18
    frames = []
    for shift in (0, 1, 2, 3, 2, 1):
        c = Canvas(w, h, bg=(255, 255, 255, 255))
        top = 2 + shift
        c.line(9, top, 9, top + 8, 2, BLUE)
        c.polyline([(5, top + 5), (9, top + 9), (13, top + 5)], 2, BLUE)
        c.line(3, 16, 15, 16, 2, BLUE)
        rows = []
        for row in c.pixels():
            rows.append([0 if p[2] > 240 and p[0] > 200 else (1 if p[0] < 60 else 2) for p in row])
        frames.append(rows)
    palette = [(255, 255, 255), (0, 102, 255), (140, 180, 255)]
    write_gif(out("download.gif"), frames, palette, 12)


def main():
    search()
    empty()
    close_mark("download_close.png", GREY)
    close_mark("b_close.png", WHITE)
    close_mark("b_close_hover.png", WHITE, hexrgba("#FFFFFF", 60))
    shadow()
    arrow_gif()


if __name__ == "__main__":
    main()
