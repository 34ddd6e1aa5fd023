#!/usr/bin/env python3
"""Draws the edit pencil that the LP delivery table shows at the right end of a filled cell
(run once; the output is kept in the tree).

Uses the shared canvas of picture_canvas.py.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from picture_canvas import Canvas, hexrgba, save  # noqa: E402


def pencil():
    c = Canvas(32, 32)
    blue = hexrgba("#0068FF")
    # The body from the upper right down to the tip, the tip, and the line it writes.
    c.line(25, 7, 11, 21, 5, blue)
    c.shape(lambda px, py: px >= 6 and py <= 26 and px + (26 - py) <= 14 and py - px >= 12, blue)
    c.rect(6, 28, 20, 2, hexrgba("#0068FF", 160))
    save("Resource/Common/edit.png", c)


if __name__ == "__main__":
    os.chdir(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
    pencil()
