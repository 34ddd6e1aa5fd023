#!/usr/bin/env python3
"""Draws the pictures of the update notice: its body with the soft shadow, the blue head band
that carries the white texts and the white band of the buttons, and the "一键升级" button in its
two looks (run once; the outputs are kept beside this script)."""
import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "resources", "tools"))
from picture_canvas import write_png  # noqa: E402

W, H = 580, 380
# The shadow ring: the window's widgets keep inside it.
MARGIN = 8
RADIUS = 6
# Where the button area starts (the window's height less that area's 120 px).
BAND = H - 120


def rounded_distance(px, py, x, y, w, h, r):
    """Signed distance of the pixel centre from the edge of a rounded rectangle (inside > 0)."""
    fx, fy = px + 0.5, py + 0.5
    cx = min(max(fx, x + r), x + w - r)
    cy = min(max(fy, y + r), y + h - r)
    if cx == fx or cy == fy:
        return min(fx - x, x + w - fx, fy - y, y + h - fy)
    return r - math.hypot(fx - cx, fy - cy)


def mix(a, b, t):
    t = max(0.0, min(1.0, t))
    return tuple(int(a[k] + (b[k] - a[k]) * t + 0.5) for k in range(3))


def over(top, alpha, bottom):
    """top with alpha laid over an opaque bottom colour."""
    return tuple(int(top[k] * alpha + bottom[k] * (1 - alpha) + 0.5) for k in range(3))


HEAD_TOP = (0x2E, 0x8B, 0xFF)
HEAD_BOTTOM = (0x00, 0x5C, 0xE6)
WHITE = (0xFF, 0xFF, 0xFF)
RULE = (0xEE, 0xEE, 0xEE)
# Two light rings in the head band, behind the title and the notes.
RINGS = [(505, 40, 95, 0.10), (560, 190, 60, 0.07), (120, 230, 70, 0.06)]


def body_colour(px, py):
    if py >= BAND:
        return RULE if py == BAND else WHITE
    rgb = mix(HEAD_TOP, HEAD_BOTTOM, (py - MARGIN) / float(BAND - MARGIN))
    for cx, cy, r, a in RINGS:
        d = math.hypot(px + 0.5 - cx, py + 0.5 - cy)
        if d <= r:
            rgb = over(WHITE, a, rgb)
    return rgb


def update_back():
    rows = []
    x, y, w, h = MARGIN, MARGIN, W - 2 * MARGIN, H - 2 * MARGIN
    for py in range(H):
        row = []
        for px in range(W):
            d = rounded_distance(px, py, x, y, w, h, RADIUS)
            if d >= 0.5:
                row.append(body_colour(px, py) + (255,))
                continue
            cover = max(0.0, d + 0.5)
            # Outside the body: a shadow that fades over the margin.
            shade = max(0.0, 1.0 + d / MARGIN) ** 2 * 60
            if cover > 0:
                rgb = body_colour(min(max(px, x), x + w - 1), min(max(py, y), y + h - 1))
                alpha = cover * 255 + (1 - cover) * shade
                row.append(rgb + (int(alpha + 0.5),))
            else:
                row.append((0, 0, 0, int(shade + 0.5)))
        rows.append(row)
    write_png(os.path.join(HERE, "update_back.png"), rows)


def button(name, left, right):
    """The 330 x 60 button: a horizontal gradient with rounded corners."""
    bw, bh, r = 330, 60, 4
    rows = []
    for py in range(bh):
        row = []
        for px in range(bw):
            d = rounded_distance(px, py, 0, 0, bw, bh, r)
            cover = max(0.0, min(1.0, d + 0.5))
            row.append(mix(left, right, px / float(bw - 1)) + (int(cover * 255 + 0.5),))
        rows.append(row)
    write_png(os.path.join(HERE, name), rows)


update_back()
button("ok_normal.png", (0x00, 0x9A, 0xFF), (0x00, 0x66, 0xFF))
button("ok_hover.png", (0x00, 0x66, 0xFF), (0x00, 0x52, 0xCC))
