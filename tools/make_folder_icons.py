#!/usr/bin/env python3
"""Draws the four 64 x 64 folder icons of the file browser rows into resources/icons.

Style 0: plain closed folder; 1: open folder; 2: folder with a star (factory banks);
3: folder with a person badge (user banks). Pure Python (zlib only), 4x4 supersampling.

    python3 tools/make_folder_icons.py
"""
import os
import struct
import zlib

SIZE = 64
SUB = 4


def inside_polygon(x, y, pts):
    c = False
    n = len(pts)
    j = n - 1
    for i in range(n):
        xi, yi = pts[i]
        xj, yj = pts[j]
        if (yi > y) != (yj > y) and x < (xj - xi) * (y - yi) / (yj - yi) + xi:
            c = not c
        j = i
    return c


def rounded_rect(x, y, w, h, r, steps=6):
    import math
    pts = []
    corners = [(x + w - r, y + r, -90), (x + w - r, y + h - r, 0), (x + r, y + h - r, 90), (x + r, y + r, 180)]
    for cx, cy, a0 in corners:
        for s in range(steps + 1):
            a = math.radians(a0 + 90.0 * s / steps)
            pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def star(cx, cy, ro, ri):
    import math
    pts = []
    for k in range(10):
        a = math.radians(-90 + 36 * k)
        r = ro if k % 2 == 0 else ri
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def circle(cx, cy, r, steps=24):
    import math
    return [(cx + r * math.cos(2 * math.pi * k / steps), cy + r * math.sin(2 * math.pi * k / steps)) for k in range(steps)]


def render(layers):
    """layers: list of (polygon, (r, g, b, a)) painted in order with coverage antialiasing."""
    img = [[(0, 0, 0, 0)] * SIZE for _ in range(SIZE)]
    for py in range(SIZE):
        for px in range(SIZE):
            r = g = b = a = 0.0
            for sy in range(SUB):
                for sx in range(SUB):
                    x = px + (sx + 0.5) / SUB
                    y = py + (sy + 0.5) / SUB
                    cr = cg = cb = ca = 0.0
                    for poly, (lr, lg, lb, la) in layers:
                        if inside_polygon(x, y, poly):
                            fa = la / 255.0
                            cr = lr * fa + cr * (1 - fa)
                            cg = lg * fa + cg * (1 - fa)
                            cb = lb * fa + cb * (1 - fa)
                            ca = fa + ca * (1 - fa)
                    r += cr
                    g += cg
                    b += cb
                    a += ca
            n = SUB * SUB
            if a > 0:
                img[py][px] = (round(r / a), round(g / a), round(b / a), round(255 * a / n))
    return img


def write_png(path, img):
    raw = b"".join(b"\x00" + b"".join(struct.pack("BBBB", *p) for p in row) for row in img)

    def chunk(tag, data):
        c = struct.pack(">I", len(data)) + tag + data
        return c + struct.pack(">I", zlib.crc32(tag + data) & 0xffffffff)

    png = b"\x89PNG\r\n\x1a\n"
    png += chunk(b"IHDR", struct.pack(">IIBBBBB", SIZE, SIZE, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(raw, 9))
    png += chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(png)


def folder_back(colour):
    tab = [(6, 14), (24, 14), (29, 19), (58, 19), (58, 52), (6, 52)]
    return (tab, colour)


def folder_front(colour):
    return (rounded_rect(6, 23, 52, 31, 3), colour)


def main():
    out = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "resources", "icons")
    os.makedirs(out, exist_ok=True)

    back = (176, 132, 60, 255)
    front = (222, 176, 92, 255)

    styles = {
        0: [folder_back(back), folder_front(front)],
        1: [folder_back(back), ([(14, 26), (62, 26), (54, 52), (6, 52)], front)],
        2: [folder_back((110, 120, 140, 255)), folder_front((150, 164, 190, 255)),
            (star(32, 38, 11, 4.5), (255, 255, 255, 235))],
        3: [folder_back((96, 130, 96, 255)), folder_front((138, 180, 130, 255)),
            (circle(32, 33, 5), (255, 255, 255, 235)),
            (rounded_rect(23, 40, 18, 10, 4), (255, 255, 255, 235))],
    }

    for style, layers in styles.items():
        write_png(os.path.join(out, "FolderStyle%d.png" % style), render(layers))


if __name__ == "__main__":
    main()
