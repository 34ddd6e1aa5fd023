#!/usr/bin/env python3
"""Draws the order detail's own small pictures: the five colour flags and the grey one, the
drop triangle of the flag picker, the third-party hint and the charity badge of tagged lines
(run once; the outputs are kept in the tree).

Uses the shared canvas of picture_canvas.py.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from picture_canvas import Canvas, hexrgba, save, WHITE  # noqa: E402

TM = "Resource/TradeManagerWindow/"


def flag(name, colour, w, h):
    c = Canvas(w, h)
    pole = hexrgba("#666666")
    c.rect(w * 0.18, h * 0.1, 1.4, h * 0.82, pole)
    cloth = hexrgba(colour)
    top, bottom = h * 0.12, h * 0.58
    left, right = w * 0.18 + 1.4, w * 0.86
    mid = (top + bottom) / 2

    def inside(px, py):
        if not (left <= px <= right and top <= py <= bottom):
            return False
        # A swallow-tail notch on the flying end.
        notch = right - (right - left) * 0.28 * (1 - abs(py - mid) / (mid - top))
        return px <= notch
    c.shape(inside, cloth)
    save(TM + name + ".png", c)


def triangle():
    c = Canvas(9, 4)
    grey = hexrgba("#999999")
    c.shape(lambda px, py: 0 <= py <= 4 and abs(px - 4.5) <= 4.5 * (1 - py / 4), grey)
    save(TM + "Triangle.png", c)


def hint():
    c = Canvas(14, 14)
    orange = hexrgba("#FF9900")
    c.circle(7, 7, 6.5, orange)
    c.rect(6.2, 3, 1.6, 5.2, WHITE, 0.6)
    c.circle(7, 10.3, 1, WHITE)
    save(TM + "hint.png", c)


def badge():
    c = Canvas(63, 16)
    c.rect(0, 0, 63, 16, hexrgba("#FF6A00"), 3)
    # A heart and a row of white strokes standing for the brand's name.
    c.circle(7, 7, 2.4, WHITE)
    c.circle(11, 7, 2.4, WHITE)
    c.shape(lambda px, py: py >= 7 and abs(px - 9) <= 4.6 * (1 - (py - 7) / 5.5) and py <= 12.5,
            WHITE)
    x = 17
    for width in (6, 5, 6, 6, 5, 7, 5):
        c.rect(x, 5, width, 1.4, WHITE, 0.5)
        c.rect(x, 9.6, width * 0.7, 1.4, WHITE, 0.5)
        x += width + 1.2
    save(TM + "vesmorkalora.png", c)


if __name__ == "__main__":
    flag("red", "#F5222D", 14, 16)
    flag("yellow", "#FADB14", 18, 20)
    flag("green", "#52C41A", 18, 20)
    flag("blue", "#1890FF", 18, 20)
    flag("purple", "#722ED1", 18, 20)
    flag("gray", "#BFBFBF", 18, 20)
    triangle()
    hint()
    badge()
