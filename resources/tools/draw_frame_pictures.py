#!/usr/bin/env python3
"""Draws the main window's own small pictures: home and close icons of the tab strip, the
tab row's arrows and the menu strip's arrows (run once; the outputs are kept in the tree)."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from picture_canvas import (BLUE, GREY, WHITE, Canvas, arrow_icon, close_icon,  # noqa: E402
                            hexrgba, save)

DARK = hexrgba("#666666")


def home(name, col):
    c = Canvas(16, 16)
    c.polyline([(2.5, 8), (8, 2.8), (13.5, 8)], 1.6, col)
    c.polyline([(4.2, 7), (4.2, 13.2), (11.8, 13.2), (11.8, 7)], 1.6, col)
    c.rect(6.8, 9.5, 2.4, 3.7, col)
    save("Resource/NewFrameImg/img/" + name, c)


def close_mark(name, col, disc=None):
    save("Resource/NewFrameImg/img/" + name, close_icon(col, disc))


def arrow(path, dirn, col):
    save(path, arrow_icon(18, dirn, 4.5, 1.6, col))


def main():
    home("home_normal.png", BLUE)
    home("home_hover.png", WHITE)
    close_mark("active_tab_normal_close.png", WHITE)
    close_mark("active_tab_movein_close.png", WHITE, hexrgba("#FFFFFF", 70))
    close_mark("inactive_tab_normal_close.png", DARK)
    close_mark("inactive_tab_movein_close.png", DARK, hexrgba("#000000", 30))
    img = "Resource/NewFrameImg/img/"
    arrow(img + "left_navigation.png", -1, GREY)
    arrow(img + "right_navigation.png", 1, GREY)
    # The hover names carry a blank before ".png", as the style sheets ask for them.
    arrow(img + "left_navigation_movin .png", -1, BLUE)
    arrow(img + "right_navigation_movin .png", 1, BLUE)
    arrow("Resource/Common/h_last.png", -1, GREY)
    arrow("Resource/Common/h_last_hover.png", -1, BLUE)
    arrow("Resource/Common/h_next.png", 1, GREY)
    arrow("Resource/Common/h_next_hover.png", 1, BLUE)


if __name__ == "__main__":
    main()
