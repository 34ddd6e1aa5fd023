#!/usr/bin/env python3
"""Draws the settings button of the login window's white title row (run once; the outputs are
kept in the tree): a grey gear, darker on a light tile under the mouse, so that it stands out
from the row in both states.

Uses the shared canvas of picture_canvas.py.
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from picture_canvas import Canvas, hexrgba, save  # noqa: E402

NL = "Resource/NewLogon/"
MARK = hexrgba("#999999")
MARK_HOVER = hexrgba("#555555")
TILE_HOVER = hexrgba("#EDEDED")


def gear(c, col):
    for k in range(8):
        a = k * math.pi / 4
        c.line(10 + 5.2 * math.cos(a), 10 + 5.2 * math.sin(a),
               10 + 7.6 * math.cos(a), 10 + 7.6 * math.sin(a), 2.4, col)
    c.ring(10, 10, 5.8, 1.8, col)
    c.ring(10, 10, 2.6, 1.4, col)


def main():
    c = Canvas(20, 20)
    gear(c, MARK)
    save(NL + "logon_settings.png", c)
    c = Canvas(20, 20)
    c.rect(0, 0, 20, 20, TILE_HOVER, 4)
    gear(c, MARK_HOVER)
    save(NL + "logon_settings_movein.png", c)


if __name__ == "__main__":
    main()
