#!/usr/bin/env python3
"""Draws the skin chooser's pictures: a small workbench in each built-in colour skin (normal,
hover and selected), the hover and selection masks laid over downloaded pictures, and the
chooser's minimise buttons (run once; the outputs are kept in the tree)."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from picture_canvas import BLUE, Canvas, hexrgba, save, write_png  # noqa: E402

SKINS = {
    "blue": ("#009AFF", "#0066FF"),
    "green": ("#2BC17B", "#10A35A"),
    "orange": ("#FF9A3D", "#FF6A00"),
    "purple": ("#A86CFF", "#7B3FE4"),
}


def coverage(px, py, x, y, w, h, r):
    """How much of the pixel at (px, py) lies inside the rounded rectangle (0..1)."""
    cx = min(max(px + 0.5, x + r), x + w - r)
    cy = min(max(py + 0.5, y + r), y + h - r)
    d = ((px + 0.5 - cx) ** 2 + (py + 0.5 - cy) ** 2) ** 0.5
    if r > 0 and (cx != px + 0.5 or cy != py + 0.5):
        edge = r - d
    else:
        edge = min(px + 0.5 - x, x + w - px - 0.5, py + 0.5 - y, y + h - py - 0.5)
    return max(0.0, min(1.0, edge + 0.5))


def over(dst, src, a):
    a = a * src[3] / 255.0
    if a <= 0:
        return dst
    da = dst[3] / 255.0
    na = a + da * (1 - a)
    rgb = [int((src[k] * a + dst[k] * da * (1 - a)) / na) for k in range(3)]
    return (rgb[0], rgb[1], rgb[2], int(na * 255 + 0.5))


def mix(c1, c2, t):
    return tuple(int(c1[k] + (c2[k] - c1[k]) * t) for k in range(4))


class Picture:
    def __init__(self, w, h):
        self.w, self.h = w, h
        self.rows = [[(0, 0, 0, 0)] * w for _ in range(h)]

    def fill(self, x, y, w, h, r, colour_at):
        for py in range(max(0, int(y)), min(self.h, int(y + h) + 1)):
            row = self.rows[py]
            for px in range(max(0, int(x)), min(self.w, int(x + w) + 1)):
                a = coverage(px, py, x, y, w, h, r)
                if a > 0:
                    row[px] = over(row[px], colour_at(px, py), a)

    def frame(self, x, y, w, h, r, width, colour):
        outer = Picture(self.w, self.h)
        outer.fill(x, y, w, h, r, lambda px, py: colour)
        for py in range(self.h):
            for px in range(self.w):
                keep = 1 - coverage(px, py, x + width, y + width, w - 2 * width, h - 2 * width,
                                    max(0, r - width))
                p = outer.rows[py][px]
                if p[3] and keep > 0:
                    self.rows[py][px] = over(self.rows[py][px], p, keep)

    def save(self, path):
        write_png(path, self.rows)


def workbench(begin, end, state):
    w, h = 215, 110
    b, e = hexrgba(begin), hexrgba(end)
    p = Picture(w, h)
    p.fill(0, 0, w, h, 8, lambda px, py: hexrgba("#F2F4F7"))
    # The title bar and the home page's menu bar in the skin's gradient.
    p.fill(0, 0, w, 24, 8, lambda px, py: mix(b, e, px / (w - 1)))
    p.fill(0, 12, w, 12, 0, lambda px, py: mix(b, e, px / (w - 1)))
    for i in range(4):
        p.fill(12 + i * 34, 8, 26, 8, 4, lambda px, py: hexrgba("#FFFFFF", 200))
    # The tab strip with its active tab, then the cards of the home page.
    p.fill(0, 24, w, 14, 0, lambda px, py: hexrgba("#E3E3E3"))
    p.fill(8, 26, 44, 12, 3, lambda px, py: mix(b, e, (px - 8) / 43.0))
    p.fill(10, 46, 120, 54, 4, lambda px, py: hexrgba("#FFFFFF"))
    p.fill(138, 46, 67, 54, 4, lambda px, py: hexrgba("#FFFFFF"))
    for i in range(3):
        p.fill(18 + i * 38, 56, 28, 28, 6, lambda px, py: hexrgba(end, 230))
    p.fill(146, 58, 50, 6, 3, lambda px, py: hexrgba("#DDDDDD"))
    p.fill(146, 72, 40, 6, 3, lambda px, py: hexrgba("#DDDDDD"))
    if state == "hover":
        p.fill(0, 0, w, h, 8, lambda px, py: hexrgba("#FFFFFF", 60))
        p.frame(0, 0, w, h, 8, 2, hexrgba(end))
    elif state == "selected":
        p.frame(0, 0, w, h, 8, 3, hexrgba(end))
        tick(p, w - 22, h - 22, 16, hexrgba(end))
    return p


def tick(p, x, y, size, colour):
    p.fill(x, y, size, size, size / 2.0, lambda px, py: colour)
    c = Canvas(size, size)
    c.polyline([(size * 0.26, size * 0.52), (size * 0.43, size * 0.7), (size * 0.75, size * 0.32)],
               size * 0.12, (255, 255, 255, 255))
    for py, row in enumerate(c.pixels()):
        for px, v in enumerate(row):
            if v[3]:
                p.rows[y + py][x + px] = over(p.rows[y + py][x + px], v, 1.0)


def masks():
    w, h = 430, 220
    hover = Picture(w, h)
    hover.fill(0, 0, w, h, 16, lambda px, py: hexrgba("#FFFFFF", 70))
    hover.frame(0, 0, w, h, 16, 4, hexrgba("#0066FF", 160))
    hover.save("Resource/NewFrameImg/skin/hover_mask.png")
    select = Picture(w, h)
    select.frame(0, 0, w, h, 16, 6, BLUE)
    tick(select, w - 44, h - 44, 32, BLUE)
    select.save("Resource/NewFrameImg/skin/select_mask.png")


def minimise(path, colour):
    c = Canvas(20, 20)
    c.line(5, 10, 15, 10, 1.6, colour)
    save(path, c)


def main():
    for name, (begin, end) in SKINS.items():
        for state in ("normal", "hover", "selected"):
            workbench(begin, end, state).save(
                "Resource/NewFrameImg/skin/%s_%s.png" % (name, state))
    masks()
    minimise("Resource/Common/b_min.png", (255, 255, 255, 255))
    minimise("Resource/Common/b_min_hover.png", (255, 255, 255, 200))


if __name__ == "__main__":
    main()
