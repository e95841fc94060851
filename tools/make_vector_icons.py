#!/usr/bin/env python3
"""Writes the framework's vector icons into resources/icons/*.bin in JUCE's serialised path
format (Path::writePathToStream): a winding byte ('n' non-zero, 'z' even-odd), then elements
'm' x y, 'l' x y, 'q' x1 y1 x2 y2, 'b' x1 y1 x2 y2 x3 y3, 'c' (close), and 'e' at the end;
coordinates are little-endian 32-bit floats.

Each icon is drawn in a unit box and stretched so that its bounds (control points included, as
JUCE measures them) are exactly the icon's extent.

    python3 tools/make_vector_icons.py
"""
import math
import os
import struct

K = 0.5522847  # cubic approximation of a quarter circle


class PathBuilder:
    def __init__(self, even_odd=False):
        self.even_odd = even_odd
        self.elements = []

    def move(self, x, y):
        self.elements.append(('m', [x, y]))
        return self

    def line(self, x, y):
        self.elements.append(('l', [x, y]))
        return self

    def cubic(self, *pts):
        self.elements.append(('b', list(pts)))
        return self

    def close(self):
        self.elements.append(('c', []))
        return self

    def polygon(self, pts):
        self.move(*pts[0])
        for p in pts[1:]:
            self.line(*p)
        return self.close()

    def rect(self, x, y, w, h):
        return self.polygon([(x, y), (x + w, y), (x + w, y + h), (x, y + h)])

    def ellipse(self, cx, cy, rx, ry, clockwise=True):
        s = 1 if clockwise else -1
        self.move(cx, cy - ry)
        self.cubic(cx + s * K * rx, cy - ry, cx + s * rx, cy - K * ry, cx + s * rx, cy)
        self.cubic(cx + s * rx, cy + K * ry, cx + s * K * rx, cy + ry, cx, cy + ry)
        self.cubic(cx - s * K * rx, cy + ry, cx - s * rx, cy + K * ry, cx - s * rx, cy)
        self.cubic(cx - s * rx, cy - K * ry, cx - s * K * rx, cy - ry, cx, cy - ry)
        return self.close()

    def ring(self, cx, cy, r_out, r_in):
        self.ellipse(cx, cy, r_out, r_out, True)
        return self.ellipse(cx, cy, r_in, r_in, False)

    def stroke_polyline(self, pts, width):
        """A polyline as a filled outline of the given width (mitre joins)."""
        half = width / 2.0
        left, right = [], []
        n = len(pts)
        for i, (x, y) in enumerate(pts):
            normals = []
            for a, b in ((i - 1, i), (i, i + 1)):
                if 0 <= a and b < n:
                    dx, dy = pts[b][0] - pts[a][0], pts[b][1] - pts[a][1]
                    d = math.hypot(dx, dy) or 1.0
                    normals.append((-dy / d, dx / d))
            nx = sum(v[0] for v in normals)
            ny = sum(v[1] for v in normals)
            d = math.hypot(nx, ny) or 1.0
            nx, ny = nx / d, ny / d
            cos_half = abs(nx * normals[0][0] + ny * normals[0][1]) or 1.0
            scale = min(half / cos_half, 3 * half)
            left.append((x + nx * scale, y + ny * scale))
            right.append((x - nx * scale, y - ny * scale))
        return self.polygon(left + right[::-1])

    def coordinates(self):
        for _, values in self.elements:
            for i in range(0, len(values), 2):
                yield values[i], values[i + 1]

    def serialise(self, width, height):
        xs = [p[0] for p in self.coordinates()]
        ys = [p[1] for p in self.coordinates()]
        x0, x1, y0, y1 = min(xs), max(xs), min(ys), max(ys)
        sx, sy = width / (x1 - x0), height / (y1 - y0)
        out = bytearray(b'z' if self.even_odd else b'n')
        for kind, values in self.elements:
            out += kind.encode()
            for i in range(0, len(values), 2):
                out += struct.pack('<ff', (values[i] - x0) * sx, (values[i + 1] - y0) * sy)
        out += b'e'
        return bytes(out)


def wave(points_fn, samples=24, width=0.12):
    pts = [points_fn(i / samples) for i in range(samples + 1)]
    return PathBuilder().stroke_polyline(pts, width)


def lfo_sine():
    return wave(lambda t: (t, 0.5 - 0.42 * math.sin(2 * math.pi * t)))


def lfo_triangle():
    return PathBuilder().stroke_polyline([(0, 0.5), (0.25, 0.08), (0.75, 0.92), (1, 0.5)], 0.12)


def lfo_random():
    levels = [0.6, 0.2, 0.8, 0.45, 0.1, 0.7]
    pts = []
    for i, level in enumerate(levels):
        pts += [(i / len(levels), level), ((i + 1) / len(levels), level)]
    return PathBuilder().stroke_polyline(pts, 0.1)


def lfo_square():
    return PathBuilder().stroke_polyline([(0, 0.9), (0, 0.1), (0.5, 0.1), (0.5, 0.9), (1, 0.9), (1, 0.1)], 0.1)


def logo():
    p = PathBuilder()
    # Five block letters on a baseline: M O V R A
    p.polygon([(0, 1), (0, 0), (0.1, 0), (0.17, 0.5), (0.24, 0), (0.34, 0), (0.34, 1), (0.26, 1), (0.26, 0.4),
               (0.19, 0.85), (0.15, 0.85), (0.08, 0.4), (0.08, 1)])
    p.ellipse(0.56, 0.5, 0.18, 0.5, True).ellipse(0.56, 0.5, 0.1, 0.36, False)
    p.polygon([(0.76, 0), (0.85, 0), (0.93, 0.72), (1.01, 0), (1.1, 0), (0.97, 1), (0.89, 1)])
    p.polygon([(1.14, 0), (1.34, 0), (1.42, 0.1), (1.42, 0.42), (1.34, 0.52), (1.44, 1), (1.35, 1), (1.26, 0.55),
               (1.22, 0.55), (1.22, 1), (1.14, 1)])
    p.polygon([(1.22, 0.12), (1.32, 0.12), (1.34, 0.16), (1.34, 0.38), (1.32, 0.43), (1.22, 0.43)])
    p.polygon([(1.48, 1), (1.6, 0), (1.7, 0), (1.82, 1), (1.73, 1), (1.7, 0.75), (1.6, 0.75), (1.57, 1)])
    p.polygon([(1.62, 0.62), (1.68, 0.62), (1.65, 0.3)])
    p.even_odd = True
    return p


def maker_logo():
    """The maker's name in thin block letters: O N D R E L."""
    p = PathBuilder(even_odd=True)
    t = 0.09
    # O
    p.polygon([(0.06, 0), (0.28, 0), (0.34, 0.08), (0.34, 0.92), (0.28, 1), (0.06, 1), (0, 0.92), (0, 0.08)])
    p.polygon([(t, 0.1), (t, 0.9), (0.34 - t, 0.9), (0.34 - t, 0.1)])
    # N
    x = 0.42
    p.polygon([(x, 1), (x, 0), (x + t, 0), (x + 0.34 - t, 0.78), (x + 0.34 - t, 0), (x + 0.34, 0), (x + 0.34, 1),
               (x + 0.34 - t, 1), (x + t, 0.22), (x + t, 1)])
    # D
    x = 0.84
    p.polygon([(x, 0), (x + 0.24, 0), (x + 0.34, 0.12), (x + 0.34, 0.88), (x + 0.24, 1), (x, 1)])
    p.polygon([(x + t, 0.1), (x + t, 0.9), (x + 0.2, 0.9), (x + 0.34 - t, 0.82), (x + 0.34 - t, 0.18), (x + 0.2, 0.1)])
    # R
    x = 1.26
    p.polygon([(x, 1), (x, 0), (x + 0.28, 0), (x + 0.34, 0.07), (x + 0.34, 0.45), (x + 0.28, 0.52), (x + 0.2, 0.52),
               (x + 0.35, 1), (x + 0.25, 1), (x + 0.11, 0.52), (x + t, 0.52), (x + t, 1)])
    p.polygon([(x + t, 0.1), (x + t, 0.43), (x + 0.34 - t, 0.43), (x + 0.34 - t, 0.1)])
    # E
    x = 1.69
    p.polygon([(x, 0), (x + 0.32, 0), (x + 0.32, 0.1), (x + t, 0.1), (x + t, 0.45), (x + 0.26, 0.45), (x + 0.26, 0.55),
               (x + t, 0.55), (x + t, 0.9), (x + 0.32, 0.9), (x + 0.32, 1), (x, 1)])
    # L
    x = 2.09
    p.polygon([(x, 0), (x + t, 0), (x + t, 0.9), (x + 0.3, 0.9), (x + 0.3, 1), (x, 1)])
    return p


def search():
    p = PathBuilder(even_odd=True)
    p.ring(0.4, 0.4, 0.4, 0.3)
    p.polygon([(0.65, 0.72), (0.72, 0.65), (1.0, 0.93), (0.93, 1.0)])
    return p


def randomise():
    p = PathBuilder(even_odd=True)
    p.polygon([(0.1, 0), (0.9, 0), (1, 0.1), (1, 0.9), (0.9, 1), (0.1, 1), (0, 0.9), (0, 0.1)])
    for cx, cy in ((0.25, 0.25), (0.75, 0.25), (0.5, 0.5), (0.25, 0.75), (0.75, 0.75)):
        p.ellipse(cx, cy, 0.09, 0.09)
    return p


def drag_handle():
    p = PathBuilder()
    for row in range(3):
        for col in range(3):
            p.ellipse(0.1 + 0.4 * col, 0.1 + 0.4 * row, 0.1, 0.1)
    return p


def copy_icon():
    p = PathBuilder(even_odd=True)
    p.rect(0, 0.2, 0.75, 0.8).rect(0.08, 0.28, 0.59, 0.64)
    p.polygon([(0.25, 0), (1, 0), (1, 0.8), (0.82, 0.8), (0.82, 0.08), (0.25, 0.08)])
    return p


def midi():
    p = PathBuilder(even_odd=True)
    p.ring(0.5, 0.5, 0.5, 0.42)
    for angle in (-90, -45, 0, 45, 90):
        a = math.radians(angle - 90)
        p.ellipse(0.5 + 0.27 * math.cos(a), 0.5 - 0.27 * math.sin(a) * -1, 0.05, 0.05)
    p.rect(0.44, 0.04, 0.12, 0.08)
    return p


def letter_b():
    p = PathBuilder(even_odd=True)
    p.polygon([(0, 0), (0.65, 0), (0.9, 0.1), (0.9, 0.4), (0.78, 0.48), (1, 0.58), (1, 0.9), (0.75, 1), (0, 1)])
    p.polygon([(0.22, 0.14), (0.6, 0.14), (0.68, 0.2), (0.68, 0.36), (0.6, 0.42), (0.22, 0.42)])
    p.polygon([(0.22, 0.56), (0.66, 0.56), (0.76, 0.64), (0.76, 0.8), (0.66, 0.86), (0.22, 0.86)])
    return p


def letter_a():
    p = PathBuilder(even_odd=True)
    p.polygon([(0, 1), (0.4, 0), (0.6, 0), (1, 1), (0.78, 1), (0.68, 0.74), (0.32, 0.74), (0.22, 1)])
    p.polygon([(0.38, 0.58), (0.62, 0.58), (0.5, 0.26)])
    return p


def curved_arrow(mirror):
    """A half-turn arrow whose head points down at its left end (mirrored: at its right end)."""
    pts = []
    for i in range(1, 13):
        a = math.pi * (1.0 - i / 12.0)
        pts.append((0.5 + 0.38 * math.cos(a), 0.75 - 0.6 * math.sin(a)))
    p = PathBuilder()
    p.stroke_polyline([(0.12, 0.62)] + pts + [(0.88, 1.0)], 0.14)
    p.polygon([(0.0, 0.6), (0.24, 0.6), (0.12, 0.9)])
    if mirror:
        for _, values in p.elements:
            for i in range(0, len(values), 2):
                values[i] = 1.0 - values[i]
    return p


def chevron():
    return PathBuilder().polygon([(0, 0.12), (0.2, 0), (1, 0.5), (0.2, 1), (0, 0.88), (0.65, 0.5)])


def rect_ring(p, x0, y0, x1, y1, t):
    p.polygon([(x0, y0), (x1, y0), (x1, y1), (x0, y1)])
    p.polygon([(x0 + t, y0 + t), (x0 + t, y1 - t), (x1 - t, y1 - t), (x1 - t, y0 + t)])


def link():
    """Two interlocking chain links."""
    p = PathBuilder(even_odd=True)
    rect_ring(p, 0.0, 0.15, 0.6, 0.85, 0.12)
    rect_ring(p, 0.4, 0.15, 1.0, 0.85, 0.12)
    return p


def snowflake():
    p = PathBuilder()
    for k in range(3):
        a = math.pi * k / 3
        dx, dy = math.cos(a), math.sin(a)
        p.stroke_polyline([(0.5 - 0.5 * dx, 0.5 - 0.5 * dy), (0.5 + 0.5 * dx, 0.5 + 0.5 * dy)], 0.07)
        for s in (-1, 1):
            bx, by = 0.5 + s * 0.32 * dx, 0.5 + s * 0.32 * dy
            for t in (-1, 1):
                b = a + t * math.pi / 4
                p.stroke_polyline([(bx, by), (bx + s * 0.14 * math.cos(b), by + s * 0.14 * math.sin(b))], 0.06)
    return p


def gear():
    p = PathBuilder(even_odd=True)
    teeth, pts = 8, []
    for i in range(teeth * 4):
        a = 2 * math.pi * i / (teeth * 4)
        r = 0.5 if (i % 4) in (1, 2) else 0.4
        pts.append((0.5 + r * math.cos(a), 0.5 + r * math.sin(a)))
    p.polygon(pts)
    p.ellipse(0.5, 0.5, 0.16, 0.16)
    return p


def cross():
    p = PathBuilder()
    p.polygon([(0, 0.15), (0.15, 0), (0.5, 0.35), (0.85, 0), (1, 0.15), (0.65, 0.5), (1, 0.85), (0.85, 1),
               (0.5, 0.65), (0.15, 1), (0, 0.85), (0.35, 0.5)])
    return p


def filter_curve(high_pass):
    pts = [(0, 0.3), (0.5, 0.3), (0.65, 0.15), (0.78, 0.45), (1, 1)]
    if high_pass:
        pts = [(1 - x, y) for x, y in reversed(pts)]
    return PathBuilder().stroke_polyline(pts, 0.12)


ICONS = [
    ('LfoSine', lfo_sine, 30, 20),
    ('LfoTriangle', lfo_triangle, 30, 20),
    ('LfoRandom', lfo_random, 30, 20),
    ('LfoSquare', lfo_square, 30, 20),
    ('Logo', logo, 360, 85),
    ('MakerLogo', maker_logo, 300, 125),
    ('Search', search, 70, 70),
    ('Randomise', randomise, 548, 583),
    ('DragHandle', drag_handle, 33, 33),
    ('Copy', copy_icon, 207, 256),
    ('Midi', midi, 419, 418),
    ('StateB', letter_b, 45, 64),
    ('StateA', letter_a, 64, 64),
    ('Redo', lambda: curved_arrow(True), 384, 409),
    ('Undo', lambda: curved_arrow(False), 384, 409),
    ('Arrow', chevron, 10, 17),
    ('Link', link, 22, 17),
    ('Freezer', snowflake, 40, 40),
    ('Preferences', gear, 55, 55),
    ('Clear', cross, 13, 13),
    ('FilterLowPass', lambda: filter_curve(False), 25, 15),
    ('FilterHighPass', lambda: filter_curve(True), 25, 15),
]


def main():
    folder = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'resources', 'icons')
    for name, make, width, height in ICONS:
        with open(os.path.join(folder, 'Icon' + name + '.bin'), 'wb') as f:
            f.write(make().serialise(width, height))


if __name__ == '__main__':
    main()
