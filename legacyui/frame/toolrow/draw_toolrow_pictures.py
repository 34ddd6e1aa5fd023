#!/usr/bin/env python3
"""Draws the two entry-button pictures of the other front end's tool row that no other picture
set holds: the messaging client and the service market (run once; the outputs are kept beside
this script and listed in ../toolrow.qrc)."""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "..", "resources", "tools"))
from picture_canvas import Canvas, hexrgba, save  # noqa: E402

DARK = hexrgba("#666666")


def mirelo():
    c = Canvas(20, 20)
    # A speech bubble with its tail and two dots.
    c.polyline([(3, 4), (17, 4), (17, 13), (9, 13), (5, 16.5), (6, 13), (3, 13), (3, 4)],
               1.5, DARK)
    c.circle(7.5, 8.5, 1.1, DARK)
    c.circle(12.5, 8.5, 1.1, DARK)
    return c


def market():
    c = Canvas(20, 20)
    # A shop front: the awning, the counter and the door.
    c.polyline([(3, 7), (4.5, 3.5), (15.5, 3.5), (17, 7), (3, 7)], 1.5, DARK)
    c.polyline([(4.5, 7.5), (4.5, 16.5), (15.5, 16.5), (15.5, 7.5)], 1.5, DARK)
    c.rect(8.5, 11, 3, 5.5, DARK)
    return c


def main():
    save(os.path.join(HERE, "mirelo.png"), mirelo())
    save(os.path.join(HERE, "serive_market.png"), market())


if __name__ == "__main__":
    main()
