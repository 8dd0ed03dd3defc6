#!/usr/bin/env python3
"""Paints the demo's function icons (64 px) and launcher shortcut icons (44 px) into the demo
root's icon folder. Each icon is a rounded tile in its category colour with a white glyph made
of simple shapes. Needs only the Python standard library.

Usage: Demo/tools/paint_app_icons.py   (writes Demo/root/.../AppInfo/Icon/*.png)
"""
import math
import os
import struct
import zlib

ICON_DIR = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'root', 'Library',
                        'Application Support', 'Morva', 'Vanto Menu', 'AppInfo', 'Icon')

# Shapes in unit coordinates (0..1, y downward); each answers whether a point is inside.
def circle(cx, cy, r):
    return lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= r * r

def ring(cx, cy, r, w):
    return lambda x, y: (r - w) ** 2 <= (x - cx) ** 2 + (y - cy) ** 2 <= r * r

def rect(x0, y0, x1, y1):
    return lambda x, y: x0 <= x <= x1 and y0 <= y <= y1

def frame(x0, y0, x1, y1, w):
    inner = rect(x0 + w, y0 + w, x1 - w, y1 - w)
    outer = rect(x0, y0, x1, y1)
    return lambda x, y: outer(x, y) and not inner(x, y)

def polygon(*points):
    def inside(x, y):
        hit = False
        j = len(points) - 1
        for i in range(len(points)):
            xi, yi = points[i]
            xj, yj = points[j]
            if (yi > y) != (yj > y) and x < (xj - xi) * (y - yi) / (yj - yi) + xi:
                hit = not hit
            j = i
        return hit
    return inside

def line(x0, y0, x1, y1, w):
    def inside(x, y):
        dx, dy = x1 - x0, y1 - y0
        t = max(0.0, min(1.0, ((x - x0) * dx + (y - y0) * dy) / (dx * dx + dy * dy)))
        return (x - x0 - t * dx) ** 2 + (y - y0 - t * dy) ** 2 <= (w / 2) ** 2
    return inside

def arc(cx, cy, r, w, start, end):
    band = ring(cx, cy, r, w)
    def inside(x, y):
        angle = math.degrees(math.atan2(cy - y, x - cx)) % 360
        return band(x, y) and start <= angle <= end
    return inside

def both(first, second):
    return lambda x, y: first(x, y) and second(x, y)

def minus(shape, *holes):
    return lambda x, y: shape(x, y) and not any(h(x, y) for h in holes)

GLYPHS = {
    'news': [circle(0.33, 0.67, 0.07), arc(0.33, 0.67, 0.24, 0.08, 0, 90), arc(0.33, 0.67, 0.40, 0.08, 0, 90)],
    'play': [polygon((0.38, 0.28), (0.38, 0.72), (0.74, 0.5))],
    'diamond': [polygon((0.5, 0.22), (0.76, 0.5), (0.5, 0.78), (0.24, 0.5))],
    'share': [circle(0.3, 0.5, 0.09), circle(0.68, 0.3, 0.09), circle(0.68, 0.7, 0.09),
              line(0.3, 0.5, 0.68, 0.3, 0.05), line(0.3, 0.5, 0.68, 0.7, 0.05)],
    'info': [circle(0.5, 0.3, 0.07), rect(0.44, 0.42, 0.56, 0.75)],
    'album': [frame(0.26, 0.26, 0.74, 0.74, 0.06), rect(0.47, 0.26, 0.53, 0.74)],
    'card': [frame(0.24, 0.3, 0.76, 0.7, 0.06), rect(0.32, 0.42, 0.6, 0.48), rect(0.32, 0.54, 0.5, 0.6)],
    'leaf': [minus(both(circle(0.36, 0.36, 0.36), circle(0.64, 0.64, 0.36)), line(0.3, 0.7, 0.62, 0.38, 0.04)),
             line(0.22, 0.78, 0.34, 0.66, 0.05)],
    'moon': [minus(circle(0.48, 0.5, 0.26), circle(0.62, 0.4, 0.22))],
    'power': [minus(ring(0.5, 0.54, 0.24, 0.07), polygon((0.5, 0.54), (0.36, 0.2), (0.64, 0.2))),
              rect(0.46, 0.2, 0.54, 0.52)],
    'shop': [polygon((0.22, 0.46), (0.5, 0.22), (0.78, 0.46)), minus(rect(0.28, 0.46, 0.72, 0.76), rect(0.44, 0.58, 0.56, 0.76))],
    'cloud': [circle(0.38, 0.56, 0.15), circle(0.55, 0.46, 0.19), circle(0.68, 0.6, 0.12), rect(0.38, 0.56, 0.68, 0.71)],
    'plus': [rect(0.44, 0.24, 0.56, 0.76), rect(0.24, 0.44, 0.76, 0.56)],
    'person': [circle(0.5, 0.36, 0.12), minus(circle(0.5, 0.78, 0.26), rect(0, 0.78, 1, 1))],
    'photo': [frame(0.22, 0.26, 0.78, 0.74, 0.05), polygon((0.3, 0.68), (0.46, 0.44), (0.58, 0.6), (0.64, 0.52), (0.72, 0.68)),
              circle(0.64, 0.38, 0.06)],
    'download': [rect(0.44, 0.22, 0.56, 0.52), polygon((0.3, 0.5), (0.7, 0.5), (0.5, 0.7)), rect(0.26, 0.72, 0.74, 0.78)],
    'book': [polygon((0.22, 0.28), (0.48, 0.32), (0.48, 0.76), (0.22, 0.72)),
             polygon((0.52, 0.32), (0.78, 0.28), (0.78, 0.72), (0.52, 0.76))],
    'drop': [circle(0.5, 0.6, 0.17), polygon((0.36, 0.52), (0.5, 0.22), (0.64, 0.52))],
    'arrow': [rect(0.24, 0.44, 0.56, 0.56), polygon((0.54, 0.3), (0.78, 0.5), (0.54, 0.7))],
    'single': [frame(0.26, 0.22, 0.74, 0.78, 0.05), circle(0.5, 0.44, 0.1), rect(0.34, 0.6, 0.66, 0.66)],
    'grid': [rect(0.24, 0.24, 0.47, 0.47), rect(0.53, 0.24, 0.76, 0.47), rect(0.24, 0.53, 0.47, 0.76), rect(0.53, 0.53, 0.76, 0.76)],
    'scan': [rect(0.2, 0.5, 0.8, 0.7), rect(0.24, 0.3, 0.76, 0.44), rect(0.3, 0.58, 0.5, 0.62)],
    'pdf': [polygon((0.3, 0.2), (0.6, 0.2), (0.72, 0.32), (0.72, 0.8), (0.3, 0.8)),
            ],
    'disc': [minus(circle(0.5, 0.5, 0.28), circle(0.5, 0.5, 0.07))],
}
PDF_HOLES = [rect(0.38, 0.42, 0.64, 0.46), rect(0.38, 0.52, 0.64, 0.56), rect(0.38, 0.62, 0.56, 0.66)]
GLYPHS['pdf'] = [minus(GLYPHS['pdf'][0], *PDF_HOLES)]

PHOTO, SCAN, CREATE, ONLINE, SUPPORT = (0xE8, 0x6A, 0x4A), (0x3A, 0x8D, 0xDE), (0x8E, 0x5C, 0xD8), (0x2B, 0xA8, 0x8F), (0x5F, 0x6B, 0x7A)

ICONS = {
    'RSS_81': (ONLINE, 'news', True), 'EXHIBO_301': (PHOTO, 'play', True), 'PREMIUM_31': (PHOTO, 'diamond', True),
    'KUB_21': (ONLINE, 'share', False), 'ONLINEINFO_61': (ONLINE, 'info', False), 'FOLDEX_71': (PHOTO, 'album', False),
    'TEMPLATE_91': (PHOTO, 'card', False), 'ECOMONITOR_121': (SUPPORT, 'leaf', True), 'SILENT_111': (SUPPORT, 'moon', False),
    'AUTOPOWER_211': (SUPPORT, 'power', False), 'RETAILPHOTO_131': (ONLINE, 'shop', False), 'RZCLOUD_501': (ONLINE, 'cloud', False),
    'KTPRNPLUS_601': (ONLINE, 'plus', False), 'UREG_51': (SUPPORT, 'person', False), 'LAUNCHFRN_221': (PHOTO, 'photo', True),
    'LAUNCHFRN_221_install': (PHOTO, 'download', True), 'ONLINEMANUAL_401': (SUPPORT, 'book', True),
    'ONLINEMANUAL_402': (SUPPORT, 'drop', False), 'ONLINEMANUAL_403': (SUPPORT, 'arrow', False),
    'mKTE_Single': (PHOTO, 'single', True), 'mKTE_Layout': (PHOTO, 'grid', True), 'mSCN_Scan': (SCAN, 'scan', True),
    'mSCN_Pdf': (SCAN, 'pdf', True), 'mDLB_Label': (CREATE, 'disc', True),
}

def tile(x, y):
    """Rounded square with a margin of 0.06 and corner radius 0.18."""
    m, r = 0.06, 0.18
    cx = min(max(x, m + r), 1 - m - r)
    cy = min(max(y, m + r), 1 - m - r)
    return (x - cx) ** 2 + (y - cy) ** 2 <= r * r and m <= x <= 1 - m and m <= y <= 1 - m

def paint(size, colour, glyph):
    samples = 4
    rows = []
    for py in range(size):
        row = bytearray([0])  # PNG filter type 0
        for px in range(size):
            bg = fg = 0
            for sy in range(samples):
                for sx in range(samples):
                    x = (px + (sx + 0.5) / samples) / size
                    y = (py + (sy + 0.5) / samples) / size
                    if tile(x, y):
                        bg += 1
                        if any(shape(x, y) for shape in glyph):
                            fg += 1
            n = samples * samples
            shade = 1.0 - 0.25 * (py / size)  # a light vertical gradient
            base = [c * shade for c in colour]
            mix = fg / bg if bg else 0.0
            pixel = [round(b * (1 - mix) + 255 * mix) for b in base]
            row += bytes(pixel) + bytes([round(255 * bg / n)])
        rows.append(bytes(row))
    return png(size, size, b''.join(rows))

def png(width, height, raw):
    def chunk(kind, data):
        return struct.pack('>I', len(data)) + kind + data + struct.pack('>I', zlib.crc32(kind + data) & 0xFFFFFFFF)
    header = struct.pack('>IIBBBBB', width, height, 8, 6, 0, 0, 0)
    return b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', header) + chunk(b'IDAT', zlib.compress(raw, 9)) + chunk(b'IEND', b'')

def main():
    os.makedirs(ICON_DIR, exist_ok=True)
    for name, (colour, glyph, shortcut) in ICONS.items():
        with open(os.path.join(ICON_DIR, name + '.png'), 'wb') as f:
            f.write(paint(64, colour, GLYPHS[glyph]))
        if shortcut:
            with open(os.path.join(ICON_DIR, name + '_s.png'), 'wb') as f:
                f.write(paint(44, colour, GLYPHS[glyph]))

if __name__ == '__main__':
    main()
