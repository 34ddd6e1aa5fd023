#!/usr/bin/env python3
"""Draws the built-in pictures of the back-office menus (run once; the outputs are kept in the
tree): one grey and one blue picture per menu id, each with a mark of its own."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from picture_canvas import BLUE, Canvas, hexrgba, save, tile_grid  # noqa: E402

GREY = hexrgba("#666666")

# Keep in step with the list in mainframe/CommonMenuData.cpp.
IDS = ["SPGL", "JYGL", "DPGL", "YXZX", "KFFW", "SJZX", "CWGL", "WLGL", "SHGL", "PJGL",
       "ZHSZ", "YYZX", "XXZX", "GGZX", "HDBM", "TGZX", "FWSC", "BZZX", "DDGL", "KCGL",
       "JGGL", "YHQ", "MBGL", "ZZGL", "FPGL", "TKGL", "ZXKF", "QYGL"]


def mark(c, n, col):
    kind, count = n % 7, n // 7 + 1
    if kind == 0:
        c.rect(5, 5, 6, 6, col, 1)
    elif kind == 1:
        c.circle(8, 8, 3, col)
    elif kind == 2:
        c.polyline([(4.5, 11), (8, 5), (11.5, 11), (4.5, 11)], 1.4, col)
    elif kind == 3:
        c.line(4.5, 8, 11.5, 8, 1.4, col)
        c.line(8, 4.5, 8, 11.5, 1.4, col)
    elif kind == 4:
        c.polyline([(4.5, 8.5), (7, 11), (11.5, 5)], 1.4, col)
    elif kind == 5:
        for y in (5.5, 8, 10.5):
            c.line(5, y, 11, y, 1.2, col)
    else:
        c.ring(8, 8, 3.4, 1.3, col)
    # the dots along the bottom tell the four rounds of marks apart
    for i in range(count):
        c.circle(4.5 + i * 2.3, 13.3, 0.7, col)


def picture(path, n, col):
    c = Canvas(16, 16)
    c.shape(lambda x, y: (0.8 <= x <= 15.2 and 0.8 <= y <= 15.2)
            and not (2.0 <= x <= 14.0 and 2.0 <= y <= 14.0), col)
    mark(c, n, col)
    save(path, c)


def main():
    folder = "Resource/cmomonmenu/"
    for n, menu in enumerate(IDS):
        picture(folder + menu + ".png", n, GREY)
        picture(folder + menu + "_hover.png", n, BLUE)
    c = Canvas(20, 20)
    tile_grid(c, (4, 12), 5, 1.2, BLUE)
    save(folder + "default_hover.png", c)


if __name__ == "__main__":
    main()
