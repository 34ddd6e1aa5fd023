#!/usr/bin/env python3
"""Draws the widget kit's own small pictures (run once; the outputs are kept in the tree).

Plain Python: a tiny RGBA canvas with 4x supersampling, written as PNG (zlib) or GIF.
"""
import math
import os
import struct
import zlib

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
SS = 4


def hexrgba(c, a=255):
    c = c.lstrip("#")
    return (int(c[0:2], 16), int(c[2:4], 16), int(c[4:6], 16), a)


class Canvas:
    def __init__(self, w, h, bg=(0, 0, 0, 0)):
        self.w, self.h = w, h
        self.W, self.H = w * SS, h * SS
        self.px = [list(bg) for _ in range(self.W * self.H)]

    def _blend(self, i, c):
        p = self.px[i]
        a = c[3] / 255.0
        if a >= 1:
            self.px[i] = list(c)
            return
        na = a + p[3] / 255.0 * (1 - a)
        if na <= 0:
            return
        for k in range(3):
            p[k] = int((c[k] * a + p[k] * (p[3] / 255.0) * (1 - a)) / na)
        p[3] = int(na * 255)

    def shape(self, inside, c):
        for y in range(self.H):
            fy = (y + 0.5) / SS
            for x in range(self.W):
                if inside((x + 0.5) / SS, fy):
                    self._blend(y * self.W + x, c)

    def rect(self, x, y, w, h, c, r=0):
        def inside(px, py):
            if not (x <= px <= x + w and y <= py <= y + h):
                return False
            if r <= 0:
                return True
            cx = min(max(px, x + r), x + w - r)
            cy = min(max(py, y + r), y + h - r)
            return (px - cx) ** 2 + (py - cy) ** 2 <= r * r
        self.shape(inside, c)

    def circle(self, cx, cy, r, c):
        self.shape(lambda px, py: (px - cx) ** 2 + (py - cy) ** 2 <= r * r, c)

    def ring(self, cx, cy, r, width, c):
        self.shape(lambda px, py: (r - width) ** 2 <= (px - cx) ** 2 + (py - cy) ** 2 <= r * r, c)

    def line(self, x1, y1, x2, y2, width, c):
        dx, dy = x2 - x1, y2 - y1
        ln = dx * dx + dy * dy

        def inside(px, py):
            t = 0 if ln == 0 else max(0, min(1, ((px - x1) * dx + (py - y1) * dy) / ln))
            qx, qy = x1 + t * dx, y1 + t * dy
            return (px - qx) ** 2 + (py - qy) ** 2 <= (width / 2.0) ** 2
        self.shape(inside, c)

    def polyline(self, pts, width, c):
        for a, b in zip(pts, pts[1:]):
            self.line(a[0], a[1], b[0], b[1], width, c)

    def pixels(self):
        out = []
        for y in range(self.h):
            row = []
            for x in range(self.w):
                acc = [0, 0, 0, 0]
                for sy in range(SS):
                    for sx in range(SS):
                        p = self.px[(y * SS + sy) * self.W + x * SS + sx]
                        a = p[3]
                        acc[0] += p[0] * a
                        acc[1] += p[1] * a
                        acc[2] += p[2] * a
                        acc[3] += a
                if acc[3]:
                    row.append((acc[0] // acc[3], acc[1] // acc[3], acc[2] // acc[3], acc[3] // (SS * SS)))
                else:
                    row.append((0, 0, 0, 0))
            out.append(row)
        return out


def write_png(path, rows):
    h, w = len(rows), len(rows[0])
    raw = b"".join(b"\x00" + bytes(v for p in row for v in p) for row in rows)

    def chunk(t, d):
        return struct.pack(">I", len(d)) + t + d + struct.pack(">I", zlib.crc32(t + d) & 0xFFFFFFFF)
    data = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 6, 0, 0, 0))
    data += chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")
    full = os.path.join(ROOT, path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "wb") as f:
        f.write(data)


def save(path, canvas):
    write_png(path, canvas.pixels())


def write_gif(path, frames, palette, delay_cs):
    """frames: lists of rows of palette indices; LZW kept at 9 bits by clearing often."""
    h, w = len(frames[0]), len(frames[0][0])
    pal = b"".join(bytes(c) for c in palette) + b"\x00" * (3 * (256 - len(palette)))
    out = b"GIF89a" + struct.pack("<HHBBB", w, h, 0xF7, 0, 0) + pal
    out += b"\x21\xFF\x0BNETSCAPE2.0\x03\x01\x00\x00\x00"
    for fr in frames:
        out += b"\x21\xF9\x04\x04" + struct.pack("<H", delay_cs) + b"\x00\x00"
        out += b"\x2C" + struct.pack("<HHHHB", 0, 0, w, h, 0) + b"\x08"
        codes = [256]
        n = 0
        for row in fr:
            for v in row:
                codes.append(v)
                n += 1
                if n % 250 == 0:
                    codes.append(256)
        codes.append(257)
        bits, nb, buf = 0, 0, bytearray()
        for c in codes:
            bits |= c << nb
            nb += 9
            while nb >= 8:
                buf.append(bits & 0xFF)
                bits >>= 8
                nb -= 8
        if nb:
            buf.append(bits & 0xFF)
        for i in range(0, len(buf), 255):
            block = bytes(buf[i:i + 255])
            out += bytes([len(block)]) + block
        out += b"\x00"
    out += b"\x3B"
    full = os.path.join(ROOT, path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "wb") as f:
        f.write(out)


GREY = hexrgba("#999999")
BLUE = hexrgba("#0066FF")
LINE = hexrgba("#DDDDDD")


def chevron(c, x, dirn, col, width=1.6):
    # an arrow head pointing left (dirn -1) or right (+1), 16 x 16
    tip = x + dirn * 2.5
    c.polyline([(x - dirn * 2.5, 4.5), (tip, 8), (x - dirn * 2.5, 11.5)], width, col)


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
    c.rect(0.5, 0.5, 13, 13, BLUE, 2)
    c.polyline([(3.5, 7), (6, 9.8), (10.8, 4.2)], 1.8, hexrgba("#FFFFFF"))
    save(cm + "box-normal-checked.png", c)
    c = Canvas(14, 14)
    c.rect(0.5, 0.5, 13, 13, LINE, 2)
    c.rect(1.5, 1.5, 11, 11, hexrgba("#FFFFFF"), 1.2)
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
    c.line(11.5, 11.5, 19.5, 19.5, 2, hexrgba("#FFFFFF"))
    c.line(19.5, 11.5, 11.5, 19.5, 2, hexrgba("#FFFFFF"))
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
    for gx in (4, 12):
        for gy in (4, 12):
            c.rect(gx, gy, 5, 5, hexrgba("#666666"), 1.2)
    save("Resource/cmomonmenu/default.png", c)

    c = Canvas(16, 16)
    c.ring(7, 7, 5, 1.4, GREY)
    c.line(10.5, 10.5, 14, 14, 1.6, GREY)
    save("res_main/h_10.png", c)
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
            c.polyline([(13 - dirn * 2.5, 9), (13 + dirn * 2.5, 13), (13 - dirn * 2.5, 17)], 1.6, col)
            save(ac + kind + "_" + state + ".png", c)


if __name__ == "__main__":
    main()
