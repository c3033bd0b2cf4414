#!/usr/bin/env python3
"""Makes the images built into the program and the icon installed for the desktop.

Writes, beside this script: PaperTexture.inc (384 x 384 light grey paper as grey levels, from
seeded noise, so the same picture comes out every time), Arrow.xpm (32 x 22 downward arrow),
Icon.xpm (32 x 32 program icon), the same icon for the desktop's hicolor theme (PNG files in
icons/hicolor/NxN/apps/ at each of ICON_SIZES, and the drawing itself as SVG in
icons/hicolor/scalable/apps/) and veltrane.ico (16, 32 and 48 for the Windows program file).
Run it again after changing it and commit what it writes.
"""
import math
import os
import random
import struct
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
SIZE = 384
LOWEST, HIGHEST, MEAN = 190, 242, 230
XPM_CHARS = "".join(chr(c) for c in range(35, 127) if chr(c) not in '"\\')


def periodic_noise(rng, cells):
    """Smooth value noise on a cells x cells grid that wraps around, so the tile repeats."""
    grid = [[rng.random() for _ in range(cells)] for _ in range(cells)]
    step = SIZE / cells
    field = []
    for y in range(SIZE):
        gy, fy = divmod(y / step, 1)
        gy = int(gy)
        fy = fy * fy * (3 - 2 * fy)
        row = []
        for x in range(SIZE):
            gx, fx = divmod(x / step, 1)
            gx = int(gx)
            fx = fx * fx * (3 - 2 * fx)
            a = grid[gy][gx]
            b = grid[gy][(gx + 1) % cells]
            c = grid[(gy + 1) % cells][gx]
            d = grid[(gy + 1) % cells][(gx + 1) % cells]
            top = a + (b - a) * fx
            bottom = c + (d - c) * fx
            row.append(top + (bottom - top) * fy - 0.5)
        field.append(row)
    return field


def paper():
    rng = random.Random(130)
    clouds = periodic_noise(rng, 6)
    mottle = periodic_noise(rng, 24)
    levels = [[233 + 10 * clouds[y][x] + 6 * mottle[y][x] + rng.gauss(0, 2.5)
               for x in range(SIZE)] for y in range(SIZE)]
    # Fibres: short, faint, slightly curved darker strokes, wrapping at the edges.
    for _ in range(260):
        x, y = rng.uniform(0, SIZE), rng.uniform(0, SIZE)
        angle = rng.uniform(0, math.pi)
        depth = rng.uniform(6, 22)
        for _ in range(rng.randint(6, 30)):
            angle += rng.gauss(0, 0.15)
            x, y = x + math.cos(angle), y + math.sin(angle)
            levels[int(y) % SIZE][int(x) % SIZE] -= depth
    mean = sum(map(sum, levels)) / SIZE / SIZE
    return [[min(HIGHEST, max(LOWEST, round(v - mean + MEAN))) for v in row] for row in levels]


def write_xpm(path, name, pixels, colours):
    """pixels: rows of keys into colours (key -> '#RRGGBB' or 'None')."""
    keys = sorted(colours)
    chars = {key: XPM_CHARS[i] for i, key in enumerate(keys)}
    lines = [f'"{len(pixels[0])} {len(pixels)} {len(keys)} 1",']
    lines += [f'"{chars[key]} c {colours[key]}",' for key in keys]
    lines += ['"' + "".join(chars[p] for p in row) + '",' for row in pixels]
    lines[-1] = lines[-1][:-1] + "};"
    with open(path, "w", newline="\n") as out:
        out.write("/* XPM */\n/* Made by make_images.py. */\n")
        out.write(f"static const char* const {name}[] = {{\n" + "\n".join(lines) + "\n")


def write_levels(path, name, levels):
    """Grey levels, one byte a pixel, row by row: read at start-up far faster than an XPM."""
    values = [v for row in levels for v in row]
    lines = [",".join(str(v) for v in values[i:i + 24]) + "," for i in range(0, len(values), 24)]
    with open(path, "w", newline="\n") as out:
        out.write("// Made by make_images.py.\n")
        out.write(f"constexpr int {name}Size = {len(levels)};\n")
        out.write(f"constexpr unsigned char {name}[] = {{\n" + "\n".join(lines) + "\n};\n")


def arrow():
    rows = []
    for y in range(22):
        if y < 11:
            half = 5  # the shaft, 10 wide
        else:
            half = 16 - round((y - 11) * 15 / 10)  # the head narrows to 2 wide
        rows.append(["#" if 16 - half <= x < 16 + half else " " for x in range(32)])
    return rows


def icon(size):
    """A clock on a blue tile: the time a file gets its name from."""
    s = size / 32
    centre = size / 2
    rows = []
    for y in range(size):
        row = []
        for x in range(size):
            px, py = x + 0.5, y + 0.5
            dx, dy = px - centre, py - centre
            r = math.hypot(dx, dy)
            if not (1 * s <= px <= 31 * s and 3 * s <= py <= 29 * s):
                row.append(" ")
            elif px < 2 * s or px > 30 * s or py < 4 * s or py > 28 * s:
                row.append("k")
            elif r > 10 * s:
                row.append("b")
            elif r > 8.6 * s:
                row.append("k")
            elif (abs(dx) <= 1 * s and -6.5 * s <= dy <= 0.5 * s) or \
                 (abs(dy) <= 1 * s and -0.5 * s <= dx <= 4.5 * s):
                row.append("k")
            else:
                row.append("w")
        rows.append(row)
    return rows


ICON_COLOURS = {" ": "None", "k": "#202020", "w": "#FFFFFF", "b": "#4F7FC8"}
# The sizes a desktop's menus, docks and file managers ask the hicolor theme for.
ICON_SIZES = [16, 24, 32, 48, 64, 128, 256]


def icon_svg():
    """The shapes icon() samples, drawn on the 32 x 32 grid it is defined on."""
    k, w, b = ICON_COLOURS["k"], ICON_COLOURS["w"], ICON_COLOURS["b"]
    return (
        '<svg xmlns="http://www.w3.org/2000/svg" width="32" height="32" viewBox="0 0 32 32">\n'
        '<!-- Made by make_images.py. -->\n'
        f'<rect x="1" y="3" width="30" height="26" fill="{k}"/>\n'
        f'<rect x="2" y="4" width="28" height="24" fill="{b}"/>\n'
        f'<circle cx="16" cy="16" r="10" fill="{k}"/>\n'
        f'<circle cx="16" cy="16" r="8.6" fill="{w}"/>\n'
        f'<rect x="15" y="9.5" width="2" height="7" fill="{k}"/>\n'
        f'<rect x="15.5" y="15" width="5" height="2" fill="{k}"/>\n'
        '</svg>\n')


def png_bytes(rows):
    def rgba(key):
        if key == " ":
            return (0, 0, 0, 0)
        value = int(ICON_COLOURS[key][1:], 16)
        return (value >> 16, (value >> 8) & 255, value & 255, 255)

    raw = b"".join(b"\0" + bytes(c for p in row for c in rgba(p)) for row in rows)

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))

    header = struct.pack(">IIBBBBB", len(rows[0]), len(rows), 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) +
            chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def write_png(path, rows):
    with open(path, "wb") as out:
        out.write(png_bytes(rows))


def write_theme_icons(root):
    for size in ICON_SIZES:
        folder = os.path.join(root, f"{size}x{size}", "apps")
        os.makedirs(folder, exist_ok=True)
        write_png(os.path.join(folder, "veltrane.png"), icon(size))
    folder = os.path.join(root, "scalable", "apps")
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, "veltrane.svg"), "w", newline="\n") as out:
        out.write(icon_svg())


def write_ico(path, sizes):
    """A Windows icon file holding the icon at each size as PNG, as Windows reads since Vista."""
    images = [png_bytes(icon(size)) for size in sizes]
    offset = 6 + 16 * len(images)
    entries = b""
    for size, image in zip(sizes, images):
        entries += struct.pack("<BBBBHHII", size, size, 0, 0, 1, 32, len(image), offset)
        offset += len(image)
    with open(path, "wb") as out:
        out.write(struct.pack("<HHH", 0, 1, len(images)) + entries + b"".join(images))


def main():
    write_levels(os.path.join(HERE, "PaperTexture.inc"), "kPaperTexture", paper())
    write_xpm(os.path.join(HERE, "Arrow.xpm"), "kArrowXpm", arrow(),
              {" ": "None", "#": "#5A5A5A"})
    write_xpm(os.path.join(HERE, "Icon.xpm"), "kIconXpm", icon(32), ICON_COLOURS)
    write_theme_icons(os.path.join(HERE, "icons", "hicolor"))
    write_ico(os.path.join(HERE, "veltrane.ico"), [16, 32, 48])


if __name__ == "__main__":
    main()
