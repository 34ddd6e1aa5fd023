#!/usr/bin/env python3
"""Draws the pictures of the trade function bars, the print preview, the update and about windows,
the cache page and the contact-us module with its chat window (run once; the outputs are kept in
the tree).

Uses the shared canvas and marks of picture_canvas.py.
"""
import os
import random
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from picture_canvas import BLUE, WHITE, Canvas, cross, hexrgba, save  # noqa: E402

TM = "Resource/TradeManagerWindow/"
CO = "Resource/Common/"
HP = "Resource/homepage/"
IMG = "Resource/NewFrameImg/img/"
DARK = hexrgba("#333333")
LIGHT = hexrgba("#BBBBBB")
MID = hexrgba("#666666")


def bar_icon(name, draw):
    # the function bar's buttons take a normal and a disabled state
    for state, col in (("normal", DARK), ("disable", LIGHT)):
        c = Canvas(20, 20)
        draw(c, col)
        save(TM + name + "_" + state + ".png", c)


def truck(c, col):
    c.rect(1.5, 5, 11, 8, col, 1)
    c.rect(2.8, 6.3, 8.4, 5.4, WHITE, 0.5)
    c.polyline([(12.5, 7.5), (16, 7.5), (18.5, 10.5), (18.5, 13)], 1.4, col)
    c.line(12.5, 13, 18.5, 13, 1.4, col)
    for x in (5, 15):
        c.circle(x, 15, 2.2, col)
        c.circle(x, 15, 1, WHITE)


def printer(c, col):
    c.rect(5, 2, 10, 5, col, 1)
    c.rect(6.3, 3.3, 7.4, 3.7, WHITE, 0.5)
    c.rect(1.5, 7, 17, 7.5, col, 1.5)
    c.rect(5, 11.5, 10, 6.5, col, 0.8)
    c.rect(6.3, 12.8, 7.4, 3.9, WHITE, 0.4)
    c.circle(15.5, 9.3, 0.9, WHITE)


def waybill(c, col):
    c.rect(3, 1.5, 14, 17, col, 1.5)
    c.rect(4.3, 2.8, 11.4, 14.4, WHITE, 0.8)
    for x, w in ((6, 1.2), (8, 0.7), (9.6, 1.4), (11.8, 0.7), (13.2, 1.2)):
        c.rect(x, 4.5, w, 5, col, 0)
    c.line(6, 12.5, 14, 12.5, 1.2, col)
    c.line(6, 15, 11, 15, 1.2, col)


def title_button(path, draw, col, hover):
    c = Canvas(20, 20)
    if hover:
        c.rect(0, 0, 20, 20, hexrgba("#E5E5E5"), 3)
    draw(c, col)
    save(path, c)


def maximise(c, col):
    c.rect(5, 5, 10, 10, col, 1)
    c.rect(6.3, 6.3, 7.4, 7.4, WHITE, 0.5)


def restore(c, col):
    c.rect(7, 4, 9, 9, col, 1)
    c.rect(8.2, 5.2, 6.6, 6.6, WHITE, 0.5)
    c.rect(4, 7, 9, 9, col, 1)
    c.rect(5.2, 8.2, 6.6, 6.6, WHITE, 0.5)


def minimise(c, col):
    c.line(5, 10, 15, 10, 1.4, col)


def close(c, col):
    cross(c, 10, 10, 4.5, 1.4, col)


def logo(path, size):
    # the shop workbench's own mark: a rounded blue square with a white shopping bag
    c = Canvas(size, size)
    s = size / 64.0
    c.rect(0, 0, size, size, BLUE, 14 * s)
    c.rect(16 * s, 24 * s, 32 * s, 26 * s, WHITE, 4 * s)
    c.ring(32 * s, 24 * s, 9 * s, 3 * s, WHITE)
    c.rect(20 * s, 24 * s, 24 * s, 4 * s, WHITE, 0)
    c.circle(25 * s, 33 * s, 2.2 * s, BLUE)
    c.circle(39 * s, 33 * s, 2.2 * s, BLUE)
    save(path, c)


def wordmark(path):
    # the delivery list's title logo, drawn into 130 x 40 on the page: the mark and "TORAVI"
    c = Canvas(260, 80)
    s = 80 / 64.0
    c.rect(0, 0, 80, 80, BLUE, 14 * s)
    c.rect(16 * s, 24 * s, 32 * s, 26 * s, WHITE, 4 * s)
    c.ring(32 * s, 24 * s, 9 * s, 3 * s, WHITE)
    c.rect(20 * s, 24 * s, 24 * s, 4 * s, WHITE, 0)
    w = 7
    x = 92
    top, bottom = 18, 62
    mid = (top + bottom) / 2.0
    letters = {
        "T": [[(0, top), (26, top)], [(13, top), (13, bottom)]],
        "O": None,
        "R": [[(0, bottom), (0, top), (16, top), (24, top + 6), (24, mid - 6), (16, mid), (0, mid)],
              [(12, mid), (25, bottom)]],
        "A": [[(0, bottom), (13, top), (26, bottom)], [(5, mid + 6), (21, mid + 6)]],
        "V": [[(0, top), (13, bottom), (26, top)]],
        "I": [[(4, top), (4, bottom)]],
    }
    for ch in "TORAVI":
        if ch == "O":
            c.ring(x + 14, mid, 22, w, BLUE)
            x += 35
            continue
        for stroke in letters[ch]:
            c.polyline([(x + px, py) for px, py in stroke], w, BLUE)
        x += 12 if ch == "I" else 30
    save(path, c)


def shadow_frame(path, size, border, radius):
    # a white body inside a soft shadow as wide as the style sheet's border
    c = Canvas(size, size)
    for i in range(border):
        a = int(40 * (i + 1) / float(border))
        c.rect(i, i, size - 2 * i, size - 2 * i, (0, 0, 0, a // 4), border - i + radius)
    c.rect(border - 1, border - 1, size - 2 * border + 2, size - 2 * border + 2, WHITE, radius)
    save(path, c)


def tip_mark(path, col, draw):
    c = Canvas(16, 16)
    c.circle(8, 8, 7.5, col)
    draw(c)
    save(path, c)


def refresh_arrows(c):
    c.ring(8, 8, 4.6, 1.4, WHITE)
    c.rect(8, 2, 5, 5, hexrgba("#0066FF"), 0)
    c.polyline([(8.2, 1.8), (10.6, 3.4), (8.2, 5.0)], 1.3, WHITE)


def tick(c):
    c.polyline([(4.3, 8.2), (7, 10.8), (11.8, 5.6)], 1.6, WHITE)


def qr_code(path, seed, size=120):
    # a code-like pattern for the scan-to-join tips: the marketplace serves the real codes
    modules = 25
    cell = size / float(modules + 4)
    rng = random.Random(seed)
    c = Canvas(size, size, WHITE)
    grid = [[rng.random() < 0.5 for _ in range(modules)] for _ in range(modules)]

    def finder(gx, gy):
        for y in range(7):
            for x in range(7):
                edge = x in (0, 6) or y in (0, 6)
                core = 2 <= x <= 4 and 2 <= y <= 4
                grid[gy + y][gx + x] = edge or core
        for k in range(-1, 8):
            for (x, y) in ((gx + k, gy - 1), (gx + k, gy + 7), (gx - 1, gy + k), (gx + 7, gy + k)):
                if 0 <= x < modules and 0 <= y < modules:
                    grid[y][x] = False
    for gx, gy in ((0, 0), (modules - 7, 0), (0, modules - 7)):
        finder(gx, gy)
    for y in range(modules):
        for x in range(modules):
            if grid[y][x]:
                c.rect((x + 2) * cell, (y + 2) * cell, cell + 0.3, cell + 0.3, DARK, 0)
    save(path, c)


def small_code(path):
    c = Canvas(16, 16)
    for x, y in ((1, 1), (9, 1), (1, 9)):
        c.rect(x, y, 6, 6, WHITE, 1)
        c.rect(x + 1.3, y + 1.3, 3.4, 3.4, hexrgba("#0066FF"), 0.5)
        c.rect(x + 2.3, y + 2.3, 1.4, 1.4, WHITE, 0)
    for x, y in ((10, 10), (13, 10), (10, 13), (13, 13), (11.5, 11.5)):
        c.rect(x, y, 2, 2, WHITE, 0)
    save(path, c)


def headset(path):
    c = Canvas(22, 22)
    c.ring(11, 11, 7.5, 1.6, WHITE)
    c.rect(2.5, 9, 4, 7, hexrgba("#0066FF"), 0)
    c.rect(15.5, 9, 4, 7, hexrgba("#0066FF"), 0)
    c.rect(3, 10, 3.5, 6, WHITE, 1.2)
    c.rect(15.5, 10, 3.5, 6, WHITE, 1.2)
    c.line(17, 16, 13, 18.5, 1.3, WHITE)
    c.circle(12.5, 18.5, 1.2, WHITE)
    save(path, c)


def main():
    bar_icon("batchdelivery", truck)
    bar_icon("printinvoice", printer)
    bar_icon("printwaybill", waybill)

    title_button(CO + "max.png", maximise, MID, False)
    title_button(CO + "max_hover.png", maximise, DARK, True)
    title_button(CO + "restore.png", restore, MID, False)
    title_button(CO + "restor_hover.png", restore, DARK, True)
    title_button(IMG + "hide.png", minimise, MID, False)
    title_button(IMG + "full_screen.png", maximise, MID, False)
    title_button(IMG + "normal.png", restore, MID, False)
    title_button(IMG + "close.png", close, MID, False)

    wordmark(TM + "vesmor.png")
    logo(IMG + "default_header.png", 116)
    shadow_frame(CO + "back.png", 64, 24, 4)
    shadow_frame("res_main/shadow/stroeinfo.png", 40, 12, 3)
    tip_mark(CO + "refreash.png", hexrgba("#0066FF"), refresh_arrows)
    tip_mark(CO + "clear.png", hexrgba("#22B35E"), tick)

    headset(HP + "contactus.png")
    small_code(HP + "code.png")
    for seed, name in enumerate(("online-question.png", "toravi-question.png",
                                 "sprill-business.png", "report.png")):
        qr_code(HP + name, seed + 1)


if __name__ == "__main__":
    main()
