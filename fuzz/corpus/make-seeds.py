#!/usr/bin/env python3
"""Writes the small seeds of the slow readers' fuzz targets: PWG Raster
output for the preview, PNG files for the image source and a description
file for the loader. Pages and images are a few pixels, so that one input
runs in a millisecond or two under the sanitizers.

    fuzz/corpus/make-seeds.py        (writes into the folders beside it)
"""

import json
import struct
import zlib
from pathlib import Path

CORPUS = Path(__file__).resolve().parent

# --- PWG Raster -------------------------------------------------------------

HEADER_BYTES = 1796
SYNC = b"RaS2"

# Offsets of the page header fields written here.
HW_RESOLUTION = 276
PAGE_SIZE = 352
WIDTH = 372
HEIGHT = 376
BITS_PER_COLOR = 384
BITS_PER_PIXEL = 388
BYTES_PER_LINE = 392
COLOR_ORDER = 396
COLOR_SPACE = 400
NUM_COLORS = 420
TOTAL_PAGE_COUNT = 452
PAGE_SIZE_NAME = 1732

W, RGB, K, CMYK, SGRAY, SRGB, ADOBE_RGB = 0, 1, 3, 6, 18, 19, 20
CHUNKED, BANDED, PLANAR = 0, 1, 2
FILL_CODE = 128
ICC1, DEVICE1 = 32, 48


def put(header, offset, value):
    struct.pack_into(">I", header, offset, value)


def page_header(width, height, space=SRGB, colors=3, bits=8, pages=1):
    header = bytearray(HEADER_BYTES)
    header[0:10] = b"PwgRaster\0"
    header[PAGE_SIZE_NAME : PAGE_SIZE_NAME + 16] = b"iso_a4_210x297mm"
    put(header, HW_RESOLUTION, 72)
    put(header, HW_RESOLUTION + 4, 72)
    put(header, PAGE_SIZE, width)
    put(header, PAGE_SIZE + 4, height)
    put(header, WIDTH, width)
    put(header, HEIGHT, height)
    put(header, BITS_PER_COLOR, bits)
    put(header, BITS_PER_PIXEL, bits * colors)
    put(header, BYTES_PER_LINE, (width * bits * colors + 7) // 8)
    put(header, COLOR_SPACE, space)
    put(header, NUM_COLORS, colors)
    put(header, TOTAL_PAGE_COUNT, pages)
    return header


def encode_line(line, unit):
    """A line as runs: a repeat of one unit, or up to 128 literal units."""
    units = [line[i : i + unit] for i in range(0, len(line), unit)]
    out = bytearray()
    i = 0
    while i < len(units):
        same = 1
        while i + same < len(units) and same < 128 and units[i + same] == units[i]:
            same += 1
        if same > 1:
            out.append(same - 1)
            out += units[i]
            i += same
            continue
        start = i
        while i < len(units) and i - start < 128:
            if i + 1 < len(units) and units[i + 1] == units[i]:
                break
            i += 1
        count = i - start
        # One unit on its own is a repeat of one.
        out.append(0 if count == 1 else 257 - count)
        for u in units[start:i]:
            out += u
    return bytes(out)


def page_lines(header, pattern):
    """The compressed lines of a page; equal lines that follow each other
    share one line record (up to 256)."""
    height = struct.unpack_from(">I", header, HEIGHT)[0]
    line_bytes = struct.unpack_from(">I", header, BYTES_PER_LINE)[0]
    unit = max(1, struct.unpack_from(">I", header, BITS_PER_PIXEL)[0] // 8)
    lines = [bytes(pattern(x, y) & 0xFF for x in range(line_bytes)) for y in range(height)]
    out = bytearray()
    y = 0
    while y < height:
        repeat = 1
        while y + repeat < height and repeat < 256 and lines[y + repeat] == lines[y]:
            repeat += 1
        out.append(repeat - 1)
        out += encode_line(lines[y], unit)
        y += repeat
    return bytes(out)


def gradient(x, y):
    return x * 37 + y * 11


def bands(x, y):
    # Runs of equal bytes with literal stretches between them.
    return 0xFF if (x // 6) % 2 == 0 else x * 3 + y


def page(width, height, pattern=gradient, **fields):
    header = page_header(width, height, **fields)
    return bytes(header) + page_lines(header, pattern)


def stream(*pages):
    return SYNC + b"".join(pages)


def patched(data, offset, value):
    data = bytearray(data)
    put(data, offset, value)
    return bytes(data)


def pwg_seeds():
    seeds = {}
    # Every colour space the preview shows, at 8 bits a colour.
    for name, space, colors in [
        ("w", W, 1),
        ("sgray", SGRAY, 1),
        ("rgb", RGB, 3),
        ("srgb", SRGB, 3),
        ("adobe_rgb", ADOBE_RGB, 3),
    ]:
        seeds[f"{name}_8.pwg"] = stream(page(5, 3, bands, space=space, colors=colors))
    # Depths the reader takes and the preview refuses; other colour spaces.
    for bits in (1, 2, 4, 16):
        seeds[f"sgray_{bits}.pwg"] = stream(page(9, 2, space=SGRAY, colors=1, bits=bits))
    seeds["srgb_16.pwg"] = stream(page(3, 2, space=SRGB, colors=3, bits=16))
    seeds["k_8.pwg"] = stream(page(4, 2, space=K, colors=1))
    seeds["cmyk_8.pwg"] = stream(page(3, 2, space=CMYK, colors=4))
    seeds["icc1_8.pwg"] = stream(page(3, 2, space=ICC1, colors=3))
    seeds["device1_8.pwg"] = stream(page(3, 2, space=DEVICE1, colors=1))
    seeds["space_99.pwg"] = stream(page(3, 2, space=99, colors=3))
    # Wider than the preview (columns averaged; a repeat and a literal run of
    # more than 128 units each) and taller than it is wide (rows repeated).
    long_runs = lambda x, y: 0xFF if x < 140 else x * 7 + y
    seeds["wide_grey.pwg"] = stream(page(300, 4, long_runs, space=SGRAY, colors=1))
    seeds["tall_rgb.pwg"] = stream(page(2, 40, lambda x, y: y // 3, space=SRGB, colors=3))
    # Several pages in one stream: a gap between them in the preview.
    pages = [
        page(6, 4, bands, space=SRGB, colors=3, pages=3),
        page(4, 6, space=SGRAY, colors=1, pages=3),
        page(130, 2, bands, space=RGB, colors=3, pages=3),
    ]
    seeds["three_pages.pwg"] = stream(*pages)
    # A port's output: one job a page, and a copy.
    jobs = [stream(page(4, 3, bands)), stream(page(3, 5, space=W, colors=1)), stream(page(4, 3))]
    seeds["port_three_jobs.pwg"] = b"".join(jobs)
    # A second page's header damaged: bytes a line that do not match its width.
    first = page(4, 3, bands)
    seeds["damaged_second_header.pwg"] = patched(
        stream(first, page(4, 3)), len(SYNC) + len(first) + BYTES_PER_LINE, 13
    )
    # A second page that asks for a line of 4 GiB, before libcups reads it.
    second = len(SYNC) + len(first)
    huge = stream(first, page(4, 3))
    for offset in (WIDTH, HEIGHT, BITS_PER_PIXEL, BYTES_PER_LINE):
        huge = patched(huge, second + offset, 0xFF7FFFFF)
    seeds["later-page-huge-line.pwg"] = huge
    # A page more than its stream can hold.
    seeds["page_too_large.pwg"] = patched(stream(page(4, 3)), len(SYNC) + HEIGHT, 1 << 20)
    # The data ends at a line record, at a run, and inside a run.
    whole = stream(page(6, 4, bands))
    last_line = len(whole) - len(stream(page(6, 3, bands)))
    seeds["data_ends_at_line.pwg"] = whole[:-last_line]
    seeds["data_ends_at_run.pwg"] = whole[:-4]
    seeds["data_ends_early.pwg"] = whole[:-5]
    # No pixels; bytes after the last page; a header cut short.
    seeds["no_pixels.pwg"] = patched(stream(page(4, 3)), len(SYNC) + WIDTH, 0)
    seeds["bytes_after_page.pwg"] = stream(page(4, 3)) + b"\0\1\2\3\4\5\6\7"
    seeds["short_header.pwg"] = stream(page(4, 3))[:900]
    # Pages whose run unit is a colour (banded, planar: a line a colour) and
    # lines ended by the fill code, each followed by a page whose header
    # lies where libcups ends them.
    after = page(3, 2)
    banded = page_header(2, 2)
    put(banded, COLOR_ORDER, BANDED)
    seeds["banded_rgb.pwg"] = stream(bytes(banded) + bytes([1, 5, 0xAA]), after)
    planar = page_header(2, 1)
    put(planar, COLOR_ORDER, PLANAR)
    put(planar, BYTES_PER_LINE, 2)
    seeds["planar_rgb.pwg"] = stream(
        bytes(planar) + bytes([0, 1, 0x11, 0, 1, 0x22, 0, 1, 0x33]), after
    )
    filled = page_header(4, 3, space=SGRAY, colors=1)
    seeds["fill_code.pwg"] = stream(bytes(filled) + bytes([2, 0, 0x42, FILL_CODE]), after)
    # Fuzz findings made small: a 4 GiB line in the header after a banded
    # page (its end misjudged, libcups read that header unchecked).
    huge_after_banded = page_header(4, 3)
    for offset in (WIDTH, BYTES_PER_LINE):
        put(huge_after_banded, offset, 0xFFFFFFFF)
    seeds["finding-header-after-banded-page"] = stream(
        bytes(banded) + bytes([1, 5, 0xAA]), bytes(huge_after_banded) + bytes(2)
    )
    # A few bytes that claim a huge page: records of 256 lines of 16 MiB,
    # each a repeat count and the fill code (1,808 bytes and 4 KiB).
    widest = page_header(1 << 24, 256 * 4, space=SGRAY, colors=1)
    seeds["claims_1024_lines_of_16_mib.pwg"] = stream(bytes(widest) + bytes([255, FILL_CODE]) * 4)
    put(widest, HEIGHT, 256 * 1148)
    seeds["claims_293888_lines_of_16_mib.pwg"] = stream(
        bytes(widest) + bytes([255, FILL_CODE]) * 1148
    )
    # Pixels that hold the bytes a stream starts with: a page, not a stream.
    start = b"RaS2PwgRaster\0"
    holds_start = page_header(len(start), 1, space=SGRAY, colors=1)
    seeds["stream_start_in_pixels.pwg"] = stream(
        bytes(holds_start) + bytes([0, 257 - len(start)]) + start, after
    )
    # A colour space past every name, and fewer
    # bytes a line than the width needs (libcups takes the header).
    seeds["finding-colour-space-out-of-range"] = stream(page(4, 3, space=0x61536E50))
    seeds["finding-short-line"] = patched(stream(page(4, 3)), len(SYNC) + WIDTH, 0x4C000000)
    return seeds


# --- PNG --------------------------------------------------------------------


def chunk(kind, data):
    body = kind + data
    return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))


# The passes of an interlaced image: first column and row, and their steps.
ADAM7 = [(0, 0, 8, 8), (4, 0, 8, 8), (0, 4, 4, 8), (2, 0, 4, 4), (0, 2, 2, 4), (1, 0, 2, 2),
         (0, 1, 1, 2)]


def png(width, height, colour_type, depth, interlaced=False, extra=b"", claimed=None):
    """`claimed`: the width and height the header gives, if not the image's."""
    channels = {0: 1, 2: 3, 3: 1, 4: 2, 6: 4}[colour_type]
    top = (1 << depth) - 1

    def sample(x, y, c):
        return (x * 5 + y * 3 + c * 7) % (top + 1)

    def row(xs, y):
        bits = []
        for x in xs:
            for c in range(channels):
                bits.append(sample(x, y, c))
        if depth == 16:
            return b"".join(struct.pack(">H", v) for v in bits)
        if depth == 8:
            return bytes(bits)
        packed = bytearray()
        per = 8 // depth
        for i in range(0, len(bits), per):
            byte = 0
            for j, v in enumerate(bits[i : i + per]):
                byte |= v << (8 - depth * (j + 1))
            packed.append(byte)
        return bytes(packed)

    raw = bytearray()
    passes = ADAM7 if interlaced else [(0, 0, 1, 1)]
    for x0, y0, dx, dy in passes:
        xs = list(range(x0, width, dx))
        for y in range(y0, height, dy) if xs else ():
            raw += b"\0" + row(xs, y)  # filter type None
    size = claimed or (width, height)
    ihdr = struct.pack(">IIBBBBB", *size, depth, colour_type, 0, 0, int(interlaced))
    palette = b""
    if colour_type == 3:
        entries = min(1 << depth, 32)  # more than the samples use
        palette = chunk(b"PLTE", bytes((i * 17) % 256 for i in range(3 * entries)))
    return (
        b"\x89PNG\r\n\x1a\n"
        + chunk(b"IHDR", ihdr)
        + palette
        + extra
        + chunk(b"IDAT", zlib.compress(bytes(raw), 9))
        + chunk(b"IEND", b"")
    )


def png_seeds():
    seeds = {}
    depths = {0: (1, 2, 4, 8, 16), 2: (8, 16), 3: (1, 2, 4, 8), 4: (8, 16), 6: (8, 16)}
    names = {0: "grey", 2: "rgb", 3: "palette", 4: "grey_alpha", 6: "rgba"}
    for colour_type, bit_depths in depths.items():
        for depth in bit_depths:
            for interlaced in (False, True):
                name = f"{names[colour_type]}_{depth}{'_interlaced' if interlaced else ''}.png"
                seeds[name] = png(5, 3, colour_type, depth, interlaced)
    # Transparency of one palette entry and of one grey.
    seeds["palette_4_transparent.png"] = png(5, 3, 3, 4, extra=chunk(b"tRNS", b"\x00\x80"))
    seeds["grey_8_transparent.png"] = png(5, 3, 0, 8, extra=chunk(b"tRNS", b"\x00\x07"))
    # Larger than the source decodes, and data cut short.
    seeds["too_large.png"] = png(1, 1, 6, 8, claimed=(9000, 9000))
    seeds["cut_data.png"] = png(5, 3, 2, 8)[:-20]
    return seeds


# --- Description file -------------------------------------------------------


def mode(system, value, horizontal, vertical):
    return {"color_system": system, "color_value": value,
            "horizontal_dpi": horizontal, "vertical_dpi": vertical}


def description():
    # Names of equal length side by side, so that comparing them goes past
    # their lengths.
    return {
        "DPIA_directory": {
            "Family": {"descriptor": "Family|Model", "info": "Family info|Model info"}
        },
        "media": {
            "sources": ["P0", "P1"],
            "descriptions": {"Roll": {"millimetres": True}, "Feed": {"millimetres": False}},
            "sizes": {
                "A4_Roll": {"description": "Roll", "printable": [3, 207.5, 3, 294]},
                "A3_Feed": {"description": "Feed", "printable": [0.25, 8.25, 0.25, 10.75]},
            },
        },
        "res_color_mem": {
            "256 Colors": mode(0, 256, [360, 720], [360, 720]),
            "256 Greys": mode(0, -256, [360], [360]),
            "True Color": mode(1, 4, [360], [360]),
            "Bitonal": mode(2, 2, [720], [360]),
        },
        "custom": {
            "File_Type": {"kind": "String", "default": "RAW"},
            "Gamma_360": {"kind": "Long", "default": 0},
            "Gamma_720": {"kind": "Long", "default": -3},
            "Draw2Black": {"kind": "Boolean", "default": False},
        },
    }


def write(folder, seeds):
    target = CORPUS / folder
    target.mkdir(exist_ok=True)
    for name, data in seeds.items():
        (target / name).write_bytes(data)


def main():
    write("pwg_preview_fuzz", pwg_seeds())
    write("png_image_source_fuzz", png_seeds())
    text = json.dumps(description(), indent=1, ensure_ascii=False) + "\n"
    write("description_loader_fuzz", {"small.DRC": text.encode()})


if __name__ == "__main__":
    main()
