#!/usr/bin/env python3
"""Draws the pictures of the title-bar tools, the search box and its history pop-up and the
home page's menu bar (run once; the outputs are kept in the tree)."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from picture_canvas import (BLUE, GREY, WHITE, Canvas, arrow_head, arrow_icon,  # noqa: E402
                            hexrgba, magnifier, save, tile_grid)

DARK = hexrgba("#666666")
IMG = "Resource/NewFrameImg/img/"
SEARCH = "Resource/NewFrameImg/search/"
HOME = "Resource/homepage/"


def head():
    c = Canvas(20, 20)
    c.circle(10, 7, 3.6, DARK)
    c.rect(3.5, 12, 13, 6.5, DARK, 3)
    save(IMG + "head.png", c)


def dot(name, col):
    c = Canvas(16, 16)
    c.circle(11.5, 11.5, 3.5, WHITE)
    c.circle(11.5, 11.5, 2.5, col)
    save(IMG + name, c)


def bell():
    c = Canvas(20, 20)
    c.rect(5, 5, 10, 10, DARK, 4)
    c.rect(3.5, 12.5, 13, 2.2, DARK, 1)
    c.circle(10, 16.5, 1.7, DARK)
    save(IMG + "msg_center.png", c)


def apps():
    c = Canvas(20, 20)
    tile_grid(c, (3, 11), 6, 1.5, DARK)
    save(IMG + "app.png", c)


def chevron(path, dirn, col):
    save(path, arrow_icon(24, dirn, 5, 1.8, col))


def refresh():
    c = Canvas(24, 24)
    c.ring(12, 12, 7, 1.8, DARK)
    c.rect(12, 3, 8, 8, (0, 0, 0, 0))
    c.polyline([(13, 3.5), (17, 5), (14.5, 8.5)], 1.8, DARK)
    save(IMG + "refresh.png", c)


def search_icon():
    c = Canvas(16, 16)
    magnifier(c, 7, 7, 5, 1.6, 3.5, 7.5, 1.8, GREY)
    save(IMG + "search.png", c)


def header():
    c = Canvas(32, 32)
    c.rect(0, 0, 32, 32, hexrgba("#EBF3FF"), 8)
    c.rect(9, 9, 14, 14, hexrgba("#8FB8FF"), 3)
    save(IMG + "default_header1.png", c)


def menu_icon():
    c = Canvas(16, 16)
    for y in (4, 8, 12):
        c.line(3, y, 13, y, 1.4, DARK)
    save(SEARCH + "menu_ico.png", c)


def trash(name, col):
    c = Canvas(16, 16)
    c.line(3, 4, 13, 4, 1.4, col)
    c.line(6.5, 2.5, 9.5, 2.5, 1.4, col)
    c.polyline([(4.5, 5), (5.3, 13.5), (10.7, 13.5), (11.5, 5)], 1.4, col)
    save(SEARCH + name, c)


def drop(name, searching):
    c = Canvas(27, 32)
    if searching:
        magnifier(c, 12, 15, 5, 1.6, 3.5, 7.5, 1.8, GREY)
    else:
        c.rect(6, 9, 14, 14, hexrgba("#D0E2FF"), 3)
    save("res_main/" + name, c)


def arrow_button(name, dirn, col, bg):
    c = Canvas(26, 26)
    c.rect(0, 0, 26, 26, bg, 4)
    arrow_head(c, (13 + 3 * dirn, 13), dirn, 4.5, 4.5, 1.8, col)
    save(HOME + name, c)


def title():
    c = Canvas(124, 22)
    c.rect(0, 1, 20, 20, WHITE, 5)
    c.rect(5, 6, 10, 10, BLUE, 2)
    for i in range(4):
        c.rect(28 + i * 22, 5, 18, 12, hexrgba("#FFFFFF", 200), 3)
    save(HOME + "homepage-title.png", c)


def shortcut():
    c = Canvas(23, 26)
    c.polyline([(8, 8), (15, 8)], 1.6, WHITE)
    c.polyline([(8, 13), (15, 13)], 1.6, WHITE)
    c.polyline([(8, 18), (15, 18)], 1.6, WHITE)
    save(HOME + "shortcut_menu.png", c)


def drop_down():
    c = Canvas(16, 16)
    arrow_head(c, (8, 10), 1, 4, 4, 1.8, WHITE, vertical=True)
    save(HOME + "drop-down.png", c)


def new_badge():
    c = Canvas(28, 15)
    c.rect(0, 0, 28, 15, hexrgba("#FF5555"), 7)
    # "N", "E", "W" in strokes
    c.polyline([(5, 11), (5, 4), (9, 11), (9, 4)], 1.2, WHITE)
    c.polyline([(15, 4), (12, 4), (12, 11), (15, 11)], 1.2, WHITE)
    c.line(12, 7.5, 14.5, 7.5, 1.2, WHITE)
    c.polyline([(17, 4), (18.5, 11), (20, 6.5), (21.5, 11), (23, 4)], 1.2, WHITE)
    save(HOME + "new.png", c)


def main():
    head()
    dot("online_.png", hexrgba("#25C152"))
    dot("outline_.png", GREY)
    bell()
    apps()
    chevron(IMG + "back .png", -1, DARK)
    chevron(IMG + "forward .png", 1, DARK)
    refresh()
    search_icon()
    header()
    menu_icon()
    trash("delte_normal.png", DARK)
    trash("delte_movin.png", BLUE)
    drop("drop_default.png", False)
    drop("drop_search.png", True)
    for side, dirn in (("left", -1), ("right", 1)):
        arrow_button(side + ".png", dirn, WHITE, hexrgba("#FFFFFF", 38))
        arrow_button(side + "-hover.png", dirn, WHITE, hexrgba("#FFFFFF", 64))
        arrow_button(side + "-disabled.png", dirn, hexrgba("#FFFFFF", 90), hexrgba("#FFFFFF", 20))
    title()
    shortcut()
    drop_down()
    new_badge()


if __name__ == "__main__":
    main()
