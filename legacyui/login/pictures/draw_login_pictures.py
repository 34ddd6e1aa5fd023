#!/usr/bin/env python3
"""Draws the pictures of the other front end's login window, its waiting widgets and its prompts
(run once; the outputs are kept beside this script and listed in ../legacylogin.qrc).

The canvas, the writers and the shared marks are in resources/tools/picture_canvas.py.
"""
import math
import os
import struct
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "..", "resources", "tools"))
from picture_canvas import (BLUE, WHITE, Canvas, arrow_head, cross, hexrgba, save,  # noqa: E402
                            write_file, write_png)

LIGHT = hexrgba("#009AFF")
DARK = (0x00, 0x52, 0xCC, 255)
TITLE_HOVER = (255, 255, 255, 56)   # the disc under a title button on the blue title
GREY_MARK = hexrgba("#999999")
GREY_HOVER = hexrgba("#333333")


def out(name):
    return os.path.join(HERE, name)


def mix(a, b, t):
    return tuple(int(a[k] + (b[k] - a[k]) * t + 0.5) for k in range(len(a)))


# --- the small marks -----------------------------------------------------------------------

def title_button(name, mark, col, disc=None):
    """A 20 x 20 title button: a mark, on a round disc under the mouse."""
    c = Canvas(20, 20)
    if disc:
        c.circle(10, 10, 9.5, disc)
    mark(c, col)
    save(out(name), c)


def minus(c, col):
    c.line(5.5, 10, 14.5, 10, 1.6, col)


def close(c, col):
    cross(c, 10, 10, 4.2, 1.6, col)


def back(c, col):
    arrow_head(c, (6, 10), -1, 4.5, 4.5, 1.6, col)
    c.line(6, 10, 15, 10, 1.6, col)


def gear(c, col):
    for k in range(8):
        a = k * math.pi / 4
        c.line(10 + 5.2 * math.cos(a), 10 + 5.2 * math.sin(a),
               10 + 7.6 * math.cos(a), 10 + 7.6 * math.sin(a), 2.4, col)
    c.ring(10, 10, 5.8, 1.8, col)
    c.ring(10, 10, 2.6, 1.4, col)


def radio(name, border, dot=None):
    c = Canvas(14, 14)
    c.circle(7, 7, 6.5, border)
    c.circle(7, 7, 5.5, WHITE)
    if dot:
        c.circle(7, 7, 3.2, dot)
    save(out(name), c)


def warning():
    c = Canvas(16, 16)
    c.circle(8, 8, 7.5, hexrgba("#FF9C00"))
    c.line(8, 4, 8, 9.2, 1.8, WHITE)
    c.circle(8, 11.8, 1.1, WHITE)
    save(out("warning_ico.png"), c)


def logo(name, size):
    """The program's mark on a white rounded tile with a faint edge, so it stands on the banner."""
    c = Canvas(size, size)
    s = size / 84.0
    c.rect(0, 0, size, size, hexrgba("#E6EEF8"), 14 * s)
    c.rect(1, 1, size - 2, size - 2, WHITE, 13 * s)
    inner = 60 * s
    o = (size - inner) / 2.0
    c.rect(o, o, inner, inner, BLUE, 12 * s)
    c.rect(o + 14 * s, o + 14 * s, inner - 28 * s, 7 * s, WHITE, 2 * s)
    c.rect(o + inner / 2 - 3.5 * s, o + 14 * s, 7 * s, inner - 26 * s, WHITE, 2 * s)
    save(out(name), c)


# --- the login button ----------------------------------------------------------------------

def enter_button(name, left, right, shadow_alpha):
    """The 290 x 60 back of the login button: a 270 x 40 gradient bar at 10, 6 over a soft
    blue shadow."""
    w, h = 290, 60
    rows = []
    for py in range(h):
        row = []
        for px in range(w):
            fx, fy = px + 0.5, py + 0.5
            # the shadow: fading out within 10 px of the bar, a little lower than the bar
            d = math.hypot(fx - min(max(fx, 14), 276), fy - min(max(fy, 12), 44))
            shade = max(0.0, 1 - d / 10.0) ** 2 * shadow_alpha
            # the bar, antialiased at its rounded corners
            d = math.hypot(fx - min(max(fx, 14), 276), fy - min(max(fy, 10), 42))
            cover = max(0.0, min(1.0, 4 - d + 0.5)) if 10 <= fx <= 280 and 6 <= fy <= 46 else 0.0
            bar = mix(left, right, min(1.0, max(0.0, (px - 10) / 269.0)))
            a = cover + shade * (1 - cover)
            if a <= 0:
                row.append((0, 0, 0, 0))
                continue
            rgb = tuple(int((bar[k] * cover + BLUE[k] * shade * (1 - cover)) / a + 0.5)
                        for k in range(3))
            row.append(rgb + (int(a * 255 + 0.5),))
        rows.append(row)
    write_png(out(name), rows)


# --- the banner and the waiting animation --------------------------------------------------

BANNER_W, BANNER_H = 350, 180


def banner_pixel(px, py, phase):
    """The banner at (px, py) for an animation phase in [0, 1): a diagonal blue gradient that
    ends in two drifting waves; None below the front wave."""
    t = (px / BANNER_W * 0.6 + py / BANNER_H * 0.4)
    rgb = mix(LIGHT[:3], BLUE[:3], t)
    x = px / BANNER_W * 2 * math.pi
    p = phase * 2 * math.pi
    back_wave = 132 + 7 * math.sin(x * 1.0 + p + 1.3)
    front_wave = 146 + 9 * math.sin(x * 1.5 - p)
    if py + 0.5 > front_wave:
        return None
    if py + 0.5 > back_wave:
        rgb = mix(rgb, (255, 255, 255), 0.35)
    return rgb


def static_banner():
    rows = []
    for py in range(BANNER_H):
        row = []
        for px in range(BANNER_W):
            rgb = banner_pixel(px, py, 0.0)
            row.append((255, 255, 255, 255) if rgb is None else rgb + (255,))
        rows.append(row)
    write_png(out("log_static_bg.png"), rows)


def lzw(indices, min_size=8):
    """GIF's LZW: variable code width, cleared when the table is full."""
    clear, stop = 1 << min_size, (1 << min_size) + 1
    size, table, nxt = min_size + 1, {}, stop + 1
    bits = nbits = 0
    buf = bytearray()

    def emit(code):
        nonlocal bits, nbits
        bits |= code << nbits
        nbits += size
        while nbits >= 8:
            buf.append(bits & 0xFF)
            bits >>= 8
            nbits -= 8

    emit(clear)
    cur = None
    for v in indices:
        if cur is None:
            cur = v
            continue
        key = (cur, v)
        if key in table:
            cur = table[key]
            continue
        emit(cur)
        if nxt < 4096:
            table[key] = nxt
            nxt += 1
            if nxt > (1 << size) and size < 12:
                size += 1
        else:
            emit(clear)
            table, nxt, size = {}, stop + 1, min_size + 1
        cur = v
    if cur is not None:
        emit(cur)
    emit(stop)
    if nbits:
        buf.append(bits & 0xFF)
    return bytes(buf)


def write_transparent_gif(path, frames, palette, delay_cs, transparent):
    """An endless GIF whose frames replace each other, with one transparent palette index."""
    h, w = len(frames[0]), len(frames[0][0])
    pal = b"".join(bytes(c) for c in palette) + b"\x00" * (3 * (256 - len(palette)))
    data = b"GIF89a" + struct.pack("<HHBBB", w, h, 0xF7, 0, 0) + pal
    data += b"\x21\xFF\x0BNETSCAPE2.0\x03\x01\x00\x00\x00"
    for fr in frames:
        # disposal 2 (back to transparent) so a frame never shows through the next
        data += b"\x21\xF9\x04\x09" + struct.pack("<HB", delay_cs, transparent) + b"\x00"
        data += b"\x2C" + struct.pack("<HHHHB", 0, 0, w, h, 0) + b"\x08"
        code = lzw([v for row in fr for v in row])
        for i in range(0, len(code), 255):
            block = code[i:i + 255]
            data += bytes([len(block)]) + block
        data += b"\x00"
    data += b"\x3B"
    write_file(path, data)


def waiting_animation():
    """The waiting page's banner with its waves drifting, at the size the widgets show it."""
    w, h, count = BANNER_W, BANNER_H, 16
    palette = [(255, 255, 255)]
    index = {}
    frames = []
    for f in range(count):
        rows = []
        for y in range(h):
            row = []
            for x in range(w):
                rgb = banner_pixel(x, y, f / count)
                if rgb is None:
                    row.append(0)
                    continue
                # a coarse palette: the gradient needs few steps at this size
                key = tuple(v // 6 * 6 for v in rgb)
                if key not in index:
                    index[key] = len(palette)
                    palette.append(key)
                row.append(index[key])
            rows.append(row)
        frames.append(rows)
    assert len(palette) <= 256, len(palette)
    write_transparent_gif(out("logging.gif"), frames, palette, 8, 0)


def main():
    # The title buttons on the blue title of the login window and the waiting window.
    for normal, hover, mark in (("dlg_normal_min.png", "dlg_movein_min.png", minus),
                                ("logon_normal_close.png", "logon_movein_close.png", close),
                                ("logon_settings.png", "logon_settings_movein.png", gear),
                                ("back_pw_log.png", "back_pw_log_movein.png", back)):
        title_button(normal, mark, WHITE)
        title_button(hover, mark, WHITE, TITLE_HOVER)
    # The prompt's title is light grey: grey marks, darker under the mouse.
    title_button("delete_normal_min.png", minus, GREY_MARK)
    title_button("delete_movein_min.png", minus, GREY_HOVER)
    title_button("dlg_normal_close.png", close, GREY_MARK)
    title_button("dlg_movein_close.png", close, GREY_HOVER)

    c = Canvas(16, 16)
    cross(c, 8, 8, 3.2, 1.3, hexrgba("#BBBBBB"))
    save(out("down_close.png"), c)

    radio("check-hover.png", hexrgba("#C1C1C1"))
    radio("checked.png", BLUE, BLUE)
    warning()
    logo("qx_logo3.png", 84)
    logo("qx_logo.png", 64)
    enter_button("log_enter.png", (0x00, 0x9A, 0xFF), (0x00, 0x66, 0xFF), 0.18)
    enter_button("log_enter_movein.png", (0x00, 0x88, 0xFF), DARK[:3], 0.30)
    static_banner()
    waiting_animation()


if __name__ == "__main__":
    main()
