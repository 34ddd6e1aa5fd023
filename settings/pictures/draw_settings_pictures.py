#!/usr/bin/env python3
"""Draws the pictures of the login settings dialog, the proxy test and the older update notice
(run once; the outputs are kept beside this script)."""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "resources", "tools"))
from picture_canvas import Canvas, check_box, cross, hexrgba, save, write_png  # noqa: E402


def coverage(px, py, w, h, r, inset=0.0):
    """How much of pixel (px, py) lies inside the rounded rectangle of the whole picture."""
    x, y, w, h = inset, inset, w - 2 * inset, h - 2 * inset
    cx = min(max(px + 0.5, x + r), x + w - r)
    cy = min(max(py + 0.5, y + r), y + h - r)
    d = ((px + 0.5 - cx) ** 2 + (py + 0.5 - cy) ** 2) ** 0.5
    if r > 0 and (cx != px + 0.5 or cy != py + 0.5):
        edge = r - d
    else:
        edge = min(px + 0.5 - x, x + w - px - 0.5, py + 0.5 - y, y + h - py - 0.5)
    return max(0.0, min(1.0, edge + 0.5))


def mix(a, b, t):
    return tuple(int(a[k] + (b[k] - a[k]) * t + 0.5) for k in range(3))


def panel(name, w, h, r, top, bottom, border=None, horizontal=False):
    """A rounded panel filled with a gradient, with an optional one-pixel border."""
    rows = []
    for py in range(h):
        row = []
        for px in range(w):
            t = px / max(1, w - 1) if horizontal else py / max(1, h - 1)
            rgb = mix(top, bottom, t)
            outer = coverage(px, py, w, h, r)
            if border:
                inner = coverage(px, py, w, h, max(0, r - 1), 1.0)
                rgb = mix(border, rgb, inner)
            row.append(rgb + (int(outer * 255 + 0.5),))
        rows.append(row)
    write_png(os.path.join(HERE, name), rows)


def mark(name, disc, draw):
    c = Canvas(32, 32)
    c.circle(16, 16, 15, hexrgba(disc))
    draw(c)
    save(os.path.join(HERE, name), c)


white = (255, 255, 255)
blue, deep = (0x00, 0x9A, 0xFF), (0x00, 0x66, 0xFF)
grey = (0xDD, 0xDD, 0xDD)

panel("update_hint.png", 580, 380, 8, (0x2E, 0x8B, 0xFF), (0x00, 0x4F, 0xD6))
panel("update_button_enter.png", 140, 38, 4, (0xFF, 0xDD, 0x00), (0xFF, 0x9C, 0x00))
panel("update_button_cancel.png", 140, 38, 4, (0x7F, 0xB6, 0xFF), (0x5A, 0x98, 0xF0), white)
panel("scroll_bar.png", 16, 200, 7, (0x1F, 0x6E, 0xE8), (0x1F, 0x6E, 0xE8))
panel("scroll_slider.png", 14, 32, 6, (0xFF, 0xFF, 0xFF), (0xDD, 0xE8, 0xFF))
for suffix, (a, b) in {"initial": (blue, deep), "in": (deep, deep),
                       "clicked": ((0x00, 0x52, 0xCC), (0x00, 0x52, 0xCC))}.items():
    panel("enter_%s.png" % suffix, 340, 40, 4, a, b, horizontal=True)
    panel("small_enter_%s.png" % ("intial" if suffix == "initial" else suffix), 90, 30, 2, a, b,
          horizontal=True)
for suffix, edge in {"initial": grey, "in": deep, "clicked": (0x00, 0x52, 0xCC)}.items():
    panel("cancel_%s.png" % suffix, 340, 40, 4, white, white, edge)
    panel("small_cancel_%s.png" % ("intial" if suffix == "initial" else suffix), 90, 30, 2,
          white, white, edge)

mark("success.png", "#2BC17B", lambda c: c.polyline([(9, 16.5), (14, 21.5), (23, 11.5)], 3,
                                                    hexrgba("#FFFFFF")))
mark("cannot_connect.png", "#FF5A4F", lambda c: cross(c, 16, 16, 6, 3, hexrgba("#FFFFFF")))

close = Canvas(27, 27)
cross(close, 13.5, 13.5, 4.5, 1.6, hexrgba("#FFFFFF"))
save(os.path.join(HERE, "close_white.png"), close)

test = Canvas(16, 16)
test.ring(7, 7, 5.5, 1.6, hexrgba("#666666"))
test.line(11, 11, 14.5, 14.5, 2, hexrgba("#666666"))
save(os.path.join(HERE, "test_initial.png"), test)

gear = Canvas(16, 16)
gear.ring(8, 8, 7, 2, hexrgba("#0066FF"))
gear.circle(8, 8, 2.5, hexrgba("#0066FF"))
save(os.path.join(HERE, "t_02.png"), gear)

# The small check boxes of the settings pages, 14 px.
W = hexrgba("#FFFFFF")
for name, border, fill, tick in [
        ("box-normal-unchecked-small.png", hexrgba("#C1C1C1"), W, None),
        ("box-hover-unchecked-small.png", hexrgba("#0066FF"), W, None),
        ("box-normal-checked-small.png", hexrgba("#0066FF"), hexrgba("#0066FF"), W),
        ("box-disable-unchecked-small.png", hexrgba("#DDDDDD"), hexrgba("#F0F0F0"), None),
        ("box-disable-checked-small.png", hexrgba("#DDDDDD"), hexrgba("#F0F0F0"),
         hexrgba("#BBBBBB"))]:
    box = Canvas(14, 14)
    check_box(box, 14, border, fill, tick=tick, tick_points=((3.5, 7), (6, 9.5), (10.5, 4.5)))
    save(os.path.join(HERE, name), box)
