"""What every picture-drawing script shares: a tiny RGBA canvas with 4x supersampling, PNG
(zlib) and GIF writers, the house colours, and the small marks several pictures are made of.

Plain Python, so the pictures can be drawn again anywhere; the outputs are kept in the tree.
"""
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


def write_file(path, data):
    """Writes the bytes of a picture; the path is relative to resources/ unless absolute."""
    full = os.path.join(ROOT, path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "wb") as f:
        f.write(data)


def write_png(path, rows):
    h, w = len(rows), len(rows[0])
    raw = b"".join(b"\x00" + bytes(v for p in row for v in p) for row in rows)

    def chunk(t, d):
        return struct.pack(">I", len(d)) + t + d + struct.pack(">I", zlib.crc32(t + d) & 0xFFFFFFFF)
    data = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 6, 0, 0, 0))
    data += chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")
    write_file(path, data)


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
    write_file(path, out)


BLUE = hexrgba("#0066FF")
GREY = hexrgba("#999999")
WHITE = hexrgba("#FFFFFF")
LINE = hexrgba("#DDDDDD")


def arrow_head(c, tip, dirn, back, half, width, col, vertical=False):
    """An open arrow head with its point at tip, pointing along +dirn (x, or y when vertical);
    its arms reach back by back and out to either side by half."""
    tx, ty = tip
    if vertical:
        pts = [(tx - half, ty - dirn * back), (tx, ty), (tx + half, ty - dirn * back)]
    else:
        pts = [(tx - dirn * back, ty - half), (tx, ty), (tx - dirn * back, ty + half)]
    c.polyline(pts, width, col)


def cross(c, cx, cy, half, width, col):
    """An x centred on (cx, cy), its arms half long along each axis."""
    c.line(cx - half, cy - half, cx + half, cy + half, width, col)
    c.line(cx + half, cy - half, cx - half, cy + half, width, col)


def arrow_icon(size, dirn, reach, width, col):
    """A square picture holding one left (dirn -1) or right (+1) arrow head at its middle."""
    c = Canvas(size, size)
    m = size / 2.0
    arrow_head(c, (m + 3 * dirn, m), dirn, reach, reach, width, col)
    return c


def close_icon(col, disc=None, disc_radius=7):
    """The 16 px close mark of tabs and panels, on a round disc when one is given."""
    c = Canvas(16, 16)
    if disc:
        c.circle(8, 8, disc_radius, disc)
    cross(c, 8, 8, 3, 1.4, col)
    return c


def magnifier(c, cx, cy, r, ring_width, near, far, handle_width, col):
    """A lens ring round (cx, cy) with its handle running down-right from near to far."""
    c.ring(cx, cy, r, ring_width, col)
    c.line(cx + near, cy + near, cx + far, cy + far, handle_width, col)


def check_box(c, size, border, fill=None, inner_radius=1.2, tick=None,
              tick_points=((3.5, 7), (6, 9.5), (10.5, 4.5)), tick_width=1.6):
    """A square check box: a rounded border, an optional inner fill and an optional tick."""
    c.rect(0.5, 0.5, size - 1, size - 1, border, 2)
    if fill:
        c.rect(1.5, 1.5, size - 3, size - 3, fill, inner_radius)
    if tick:
        c.polyline(list(tick_points), tick_width, tick)


def tile_grid(c, origins, side, radius, col):
    """Four rounded squares, one at each pair of the origins."""
    for x in origins:
        for y in origins:
            c.rect(x, y, side, side, col, radius)
