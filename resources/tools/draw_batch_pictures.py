#!/usr/bin/env python3
"""Draws the batch-edit dialogs' own small pictures (run once; the outputs are kept in the tree)."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from picture_canvas import Canvas, arrow_head, hexrgba, save  # noqa: E402


def main():
    c = Canvas(28, 28)
    c.circle(14, 14, 13, hexrgba("#FFAA00"))
    c.rect(12.6, 6.5, 2.8, 10.5, hexrgba("#FFFFFF"), 1.2)
    c.circle(14, 20.5, 1.7, hexrgba("#FFFFFF"))
    save("Resource/CommodityManagerWindow/prompt.png", c)

    for name, up in (("drop-down", False), ("drop-up", True)):
        c = Canvas(10, 6)
        if up:
            arrow_head(c, (5, 1.5), -1, 3.5, 3.5, 1.4, hexrgba("#999999"), vertical=True)
        else:
            arrow_head(c, (5, 4.5), 1, 3.5, 3.5, 1.4, hexrgba("#999999"), vertical=True)
        save("Resource/CommodityManagerWindow/" + name + ".png", c)

    c = Canvas(14, 14)
    grey = hexrgba("#999999")
    c.shape(lambda x, y: (1 <= x <= 13 and 2.5 <= y <= 13) and not (2.2 <= x <= 11.8 and 5.5 <= y <= 11.8), grey)
    c.rect(4, 1, 1.4, 3, grey)
    c.rect(8.6, 1, 1.4, 3, grey)
    save("Resource/CommodityManagerWindow/calendarico.png", c)


if __name__ == "__main__":
    main()
