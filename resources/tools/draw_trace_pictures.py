#!/usr/bin/env python3
"""Draws the frame of the logistics trace pop-up (run once; the output is kept in the tree).

A white rounded body inside a soft 8-pixel shadow, read as a 12-pixel border image.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from picture_canvas import ROOT, Canvas, hexrgba, save  # noqa: E402

CM = "Resource/CommodityManagerWindow/"


def tiprect():
    size = 40
    c = Canvas(size, size)
    for i in range(8):
        alpha = 6 + i * 3
        c.rect(i, i, size - 2 * i, size - 2 * i, (0, 0, 0, alpha), r=12 - i)
    c.rect(7, 7, size - 14, size - 14, hexrgba("#E5E5E5"), r=5)
    c.rect(8, 8, size - 16, size - 16, hexrgba("#FFFFFF"), r=4)
    save(os.path.join(ROOT, CM + "tiprect.png"), c)


if __name__ == "__main__":
    tiprect()
