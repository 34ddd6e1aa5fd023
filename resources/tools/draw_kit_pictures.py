#!/usr/bin/env python3
"""Draws the widget kit's own small pictures (run once; the outputs are kept in the tree).

The canvas, the writers and the shared marks are in picture_canvas.py.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from picture_canvas import (BLUE, GREY, LINE, Canvas, arrow_head, check_box,  # noqa: E402
                            cross, hexrgba, magnifier, save, tile_grid, write_gif, write_png)


def chevron(c, x, dirn, col, width=1.6):
    # an arrow head pointing left (dirn -1) or right (+1), 16 x 16
    arrow_head(c, (x + dirn * 2.5, 8), dirn, 5, 3.5, width, col)


def nav(name, arrows, dirn, col):
    c = Canvas(16, 16)
    if arrows == 2:
        chevron(c, 6 if dirn < 0 else 7, dirn, col)
        chevron(c, 10 if dirn < 0 else 11, dirn, col)
    else:
        chevron(c, 8, dirn, col)
    save("Resource/CommodityManagerWindow/" + name, c)


def main():
    cm = "Resource/CommodityManagerWindow/"
    nav("previousyear.png", 2, -1, GREY)
    nav("previousmonth.png", 1, -1, GREY)
    nav("nextyear.png", 2, 1, GREY)
    nav("nextmonth.png", 1, 1, GREY)
    nav("previousyear-hover.png", 2, -1, BLUE)
    nav("previous-hover.png", 1, -1, BLUE)
    nav("nextyear-hover.png", 2, 1, BLUE)
    nav("nextmonth-hover.png", 1, 1, BLUE)

    c = Canvas(14, 14)
    check_box(c, 14, BLUE, tick=hexrgba("#FFFFFF"), tick_points=((3.5, 7), (6, 9.8), (10.8, 4.2)),
              tick_width=1.8)
    save(cm + "box-normal-checked.png", c)
    c = Canvas(14, 14)
    check_box(c, 14, LINE, hexrgba("#FFFFFF"))
    save(cm + "box-normal-unchecked.png", c)

    c = Canvas(16, 16)
    c.line(4, 12, 11.5, 4.5, 2.4, BLUE)
    c.line(3, 13.5, 13, 13.5, 1, BLUE)
    save(cm + "editicon.png", c)

    for path, col in ((cm + "queryico.png", hexrgba("#BBBBBB")),
                      ("Resource/TradeManagerWindow/questionMark.png", hexrgba("#999999"))):
        c = Canvas(16, 16)
        c.ring(8, 8, 7.5, 1.2, col)
        c.polyline([(5.8, 6.2), (6.4, 4.8), (8, 4.2), (9.6, 4.8), (10.2, 6.2), (9.4, 7.6), (8, 8.6), (8, 10)], 1.3, col)
        c.circle(8, 12, 0.9, col)
        save(path, c)

    c = Canvas(80, 80, hexrgba("#F5F5F5"))
    c.rect(22, 24, 36, 28, hexrgba("#CCCCCC"), 3)
    c.rect(25, 27, 30, 22, hexrgba("#F5F5F5"), 1)
    c.circle(32, 34, 3, hexrgba("#CCCCCC"))
    c.polyline([(26, 48), (36, 39), (42, 44), (47, 40), (54, 48)], 2, hexrgba("#CCCCCC"))
    c.line(20, 60, 60, 20, 2.5, hexrgba("#FF5555"))
    save(cm + "loadfail.png", c)

    c = Canvas(166, 166, hexrgba("#FAFAFA"))
    c.rect(0.5, 0.5, 165, 165, LINE, 4)
    c.rect(1.5, 1.5, 163, 163, hexrgba("#FAFAFA"), 3)
    c.line(83, 60, 83, 106, 3, hexrgba("#BBBBBB"))
    c.line(60, 83, 106, 83, 3, hexrgba("#BBBBBB"))
    save(cm + "uploadimg.png", c)

    c = Canvas(31, 31)
    c.circle(15.5, 15.5, 11, hexrgba("#000000", 150))
    cross(c, 15.5, 15.5, 4, 2, hexrgba("#FFFFFF"))
    save(cm + "delete.png", c)

    for name, col in (("max", GREY), ("max_hover", BLUE)):
        c = Canvas(18, 18)
        c.rect(4, 4, 10, 10, col, 1)
        c.rect(5.3, 6.3, 7.4, 6.4, (0, 0, 0, 0))
        c.shape(lambda x, y: 5.2 <= x <= 12.8 and 6.2 <= y <= 12.8, (255, 255, 255, 255))
        save(cm + name + ".png", c)
    for name, col in (("min", GREY), ("min_hover", BLUE)):
        c = Canvas(18, 18)
        c.line(4.5, 9, 13.5, 9, 1.4, col)
        save(cm + name + ".png", c)
    for name, col in (("restore", GREY), ("restore_hover", BLUE)):
        c = Canvas(18, 18)
        c.rect(6, 3.5, 8.5, 8.5, col, 1)
        c.shape(lambda x, y: 7.2 <= x <= 13.3 and 4.7 <= y <= 10.8, (255, 255, 255, 255))
        c.rect(3.5, 6, 8.5, 8.5, col, 1)
        c.shape(lambda x, y: 4.7 <= x <= 10.8 and 7.2 <= y <= 13.3, (255, 255, 255, 255))
        save(cm + name + ".png", c)

    rows = [[(0, 0, 0, int(28 * (1 - y / 15.0) ** 2))] * 1020 for y in range(15)]
    write_png(cm + "top_shadow.png", rows)
    rows = [[(0, 0, 0, int(24 * (y / 10.0) ** 2))] * 1280 for y in range(10)]
    write_png(cm + "shadow-bottom.png", rows)

    # 100 x 8 progress: a blue block walking along a light track
    palette = [(0xEB, 0xF3, 0xFF), (0x00, 0x66, 0xFF), (0xFF, 0xFF, 0xFF)]
    frames = []
    for f in range(10):
        start = f * 10
        frames.append([[1 if (start <= x < start + 30 or x < start + 30 - 100) else 0 for x in range(100)] for _ in range(8)])
    write_gif(cm + "progress.gif", frames, palette, 8)

    # the shadowed frame of the tip menu: 12 px soft borders around a white body
    c = Canvas(40, 40)
    for i in range(12):
        a = int(18 * (i + 1) / 12.0)
        c.rect(i, i, 40 - 2 * i, 40 - 2 * i, (0, 0, 0, a // 3), 12 - i)
    c.rect(11, 11, 18, 18, hexrgba("#FFFFFF"), 3)
    save("Resource/Common/back_shadow.png", c)

    c = Canvas(16, 16)
    c.rect(2, 3, 12, 11, GREY, 1.5)
    c.shape(lambda x, y: 3 <= x <= 13 and 6 <= y <= 13, (255, 255, 255, 255))
    c.line(5, 1.5, 5, 4.5, 1.2, GREY)
    c.line(11, 1.5, 11, 4.5, 1.2, GREY)
    for gx in (5, 8, 11):
        for gy in (8, 11):
            c.rect(gx - 0.8, gy - 0.8, 1.6, 1.6, GREY)
    save("Resource/TradeManagerWindow/calendarico.png", c)

    for name, size in (("appIconMask-S", 32), ("appIconMask-M", 50), ("appIconMask-L", 58)):
        c = Canvas(size, size)
        c.rect(0, 0, size, size, (0, 0, 0, 255), size * 0.22)
        save("Resource/homepage/" + name + ".png", c)
    c = Canvas(58, 58, hexrgba("#EBF3FF"))
    c.rect(16, 16, 26, 26, hexrgba("#0066FF"), 6)
    c.rect(24, 24, 10, 10, hexrgba("#FFFFFF"), 2)
    save("Resource/homepage/appDefaultIcon.png", c)

    c = Canvas(20, 20)
    tile_grid(c, (4, 12), 5, 1.2, hexrgba("#666666"))
    save("Resource/cmomonmenu/default.png", c)

    c = Canvas(16, 16)
    magnifier(c, 7, 7, 5, 1.4, 3.5, 7, 1.6, GREY)
    save("res_main/h_10.png", c)
    # the tip mark: a status picture of 16 px and the mark a tip label pads its text past
    c = Canvas(16, 16)
    c.circle(8, 8, 7.5, hexrgba("#1A8CFF"))
    c.circle(8, 4.6, 1.1, hexrgba("#FFFFFF"))
    c.rect(7.1, 6.6, 1.8, 5.8, hexrgba("#FFFFFF"), 0.9)
    save("res_main/t_08.png", c)
    for name, col in (("d_01", "#33CC66"), ("d_02", "#FF5555"), ("d_03", "#FFAA00"), ("d_04", "#BBBBBB")):
        c = Canvas(12, 12)
        c.circle(6, 6, 5, hexrgba(col))
        save("res_main/" + name + ".png", c)

    ac = "res_main/appcenter/"
    for kind, dirn in (("pageLast", -1), ("pageNext", 1)):
        for state, col, border in (("disable", hexrgba("#DDDDDD"), LINE), ("normal", hexrgba("#666666"), LINE),
                                   ("on", hexrgba("#00A1FF"), hexrgba("#00A1FF"))):
            c = Canvas(26, 26, hexrgba("#FFFFFF"))
            c.shape(lambda x, y: not (1 <= x <= 25 and 1 <= y <= 25), border)
            arrow_head(c, (13 + dirn * 2.5, 13), dirn, 5, 4, 1.6, col)
            save(ac + kind + "_" + state + ".png", c)


if __name__ == "__main__":
    main()
