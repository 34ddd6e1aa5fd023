#!/usr/bin/env python3
"""Draws the app center's pictures: the add, added and delete marks of its tiles, the card
"订购更多应用", the search-without-result picture, the hint marks, the "换一批" arrows, the
drag cursor and the tip's reminder (run once; the outputs are kept in the tree)."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from picture_canvas import Canvas, cross, hexrgba, magnifier, save  # noqa: E402

BLUE = hexrgba("#0066FF")
GREY = hexrgba("#BBBBBB")
WHITE = hexrgba("#FFFFFF")
ORANGE = hexrgba("#FF9A3D")


def plus(c, cx, cy, half, width, col):
    c.line(cx - half, cy, cx + half, cy, width, col)
    c.line(cx, cy - half, cx, cy + half, width, col)


def disc_mark(disc, mark):
    c = Canvas(16, 16)
    c.circle(8, 8, 7.5, disc)
    mark(c)
    return c


def main():
    home = "Resource/homepage/"
    save(home + "addIco.png", disc_mark(BLUE, lambda c: plus(c, 8, 8, 4, 1.6, WHITE)))
    save(home + "addedIco.png",
         disc_mark(GREY, lambda c: c.polyline([(4.5, 8.2), (7, 10.8), (11.5, 5.5)], 1.6, WHITE)))
    save(home + "deleteIco.png",
         disc_mark(hexrgba("#999999"), lambda c: c.line(4.5, 8, 11.5, 8, 1.6, WHITE)))

    prompt = Canvas(16, 16)
    prompt.circle(8, 8, 7, ORANGE)
    prompt.line(8, 4, 8, 9, 1.6, WHITE)
    prompt.circle(8, 11.5, 1, WHITE)
    save(home + "prompt.png", prompt)

    for name, col in (("buyMore.png", hexrgba("#999999")), ("buyMore-hover.png", BLUE)):
        c = Canvas(58, 58)
        c.ring(29, 29, 22, 2, col)
        plus(c, 29, 29, 10, 2.4, col)
        save(home + name, c)

    empty = Canvas(120, 90)
    empty.rect(20, 14, 60, 66, hexrgba("#EEF3FA"), r=6)
    for y in (30, 42, 54):
        empty.line(32, y, 66, y, 3, hexrgba("#C8D6EA"))
    magnifier(empty, 80, 52, 16, 4, 11, 24, 5, hexrgba("#8FB3E8"))
    save(home + "serch-empty.png", empty)

    for name, col in (("change.png", hexrgba("#666666")), ("change_hover.png", BLUE)):
        c = Canvas(12, 12)
        c.ring(6, 6, 5, 1.3, col)
        c.rect(0, 5, 4, 2.5, (0, 0, 0, 0))
        c.polyline([(0.8, 3.6), (1.2, 6.4), (3.9, 5.6)], 1.2, col)
        save("Resource/Common/" + name, c)

    cursor = Canvas(20, 20)
    cursor.polyline([(2, 2), (2, 16), (6, 12.5), (9, 18), (11.5, 17), (8.6, 11.5), (14, 11.5),
                     (2, 2)], 1.4, hexrgba("#333333"))
    save("Resource/Common/arrowcursor.png", cursor)

    remind = Canvas(32, 32)
    remind.circle(16, 16, 15, ORANGE)
    remind.line(16, 8, 16, 18, 3, WHITE)
    remind.circle(16, 23.5, 2, WHITE)
    save("Resource/AuthorizationWindow/remind.png", remind)


if __name__ == "__main__":
    main()
