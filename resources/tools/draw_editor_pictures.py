#!/usr/bin/env python3
"""Draws the goods detail editor's own pictures: empty tiles, tree branch marks, radio marks,
the picker's folder, upload and video icons, the samples of the fixed mobile modules, and the
import drop area's frame (run once; the outputs are kept in the tree)."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from picture_canvas import BLUE, GREY, LINE, WHITE, Canvas, hexrgba, save  # noqa: E402

CM = "Resource/CommodityManagerWindow/"
TM = "Resource/TradeManagerWindow/"
PALE = hexrgba("#99C2FF")
LIGHT = hexrgba("#CCCCCC")
SOFT = hexrgba("#F5F5F5")


def picture_mark(c, x, y, w, col, bg):
    # a framed landscape: a sun and two hills, w wide and 3/4 w high
    h = w * 0.75
    line = max(1.5, w / 24.0)
    c.rect(x, y, w, h, col, w / 16.0)
    c.rect(x + line, y + line, w - 2 * line, h - 2 * line, bg, w / 24.0)
    c.circle(x + w * 0.3, y + h * 0.32, w * 0.08, col)
    c.polyline([(x + w * 0.1, y + h * 0.85), (x + w * 0.38, y + h * 0.52),
                (x + w * 0.56, y + h * 0.7), (x + w * 0.7, y + h * 0.58),
                (x + w * 0.9, y + h * 0.85)], line * 1.2, col)


def no_image(name, size):
    bg = hexrgba("#FAFAFA")
    c = Canvas(size, size, bg)
    c.rect(0.5, 0.5, size - 1, size - 1, LINE, 4)
    c.rect(1.5, 1.5, size - 3, size - 3, bg, 3)
    w = size * 0.36
    picture_mark(c, (size - w) / 2, (size - w * 0.75) / 2, w, LIGHT, bg)
    save(CM + name, c)


def branch(name, plus):
    c = Canvas(12, 12)
    c.rect(0.5, 0.5, 11, 11, hexrgba("#BBBBBB"), 2)
    c.rect(1.5, 1.5, 9, 9, WHITE, 1.2)
    c.line(3.5, 6, 8.5, 6, 1.2, GREY)
    if plus:
        c.line(6, 3.5, 6, 8.5, 1.2, GREY)
    save(CM + name, c)


def radio(name, ring, fill, dot):
    c = Canvas(16, 16)
    c.circle(8, 8, 7.5, ring)
    c.circle(8, 8, 6.5, fill)
    if dot:
        c.circle(8, 8, 3.5, dot)
    save(CM + name, c)


def folder():
    # the tile of a picture category: 114 x 118 like the tile's picture area
    c = Canvas(114, 118)
    back, front = hexrgba("#F5B935"), hexrgba("#FFCB52")
    c.rect(17, 30, 34, 16, back, 4)
    c.rect(17, 37, 80, 52, back, 5)
    c.rect(19, 44, 76, 45, hexrgba("#FFF4DB"), 3)
    c.rect(17, 47, 80, 42, front, 5)
    save(CM + "folder.png", c)


def photo_upload():
    c = Canvas(64, 56)
    picture_mark(c, 4, 10, 44, LIGHT, WHITE)
    c.circle(48, 40, 12, BLUE)
    c.line(48, 46, 48, 34, 2.4, WHITE)
    c.polyline([(43, 38.5), (48, 33.5), (53, 38.5)], 2.4, WHITE)
    save(CM + "photoUpload.png", c)


def video_icon():
    c = Canvas(20, 20)
    c.rect(1.5, 4.5, 12, 11, BLUE, 2)
    c.shape(lambda x, y: 14 <= x <= 18.5 and abs(y - 10) <= 1.5 + (x - 14) * 0.75, BLUE)
    c.shape(lambda x, y: 5.5 <= x <= 10 and abs(y - 10) <= (10 - x) * 0.62, WHITE)
    save(CM + "videoicon.png", c)


def sample_frame():
    # a phone page section: a light frame, a title bar and a blue mark left of the title
    c = Canvas(200, 260, WHITE)
    c.shape(lambda x, y: not (1 <= x <= 199 and 1 <= y <= 259), hexrgba("#EEEEEE"))
    c.rect(1, 1, 198, 34, hexrgba("#F8F8F8"))
    c.rect(12, 11, 4, 14, BLUE, 1)
    c.rect(22, 14, 60, 8, LINE, 3)
    return c


def text_lines(c, x, y, widths, gap=12):
    for i, w in enumerate(widths):
        c.rect(x, y + i * gap, w, 6, hexrgba("#E6E6E6"), 3)


def temple01():
    # after-sale promises: a row per promise, a round mark and two lines of text
    c = sample_frame()
    for i in range(4):
        y = 50 + i * 52
        c.circle(28, y + 14, 11, hexrgba("#EBF3FF"))
        c.polyline([(23, y + 14), (27, y + 18), (33.5, y + 10)], 2, BLUE)
        text_lines(c, 48, y + 5, [90, 130])
    save(CM + "temple01.png", c)


def temple02():
    # service marks: a grid of tiles, each with a caption
    c = sample_frame()
    for row in range(3):
        for col in range(3):
            x, y = 16 + col * 60, 50 + row * 68
            c.rect(x + 8, y, 36, 36, hexrgba("#EBF3FF"), 8)
            c.circle(x + 26, y + 18, 8, PALE)
            c.rect(x + 6, y + 44, 40, 6, hexrgba("#E6E6E6"), 3)
    save(CM + "temple02.png", c)


def temple03():
    # notes: headed paragraphs of text
    c = sample_frame()
    y = 50
    for widths in ([168, 160, 120], [168, 150, 168, 90], [168, 140]):
        c.rect(12, y, 70, 8, hexrgba("#CFCFCF"), 3)
        text_lines(c, 12, y + 18, widths)
        y += 18 + len(widths) * 12 + 16
    save(CM + "temple03.png", c)


def upload_back():
    # the import drop area's frame, stretched as a border image cut 4 px from every side
    c = Canvas(20, 20)
    c.rect(0, 0, 20, 20, hexrgba("#C6D9F7"), 3)
    c.rect(1, 1, 18, 18, hexrgba("#F7FAFF"), 2)
    save(TM + "upload-back.png", c)


def main():
    no_image("no-image166.png", 166)
    no_image("no-image120.png", 120)
    branch("plus.png", True)
    branch("minus.png", False)
    radio("check-normal.png", LIGHT, WHITE, None)
    radio("check-hover.png", BLUE, WHITE, None)
    radio("checked.png", BLUE, WHITE, BLUE)
    radio("uncheck-disabled.png", LINE, SOFT, None)
    radio("check-disabled.png", LINE, SOFT, PALE)
    folder()
    photo_upload()
    video_icon()
    temple01()
    temple02()
    temple03()
    upload_back()


if __name__ == "__main__":
    main()
