#!/usr/bin/env python3
"""Draws the pictures of the other front end's title-row buttons, shop card arrows and floating
bar (run once; the outputs are kept beside this script and listed in ../bars.qrc)."""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "..", "resources", "tools"))
from picture_canvas import (BLUE, GREY, WHITE, Canvas, close_icon,  # noqa: E402
                            hexrgba, magnifier, save)

DARK = hexrgba("#666666")
RED = hexrgba("#FF5555")
GREEN = hexrgba("#22AA66")
HOVER_DISC = hexrgba("#FFFFFF", 60)


def out(name, canvas):
    save(os.path.join(HERE, name), canvas)


def score_arrow(name, up, col):
    c = Canvas(10, 11)
    if up:
        c.polyline([(1.5, 5), (5, 1.5), (8.5, 5)], 1.4, col)
        c.line(5, 2, 5, 10, 1.4, col)
    else:
        c.polyline([(1.5, 6), (5, 9.5), (8.5, 6)], 1.4, col)
        c.line(5, 1, 5, 9, 1.4, col)
    out(name, c)


def skin(col):
    c = Canvas(20, 20)
    # A shirt: shoulders, body and the collar notch.
    c.polyline([(7, 3.5), (3, 6), (4.5, 9), (6, 8.2), (6, 16.5), (14, 16.5), (14, 8.2),
                (15.5, 9), (17, 6), (13, 3.5)], 1.4, col)
    c.polyline([(7, 3.5), (10, 6), (13, 3.5)], 1.4, col)
    return c


def more_settings(col):
    c = Canvas(20, 20)
    for y in (5.5, 10, 14.5):
        c.line(4, y, 16, y, 1.5, col)
    return c


def person(size, disc, figure):
    c = Canvas(size, size)
    m = size / 2.0
    c.circle(m, m, m - 0.5, disc)
    c.circle(m, m * 0.78, m * 0.33, figure)
    c.shape(lambda x, y: ((x - m) / (m * 0.62)) ** 2 + ((y - m * 1.62) / (m * 0.55)) ** 2 <= 1
            and (x - m) ** 2 + (y - m) ** 2 <= (m - 0.5) ** 2, figure)
    return c


def float_icon(kind, hover):
    c = Canvas(24, 24)
    if hover:
        c.circle(12, 12, 11.5, HOVER_DISC)
    col = WHITE
    if kind == "mirelo":
        c.rect(4.5, 5.5, 15, 10.5, col, 3)
        c.polyline([(8, 15.5), (7, 19), (11.5, 15.5)], 1.6, col)
        for x in (8.5, 12, 15.5):
            c.circle(x, 10.75, 1.1, hexrgba("#3388FF"))
    elif kind == "msg":
        c.polyline([(5, 7), (5, 17), (19, 17), (19, 7), (5, 7)], 1.6, col)
        c.polyline([(5, 7.5), (12, 12.5), (19, 7.5)], 1.6, col)
    elif kind == "home":
        c.polyline([(4, 12), (12, 4.5), (20, 12)], 1.8, col)
        c.polyline([(6.5, 10.5), (6.5, 19), (17.5, 19), (17.5, 10.5)], 1.8, col)
        c.rect(10.3, 13.5, 3.4, 5.5, col)
    elif kind == "search":
        magnifier(c, 10.5, 10.5, 6, 1.8, 4.2, 8.5, 2, col)
    return c


def more(hover):
    c = Canvas(16, 16)
    if hover:
        c.circle(8, 8, 7.5, HOVER_DISC)
    for x in (4, 8, 12):
        c.circle(x, 8, 1.4, WHITE)
    return c


def main():
    score_arrow("up.png", True, RED)
    score_arrow("down.png", False, GREEN)
    out("skin.png", skin(DARK))
    out("more_settings.png", more_settings(DARK))
    out("default_header_outline.png", person(116, hexrgba("#C8C8C8"), hexrgba("#F2F2F2")))
    out("default_header1111.png", person(116, hexrgba("#4D94FF"), hexrgba("#E8F1FF")))
    out("normal_head.png", person(64, hexrgba("#4D94FF"), hexrgba("#E8F1FF")))
    out("gray_head.png", person(64, hexrgba("#B4B4B4"), hexrgba("#F2F2F2")))
    for kind in ("mirelo", "msg", "home", "search"):
        out("float_%s.png" % kind, float_icon(kind, False))
        out("float_%s_hover.png" % kind, float_icon(kind, True))
    out("float_more.png", more(False))
    out("float_more_hover.png", more(True))
    mask = Canvas(64, 64)
    mask.circle(32, 32, 31.5, WHITE)
    out("head_mask.png", mask)
    # The bar's body sits 2 px inside its shadow.
    body = Canvas(263, 84)
    body.rect(2, 2, 259, 80, WHITE, 10)
    out("float_back.png", body)
    shadow = Canvas(263, 84)
    for i, a in enumerate((10, 16, 24)):
        shadow.rect(i * 0.7, i * 0.7 + 0.5, 263 - i * 1.4, 84 - i * 1.4, hexrgba("#000000", a), 12)
    out("float_shadow.png", shadow)
    panel = Canvas(247, 40)
    panel.rect(0.5, 2, 246, 36, WHITE, 6)
    out("search_back.png", panel)
    out("float_close.png", close_icon(GREY))
    out("float_close_hover.png", close_icon(BLUE))


if __name__ == "__main__":
    main()
