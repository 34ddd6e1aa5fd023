#!/usr/bin/env python3
"""Draws the message center's own pictures (run once; the outputs are kept in the tree)."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from picture_canvas import (BLUE, GREY, WHITE, Canvas, arrow_head, check_box,  # noqa: E402
                            hexrgba, save, write_gif)

OUT = "../message/pictures/"
MC = OUT


def arrow(name, up):
    c = Canvas(16, 16)
    arrow_head(c, (8, 6 if up else 10), -1 if up else 1, 4, 4, 1.6, GREY, vertical=True)
    save(MC + name, c)


def box(name, border, fill, tick):
    c = Canvas(14, 14)
    check_box(c, 14, border, fill, 1.5, tick)
    save(MC + name, c)


def frame(path, w, h, top):
    # a white body inside an 8 px soft shadow; the top border holds the title area
    c = Canvas(w, h)
    for i in range(8):
        c.rect(i, i, w - 2 * i, h - 2 * i, (0, 0, 0, int(3 + 3 * i)), 12 - i)
    c.rect(8, 8, w - 16, h - 16, WHITE, 4)
    del top
    save(path, c)



def failed_frames(w, h):
    # a grey cloud with a cross, blinking slightly
    frames = []
    for f in range(2):
        rows = []
        for y in range(h):
            row = []
            for x in range(w):
                v = 0
                inside = ((x - 70) ** 2 + (y - 100) ** 2 <= 26 ** 2
                          or (x - 100) ** 2 + (y - 96) ** 2 <= 32 ** 2
                          or (55 <= x <= 125 and 100 <= y <= 126))
                if inside:
                    v = 2
                    on_cross = abs((x - 90) - (y - 108)) <= 2 or abs((x - 90) + (y - 108)) <= 2
                    if on_cross and abs(x - 90) <= 10 and abs(y - 108) <= 10:
                        v = 1 if f == 0 else 3
                row.append(v)
            rows.append(row)
        frames.append(rows)
    return frames


def main():
    arrow("expand.png", False)
    arrow("packup.png", True)
    box("unchecked.png", hexrgba("#CCCCCC"), WHITE, None)
    box("unchecked-hover.png", BLUE, WHITE, None)
    box("checked.png", BLUE, BLUE, WHITE)
    box("disunchecked.png", hexrgba("#DDDDDD"), hexrgba("#F0F0F0"), None)
    box("dischecked.png", hexrgba("#BBBBBB"), hexrgba("#BBBBBB"), WHITE)

    c = Canvas(48, 48)
    c.circle(24, 24, 23, hexrgba("#0066FF"))
    c.rect(12, 16, 24, 17, WHITE, 2)
    c.polyline([(13, 17.5), (24, 26), (35, 17.5)], 1.8, hexrgba("#0066FF"))
    save(MC + "MF05F01.png", c)

    c = Canvas(16, 16)
    c.ring(8, 8, 6.5, 1.3, WHITE)
    c.polyline([(5, 8), (7.3, 10.3), (11, 6)], 1.5, WHITE)
    save(MC + "msgread.png", c)
    c = Canvas(16, 16)
    c.rect(4, 4, 8, 8, WHITE, 4)
    c.rect(3, 9, 10, 3, WHITE, 1)
    c.circle(8, 13.5, 1.5, WHITE)
    save(MC + "newsfeed.png", c)

    c = Canvas(96, 26)
    c.rect(0.5, 0.5, 95, 25, (255, 255, 255, 90), 4)
    c.rect(1.5, 1.5, 93, 23, (255, 255, 255, 40), 3)
    save(MC + "toolbtnback.png", c)

    # the detail bubble: light grey body with a small tip at the top left
    c = Canvas(40, 40)
    c.rect(0, 12, 40, 28, hexrgba("#F8F8F8"), 2)
    c.shape(lambda x, y: y >= 6 * 4 and abs(x - 14 * 4) <= (y - 6 * 4) and y < 12 * 4 + 1,
            hexrgba("#F8F8F8"))
    save(MC + "detailback.png", c)

    frame(OUT + "y_back.png", 120, 130, 48)
    frame(OUT + "y_h_back.png", 120, 130, 84)

    palette = [(0xFF, 0xFF, 0xFF), (0xFF, 0x55, 0x55), (0xDD, 0xDD, 0xDD), (0xCC, 0x44, 0x44)]
    write_gif(MC + "loadfailed.gif", failed_frames(170, 230), palette, 60)


if __name__ == "__main__":
    main()
