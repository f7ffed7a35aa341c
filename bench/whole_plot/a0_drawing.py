#!/usr/bin/env python3
"""Writes one A0 drawing twice: as a plot description for the plot host and
as PostScript for Ghostscript. 400 lines, 1 pt wide, drawn as filled
rectangles (two-triangle strips), and 50 filled convex polygons, in
millimetres from the printable area's bottom-left corner.

usage: a0_drawing.py RES_COLOR_MEM_ENTRY RESOLUTION_INDEX PLOT_JSON POSTSCRIPT
"""
import json
import math
import random
import sys

MEDIA = "A0_Roll_Paper_Portrait"
PRINTABLE = (2.963333, 838.101333, 2.963333, 1186.081333)  # x-min, x-max, y-min, y-max
PAPER_MM = (841.0, 1189.0)
LINE_MM = 25.4 / 72.0  # 1 pt
POINTS_PER_MM = 72.0 / 25.4


def drawing():
    """(colour "#RRGGBB", strip points) of every shape, polygons first."""
    rng = random.Random(16)
    width = PRINTABLE[1] - PRINTABLE[0]
    height = PRINTABLE[3] - PRINTABLE[2]
    margin = 10.0
    shapes = []
    for _ in range(50):
        radius = rng.uniform(15.0, 60.0)
        cx = rng.uniform(margin + radius, width - margin - radius)
        cy = rng.uniform(margin + radius, height - margin - radius)
        sides = rng.randint(3, 9)
        turn = rng.uniform(0.0, math.tau)
        ring = [(cx + radius * math.cos(turn + math.tau * i / sides),
                 cy + radius * math.sin(turn + math.tau * i / sides)) for i in range(sides)]
        # Zig-zag order makes a convex ring a triangle strip.
        strip = [ring[0]]
        low, high = 1, sides - 1
        while low <= high:
            strip.append(ring[low])
            if low != high:
                strip.append(ring[high])
            low, high = low + 1, high - 1
        shapes.append(("#%02X%02X%02X" % tuple(rng.randint(64, 230) for _ in range(3)), strip))
    for _ in range(400):
        x1, y1 = rng.uniform(margin, width - margin), rng.uniform(margin, height - margin)
        x2, y2 = rng.uniform(margin, width - margin), rng.uniform(margin, height - margin)
        length = math.hypot(x2 - x1, y2 - y1)
        nx, ny = -(y2 - y1) / length * LINE_MM / 2, (x2 - x1) / length * LINE_MM / 2
        strip = [(x1 + nx, y1 + ny), (x1 - nx, y1 - ny), (x2 + nx, y2 + ny), (x2 - nx, y2 - ny)]
        shapes.append(("#000000", strip))
    return shapes


def plot_description(shapes, entry, resolution):
    primitives = [{"type": "clear"}]
    for color, strip in shapes:
        primitives.append({"type": "triangle_strip", "color": color,
                           "points": [[round(x, 4), round(y, 4)] for x, y in strip]})
    return {"format": "odrin-plot-description", "version": 1,
            "pages": [{"document": "C:\\plots\\a0-bench.dwg",
                       "media": {"size": MEDIA},
                       "res_color_mem": {"entry": entry, "resolution": resolution},
                       "units": "mm", "primitives": primitives}]}


def postscript(shapes):
    out = ["%!PS-Adobe-3.0",
           "<< /PageSize [%.3f %.3f] >> setpagedevice" % tuple(v * POINTS_PER_MM for v in PAPER_MM),
           "%.5f %.5f translate" % (PRINTABLE[0] * POINTS_PER_MM, PRINTABLE[2] * POINTS_PER_MM),
           "%.6f dup scale" % POINTS_PER_MM]
    for color, strip in shapes:
        rgb = [int(color[i:i + 2], 16) / 255 for i in (1, 3, 5)]
        # The strip's outline: even points forwards, odd points back.
        ring = strip[0::2] + strip[1::2][::-1]
        path = " ".join("%.4f %.4f %s" % (x, y, "moveto" if i == 0 else "lineto")
                        for i, (x, y) in enumerate(ring))
        out.append("%.4f %.4f %.4f setrgbcolor %s closepath fill" % (*rgb, path))
    out.append("showpage")
    return "\n".join(out) + "\n"


def main():
    entry, resolution, plot_path, ps_path = sys.argv[1], int(sys.argv[2]), sys.argv[3], sys.argv[4]
    shapes = drawing()
    with open(plot_path, "w") as f:
        json.dump(plot_description(shapes, entry, resolution), f)
    with open(ps_path, "w") as f:
        f.write(postscript(shapes))


if __name__ == "__main__":
    main()
