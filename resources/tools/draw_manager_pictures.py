#!/usr/bin/env python3
"""Draws the commodity manager's own small pictures (run once; the outputs are kept in the tree).

Uses the shared canvas and marks of picture_canvas.py.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from picture_canvas import (BLUE, GREY, Canvas, arrow_head, check_box, cross,  # noqa: E402
                            hexrgba, magnifier, save)

CM = "Resource/CommodityManagerWindow/"
TM = "Resource/TradeManagerWindow/"
DARK = hexrgba("#333333")
LIGHT = hexrgba("#BBBBBB")


def chevron(c, cx, cy, dirn, col, size=3.0, width=1.4):
    # dirn: "down", "up", "right"
    if dirn == "down":
        arrow_head(c, (cx, cy + size / 2), 1, size, size, width, col, vertical=True)
    elif dirn == "up":
        arrow_head(c, (cx, cy - size / 2), -1, size, size, width, col, vertical=True)
    else:
        arrow_head(c, (cx + size / 2, cy), 1, size, size, width, col)


def icon(name, draw):
    for state, col in (("normal", DARK), ("disabled", LIGHT)):
        c = Canvas(16, 16)
        draw(c, col)
        save(CM + name + "_" + state + ".png", c)


def add_icon(c, col):
    c.ring(8, 8, 7, 1.3, col)
    c.line(8, 4.5, 8, 11.5, 1.4, col)
    c.line(4.5, 8, 11.5, 8, 1.4, col)


def upload_icon(c, col):
    c.line(8, 3, 8, 11, 1.4, col)
    c.polyline([(4.5, 6.5), (8, 3), (11.5, 6.5)], 1.4, col)
    c.line(3, 13.5, 13, 13.5, 1.4, col)


def download_icon(c, col):
    c.line(8, 2.5, 8, 10.5, 1.4, col)
    c.polyline([(4.5, 7), (8, 10.5), (11.5, 7)], 1.4, col)
    c.line(3, 13.5, 13, 13.5, 1.4, col)


def batch_icon(c, col):
    for y in (3.5, 8, 12.5):
        c.rect(2, y - 1, 2.2, 2.2, col, 0.5)
        c.line(6.5, y + 0.1, 14, y + 0.1, 1.3, col)


def import_icon(c, col):
    c.rect(2.5, 2, 11, 12, col, 1.5)
    c.rect(3.8, 3.3, 8.4, 9.4, (255, 255, 255, 255), 0.8)
    c.line(8, 4.5, 8, 10.5, 1.3, col)
    c.polyline([(5.5, 8), (8, 10.5), (10.5, 8)], 1.3, col)


def export_icon(c, col):
    c.rect(2.5, 2, 11, 12, col, 1.5)
    c.rect(3.8, 3.3, 8.4, 9.4, (255, 255, 255, 255), 0.8)
    c.line(8, 5.5, 8, 11.5, 1.3, col)
    c.polyline([(5.5, 8), (8, 5.5), (10.5, 8)], 1.3, col)


def menu_frame(name, w, h, arrow, radius, margin):
    c = Canvas(w, h)
    for i in range(4):
        a = 14 - i * 3
        c.rect(margin - i, margin - i + (6 if arrow == "up" else 0),
               w - 2 * (margin - i), h - 2 * (margin - i) - (6 if arrow else 0),
               (0, 0, 0, a), radius + i)
    top = margin + (6 if arrow == "up" else 0)
    c.rect(margin, top, w - 2 * margin, h - 2 * margin - (6 if arrow else 0),
           (255, 255, 255, 255), radius)
    if arrow == "up":
        for i in range(7):
            c.rect(w / 2 - 6 + i, top - i, 12 - 2 * i, 1, (255, 255, 255, 255))
    elif arrow == "down":
        bottom = h - margin - 6
        for i in range(7):
            c.rect(w / 2 - 6 + i, bottom + i, 12 - 2 * i, 1, (255, 255, 255, 255))
    save(CM + name, c)


def box(name, checked, disabled, size=14):
    c = Canvas(size, size)
    border = hexrgba("#CCCCCC") if not disabled else hexrgba("#DDDDDD")
    if checked:
        fill = hexrgba("#0066FF") if not disabled else hexrgba("#99C2FF")
        check_box(c, size, fill, tick=(255, 255, 255, 255))
    else:
        inner = (255, 255, 255, 255) if not disabled else hexrgba("#F5F5F5")
        check_box(c, size, border, inner)
    save(name, c)


def clear_mark(path, col):
    c = Canvas(14, 14)
    c.circle(7, 7, 6.5, col)
    cross(c, 7, 7, 2.5, 1.3, (255, 255, 255, 255))
    save(path, c)


def main():
    icon("add", add_icon)
    icon("upload", upload_icon)
    icon("download", download_icon)
    icon("batchedit", batch_icon)
    icon("import", import_icon)
    icon("export", export_icon)
    for name, dirn, col in (("normal_down.png", "down", GREY), ("focusup.png", "up", BLUE),
                            ("normal_up.png", "up", GREY)):
        c = Canvas(12, 12)
        chevron(c, 6, 6, dirn, col)
        save(CM + name, c)
    for name, col in (("more_grey.png", GREY), ("more_blue.png", BLUE)):
        c = Canvas(12, 12)
        chevron(c, 6, 6, "right", col)
        save(CM + name, c)
    for name, plus in (("spliter-minus.png", False), ("spliter-plus.png", True)):
        c = Canvas(10, 40)
        c.rect(1, 0, 8, 40, hexrgba("#DDDDDD"), 3)
        chevron(c, 5, 20, "right", (255, 255, 255, 255), 2.5, 1.3)
        if not plus:
            c2 = Canvas(10, 40)
            c2.rect(1, 0, 8, 40, hexrgba("#DDDDDD"), 3)
            c2.polyline([(6.2, 17.5), (3.8, 20), (6.2, 22.5)], 1.3, (255, 255, 255, 255))
            c = c2
        save(CM + name, c)
    c = Canvas(14, 14)
    magnifier(c, 6, 6, 4.5, 1.4, 3.3, 6.5, 1.5, GREY)
    save(CM + "search.png", c)
    clear_mark(CM + "clear.png", hexrgba("#CCCCCC"))
    menu_frame("menu_normal.png", 40, 40, None, 4, 3)
    menu_frame("menu_uparrow.png", 60, 60, "up", 4, 6)
    menu_frame("menu_downarrow.png", 60, 60, "down", 4, 6)

    box(TM + "box-normal-unchecked.png", False, False)
    box(TM + "box-disabled-unchecked.png", False, True)
    box(TM + "box-normal-checked.png", True, False)
    box(TM + "box-disabled-checked.png", True, True)
    box(TM + "checkbox_normal.png", False, False)
    box(TM + "checkbox_check.png", True, False)
    box(TM + "checkbox_disable_check.png", True, True)
    for name, dirn in (("shutup.png", "right"), ("expand.png", "down")):
        c = Canvas(12, 12)
        chevron(c, 6, 6, dirn, GREY, 2.5)
        save(TM + name, c)
    for name, col in (("Resource/Common/b_close.png", (255, 255, 255, 255)),
                      ("Resource/Common/b_close_hover.png", (255, 255, 255, 200))):
        c = Canvas(20, 20)
        if "hover" in name:
            c.circle(10, 10, 9, (255, 255, 255, 60))
        cross(c, 10, 10, 4, 1.5, col)
        save(name, c)
    clear_mark("res_main/h_24.png", hexrgba("#FF5555"))


if __name__ == "__main__":
    main()
