#!/usr/bin/env python3
"""Draws the editor's icons (SVG) and element faces (PNG) into resources/.

The files it writes are committed; run it again only after changing a drawing:

    python3 scripts/make-artwork.py

Icons are plain SVG (paths, rectangles, circles and linear gradients only, which
JUCE's SVG parser reads); digits are drawn as stroked paths, never as text.
Faces hold one pixel per surface cell and are written with zlib alone.
"""

import os
import re
import struct
import zlib

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "resources")
ICONS = os.path.join(ROOT, "icons")
FACES = os.path.join(ROOT, "faces")

LIGHT = "#c4c4c4"
DIM = "#6a6a72"
DARK = "#323238"
PAGE = "#242428"
VIOLET = "#9500ff"
PINK = "#ff21a6"
WHITE = "#ffffff"
AMBER = "#ffae00"


# ---------------------------------------------------------------- SVG helpers

def svg(width, height, body, gradient=False):
    defs = ""
    if gradient:
        defs = ('<defs><linearGradient id="accent" x1="0" y1="0" x2="1" y2="0">'
                f'<stop offset="0" stop-color="{VIOLET}"/><stop offset="1" stop-color="{PINK}"/>'
                '</linearGradient></defs>')
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}" '
            f'viewBox="0 0 {width} {height}">{defs}{body}</svg>\n')


def stroke(d, colour=LIGHT, width=2):
    return (f'<path d="{d}" fill="none" stroke="{colour}" stroke-width="{width}" '
            'stroke-linecap="round" stroke-linejoin="round"/>')


def fill(d, colour=LIGHT):
    return f'<path d="{d}" fill="{colour}"/>'


def rect(x, y, w, h, rx=0, fill_colour="none", stroke_colour=None, width=2):
    s = f' stroke="{stroke_colour}" stroke-width="{width}"' if stroke_colour else ""
    return f'<rect x="{x}" y="{y}" width="{w}" height="{h}" rx="{rx}" fill="{fill_colour}"{s}/>'


def circle(cx, cy, r, fill_colour="none", stroke_colour=None, width=2):
    s = f' stroke="{stroke_colour}" stroke-width="{width}"' if stroke_colour else ""
    return f'<circle cx="{cx}" cy="{cy}" r="{r}" fill="{fill_colour}"{s}/>'


# Digits drawn as strokes in a 10 x 16 box, origin top-left.
DIGITS = {
    0: "M5 0 C1 0 0 4 0 8 C0 12 1 16 5 16 C9 16 10 12 10 8 C10 4 9 0 5 0 Z",
    1: "M2 3 L6 0 L6 16 M2 16 L10 16",
    2: "M0 4 C0 1 3 0 5 0 C8 0 10 2 10 4.5 C10 8 0 12 0 16 L10 16",
    3: "M0 1 L10 1 L5 7 C8 7 10 9 10 11.5 C10 14.5 7.5 16 5 16 C2.5 16 0.5 15 0 13",
    4: "M7 16 L7 0 L0 11 L10 11",
    5: "M10 0 L1 0 L0 7 C2 6 4 6 5 6 C8 6 10 8 10 11 C10 14 8 16 5 16 C2.5 16 0.5 15 0 13",
    6: "M9 1 C7 0 6 0 5 0 C1 0 0 5 0 10 C0 14 2 16 5 16 C8 16 10 14 10 11 C10 8 8 6 5 6 C3 6 1 7 0 9",
    7: "M0 0 L10 0 L3 16",
    8: "M5 7 C2 7 1 5.5 1 3.5 C1 1.5 2.5 0 5 0 C7.5 0 9 1.5 9 3.5 C9 5.5 8 7 5 7 "
       "C2 7 0 9 0 11.5 C0 14 2 16 5 16 C8 16 10 14 10 11.5 C10 9 8 7 5 7 Z",
}


def digit_path(number, x, y, scale):
    """Places a digit's path with its box's top-left corner at (x, y)."""
    result, is_x = [], True
    for token in re.findall(r"[A-Za-z]|-?[0-9.]+", DIGITS[number]):
        if token.isalpha():
            result.append(token)
        else:
            value = float(token)
            value = x + value * scale if is_x else y + value * scale
            result.append(f"{value:g}")
            is_x = not is_x
    return " ".join(result)


def number_glyphs(number, cx, cy, scale):
    """Two digits ("01" ... "08") centred on (cx, cy)."""
    width, gap = 10 * scale, 4 * scale
    left = cx - (2 * width + gap) / 2
    top = cy - 8 * scale
    tens, ones = divmod(number, 10)
    return [digit_path(tens, left, top, scale), digit_path(ones, left + width + gap, top, scale)]


# ---------------------------------------------------------------- the icons

def tool_icons():
    icons = {}
    s = 24
    icons["btn_export_layout"] = svg(s, s, stroke("M4 14 L4 20 L20 20 L20 14") + stroke("M12 15 L12 3 M7 8 L12 3 L17 8"))
    icons["btn_import_layout"] = svg(s, s, stroke("M4 14 L4 20 L20 20 L20 14") + stroke("M12 3 L12 15 M7 10 L12 15 L17 10"))
    icons["copy"] = svg(s, s, rect(3, 7, 12, 14, 2, stroke_colour=LIGHT) + stroke("M9 7 L9 4 C9 3.5 9.5 3 10 3 L20 3 C20.5 3 21 3.5 21 4 L21 15 C21 15.5 20.5 16 20 16 L15 16"))
    icons["delete"] = svg(s, s, stroke("M5 5 L19 19 M19 5 L5 19", width=2.5))
    icons["btn_undo"] = svg(s, s, stroke("M9 4 L4 9 L9 14") + stroke("M4 9 L14 9 C18 9 20 12 20 15 C20 18 18 20 14 20 L10 20"))
    icons["btn_redo"] = svg(s, s, stroke("M15 4 L20 9 L15 14") + stroke("M20 9 L10 9 C6 9 4 12 4 15 C4 18 6 20 10 20 L14 20"))
    icons["btn_rotate_clock"] = svg(s, s, stroke("M19 12 C19 16 16 20 12 20 C8 20 4 16 4 12 C4 8 8 4 12 4 L17 4") + stroke("M14 1 L17 4 L14 7"))
    icons["btn_rotate_cclock"] = svg(s, s, stroke("M5 12 C5 16 8 20 12 20 C16 20 20 16 20 12 C20 8 16 4 12 4 L7 4") + stroke("M10 1 L7 4 L10 7"))

    def transfer(colour, towards_device, gradient):
        device = rect(28, 4, 24, 20, 3, stroke_colour=colour)
        cells = "".join(rect(31 + 5 * i, 7 + 5 * j, 3, 3, 0.5, fill_colour=colour) for i in range(4) for j in range(3))
        arrow = ("M2 14 L22 14 M16 8 L22 14 L16 20" if towards_device else "M22 14 L2 14 M8 8 L2 14 L8 20")
        return svg(54, 28, device + cells + stroke(arrow, colour, 2.5), gradient)

    icons["btn_push_to_vuro_pink"] = transfer("url(#accent)", True, True)
    icons["btn_push_to_vuro_grey"] = transfer(DIM, True, False)
    icons["btn_pull_fromvuro_pink"] = transfer("url(#accent)", False, True)
    icons["btn_pull_fromvuro_grey"] = transfer(DIM, False, False)
    return icons


def top_bar_icons():
    icons = {}
    s = 28
    icons["btn_open_project"] = svg(s, s, stroke("M3 7 L3 23 L25 23 L25 10 L13 10 L10 7 Z") + stroke("M3 14 L25 14"))
    icons["btn_new_project"] = svg(s, s, stroke("M6 3 L17 3 L23 9 L23 25 L6 25 Z M17 3 L17 9 L23 9") + stroke("M14.5 13 L14.5 21 M10.5 17 L18.5 17"))
    floppy = stroke("M4 4 L20 4 L24 8 L24 24 L4 24 Z") + stroke("M9 4 L9 10 L19 10 L19 4") + rect(8, 15, 12, 9, 1, stroke_colour=LIGHT)
    icons["btn_save_project"] = svg(s, s, floppy)
    icons["btn_saveas_project"] = svg(s, s, stroke("M3 4 L17 4 L21 8 L21 14 M14 24 L3 24 Z") + stroke("M8 4 L8 10 L16 10 L16 4") + stroke("M17 26 L26 17 L23 14 L14 23 L14 26 Z", LIGHT, 1.8))

    def live(knob_right, track, knob, gradient):
        body = rect(4, 8, 52, 24, 12, fill_colour=track if knob_right else "none", stroke_colour=None if knob_right else knob)
        x = 44 if knob_right else 16
        return svg(60, 40, body + circle(x, 20, 8, fill_colour=knob), gradient)

    icons["btn_live_on"] = live(True, "url(#accent)", WHITE, True)
    icons["btn_live_off"] = live(False, None, LIGHT, False)
    icons["btn_live_unavailable"] = live(False, None, "#4a4a50", False)

    def settings(colour):
        lines = stroke("M8 8 L32 8 M8 20 L32 20 M8 32 L32 32", colour, 2)
        knobs = "".join(circle(x, y, 4, fill_colour=PAGE, stroke_colour=colour) for x, y in ((26, 8), (14, 20), (22, 32)))
        return svg(40, 40, lines + knobs)

    icons["btn_vruo_settings_on"] = settings(LIGHT)
    icons["btn_vruo_settings_off"] = settings("#4a4a50")

    def device(colour, gradient=False, extra=""):
        body = rect(3, 3, 50, 30, 4, stroke_colour=colour)
        cells = "".join(rect(8 + 6 * i, 8 + 6 * j, 4, 4, 1, fill_colour=colour) for i in range(7) for j in range(2))
        pedals = rect(8, 22, 16, 6, 2, fill_colour=colour) + rect(32, 22, 16, 6, 2, fill_colour=colour)
        return svg(56, 36, body + cells + pedals + extra, gradient)

    icons["vurotouch_on"] = device("url(#accent)", True)
    icons["vurotouch_off"] = device("#4a4a50")
    icons["vurotouch_used"] = device(AMBER, False, stroke("M46 4 L52 10 M52 4 L46 10", AMBER, 2))
    return icons


def slot_icons():
    icons = {}
    for n in range(1, 9):
        glyphs = number_glyphs(n, 20, 20, 1.0)
        for kind, background, colour, gradient in (("grey", "#2c2c31", "#5a5a60", False),
                                                   ("off", "#3a3a40", LIGHT, False),
                                                   ("on", "url(#accent)", WHITE, True)):
            body = rect(1, 1, 38, 38, 8, fill_colour=background) + "".join(stroke(g, colour, 2.2) for g in glyphs)
            icons[f"{n:02d}_num_{kind}"] = svg(40, 40, body, gradient)
    return icons


def palette_icons():
    icons = {}
    s = 40
    icons["key3D"] = svg(s, s, rect(6, 6, 28, 28, 5, stroke_colour=LIGHT) + circle(20, 20, 5, fill_colour=LIGHT) + stroke("M20 10 L20 14 M20 26 L20 30 M10 20 L14 20 M26 20 L30 20", LIGHT, 1.5))
    icons["keygrid"] = svg(s, s, "".join(rect(5 + 10 * i + (5 if j % 2 else 0), 6 + 10 * j, 8, 8, 2, stroke_colour=LIGHT, width=1.5) for j in range(3) for i in range(3 if j % 2 == 0 else 2)))
    white = "".join(rect(4 + 8 * i, 8, 8, 24, 1, stroke_colour=LIGHT, width=1.5) for i in range(4))
    black = "".join(rect(9 + 8 * i, 8, 5, 14, 1, fill_colour=LIGHT) for i in (0, 1, 2))
    icons["keyboard"] = svg(s, s, white + black)
    icons["button"] = svg(s, s, rect(7, 7, 26, 26, 6, stroke_colour=LIGHT) + circle(20, 20, 6, stroke_colour=LIGHT))
    icons["fader1D"] = svg(s, s, rect(14, 4, 12, 32, 4, stroke_colour=LIGHT) + rect(14, 20, 12, 16, 4, fill_colour=LIGHT))
    icons["fader2D"] = svg(s, s, rect(5, 5, 30, 30, 5, stroke_colour=LIGHT) + stroke("M5 24 L35 24 M14 5 L14 35", LIGHT, 1) + circle(14, 24, 4, fill_colour=LIGHT))
    pads = "".join(rect(6 + 7 * i, 6 + 7 * j, 5, 5, 1, fill_colour=(LIGHT if (i + j) % 3 else "url(#accent)")) for i in range(4) for j in range(4))
    icons["launchpad"] = svg(s, s, pads, True)
    icons["apizone"] = svg(s, s, rect(4, 6, 32, 28, 4, stroke_colour=LIGHT) + stroke("M14 14 L9 20 L14 26 M26 14 L31 20 L26 26 M22 13 L18 27", LIGHT, 2))
    return icons


def swatch_icons():
    icons = {}
    s = 24
    icons["add_swatch"] = svg(s, s, circle(12, 12, 9, stroke_colour=LIGHT) + stroke("M12 7 L12 17 M7 12 L17 12"))
    icons["empty"] = svg(s, s, '<circle cx="12" cy="12" r="9" fill="none" stroke="#6a6a72" stroke-width="2" stroke-dasharray="3 3"/>')

    def can(colour, gradient=False):
        return svg(s, s, stroke("M4 6 L20 6 M9 6 L9 3 L15 3 L15 6", colour) + stroke("M6 6 L7 21 L17 21 L18 6", colour) + stroke("M10 10 L10 17 M14 10 L14 17", colour, 1.5), gradient)

    icons["trashcan"] = can(LIGHT)
    icons["trashcan_active"] = can("url(#accent)", True)
    return icons


def update_icons():
    icons = {}
    pill = lambda w, h, body, colour="url(#accent)": svg(w, h, rect(1, 1, w - 2, h - 2, (h - 2) / 2, fill_colour=colour) + body, colour.startswith("url"))
    icons["btn_update_download"] = pill(160, 40, stroke("M80 10 L80 28 M73 21 L80 28 L87 21", WHITE, 2.5))
    # The firmware page draws these at their own size in places 172 wide, the check
    # button's 30 high and the others 130: each picture, strokes included, stays inside.
    icons["btn_check_updates_white"] = svg(160, 28, rect(1, 1, 158, 26, 13, stroke_colour=WHITE) + stroke("M87 14 C87 18.2 84.2 21 80 21 C75.8 21 73 18.2 73 14 M73 14 C73 9.8 75.8 7 80 7 C82.8 7 84.9 8.4 86.3 10.5", WHITE) + stroke("M86.3 6.3 L86.3 10.5 L82.1 10.5", WHITE))
    icons["btn_update_drop_update"] = svg(168, 120, '<rect x="2" y="2" width="164" height="116" rx="10" fill="none" stroke="#c4c4c4" stroke-width="2" stroke-dasharray="8 6"/>' + stroke("M84 30 L84 80 M69 65 L84 80 L99 65", LIGHT, 3) + stroke("M54 90 L114 90", LIGHT, 3))

    def stage(n):
        body = stroke("M24 30 L144 30", DIM, 2)
        for i in range(4):
            done = i < n
            # A ring's stroke ends where a done dot's edge does, so every stage is as wide.
            body += circle(24 + i * 40, 30, 12 if done else 11, fill_colour=("url(#accent)" if done else PAGE), stroke_colour=(None if done else DIM))
        return svg(168, 60, body, True)

    for n in (2, 3, 4):
        icons[f"btn_update_stage{n}"] = stage(n)
    icons["btn_new_lab"] = pill(102, 19, stroke("M51 4 L51 14 M47 10 L51 14 L55 10", WHITE, 1.8))
    icons["btn_new_firmware"] = pill(102, 19, rect(45, 4, 12, 11, 2, stroke_colour=WHITE, width=1.5) + stroke("M43 7 L45 7 M43 12 L45 12 M57 7 L59 7 M57 12 L59 12", WHITE, 1.2))
    return icons


def alert_icons():
    icons = {}
    s = 50
    ring = circle(25, 25, 22, stroke_colour="url(#accent)", width=3)
    icons["Lab_question"] = svg(s, s, ring + stroke("M18 19 C18 14 21 12 25 12 C29 12 32 14.5 32 18.5 C32 23 25 24 25 29 L25 31", LIGHT, 3.5) + circle(25, 38, 2.5, fill_colour=LIGHT), True)
    icons["Lab_warning"] = svg(s, s, stroke("M25 4 L47 44 L3 44 Z", "url(#accent)", 3) + stroke("M25 18 L25 31", LIGHT, 3.5) + circle(25, 37.5, 2.5, fill_colour=LIGHT), True)
    icons["Lab_info"] = svg(s, s, ring + circle(25, 14, 2.5, fill_colour=LIGHT) + stroke("M25 22 L25 37", LIGHT, 3.5), True)
    return icons


# ---------------------------------------------------------------- PNG faces

def write_png(path, width, height, pixels, alpha):
    """pixels: rows from the top, each a list of (r, g, b, a) tuples."""
    raw = bytearray()
    for row in pixels:
        raw.append(0)  # no filter
        for r, g, b, a in row:
            raw.extend((r, g, b, a) if alpha else (r, g, b))

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xffffffff)

    header = struct.pack(">IIBBBBB", width, height, 8, 6 if alpha else 2, 0, 0, 0)
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + chunk(b"IEND", b""))


def hsv(h, s, v):
    i = int(h * 6) % 6
    f = h * 6 - int(h * 6)
    p, q, t = v * (1 - s), v * (1 - f * s), v * (1 - (1 - f) * s)
    r, g, b = [(v, t, p), (q, v, p), (p, v, t), (p, q, v), (t, p, v), (v, p, q)][i]
    return (int(r * 255), int(g * 255), int(b * 255), 255)


BLACK = (0, 0, 0, 255)


def livepad_face(tracks, large):
    """Clip slots above, mixer rows below, a scene column on the right."""
    width, height = tracks * 5 + 1, 24
    clip_rows = 4 if large else 8
    clip_height = 4 if large else 2
    rows = [[BLACK] * width for _ in range(height)]
    for track in range(tracks):
        colour = hsv(track / 8.0, 0.8, 0.9)
        dim = tuple(c // 4 for c in colour[:3]) + (255,)
        for clip in range(clip_rows):
            lit = (clip + track) % 3 != 0
            for y in range(clip * clip_height, clip * clip_height + clip_height - 1):
                for x in range(track * 5, track * 5 + 4):
                    rows[y][x] = colour if lit else dim
        # volume column, mute, solo and send rows
        for y in range(16, 20):
            level = (19 - y) < (track % 4) + 1
            for x in range(track * 5, track * 5 + 4):
                rows[y][x] = (40, 220, 90, 255) if level else (10, 50, 20, 255)
        for x in range(track * 5, track * 5 + 4):
            rows[20][x] = (255, 174, 0, 255)
            rows[21][x] = (40, 120, 255, 255)
            rows[22][x] = (149, 0, 255, 255)
            rows[23][x] = (255, 33, 166, 255)
    for clip in range(clip_rows):
        for y in range(clip * clip_height, clip * clip_height + clip_height - 1):
            rows[y][width - 1] = (200, 200, 200, 255)
    return rows


def sequencer_face():
    """Sixteen note rows over 32 steps with beat shading, transport and pages below."""
    width, height = 42, 24
    rows = [[(0, 0, 0, 255)] * width for _ in range(height)]
    for y in range(16):
        for x in range(32):
            base = 40 if (x // 4) % 2 == 0 else 20
            rows[y][x] = (base, base, base + 10, 255)
        for x in range(32, 42):
            rows[y][x] = hsv(y / 16.0, 0.7, 0.6) if x < 34 else (0, 0, 0, 0)
    for x in range(32):
        rows[16][x] = (149, 0, 255, 255) if x % 4 == 0 else (60, 0, 100, 255)
    for y in range(17, 24):
        for x in range(42):
            rows[y][x] = (0, 0, 0, 0)
    for i, colour in enumerate(((40, 220, 90, 255), (255, 33, 166, 255), (255, 174, 0, 255), (40, 120, 255, 255))):
        for y in range(19, 23):
            for x in range(2 + i * 5, 6 + i * 5):
                rows[y][x] = colour
    for page in range(8):
        for y in range(19, 23):
            rows[y][24 + page * 2] = (196, 196, 196, 255) if page == 0 else (70, 70, 76, 255)
    return rows


def main():
    os.makedirs(ICONS, exist_ok=True)
    os.makedirs(FACES, exist_ok=True)

    icons = {}
    for group in (tool_icons, top_bar_icons, slot_icons, palette_icons, swatch_icons, update_icons, alert_icons):
        icons.update(group())
    for name, text in sorted(icons.items()):
        with open(os.path.join(ICONS, name + ".svg"), "w") as f:
            f.write(text)

    faces = {
        "livepad_full_large_width_42.png": (livepad_face(8, True), False),
        "livepad_full_small_width_42.png": (livepad_face(8, False), False),
        "livepad_half_large.png": (livepad_face(4, True), True),
        "livepad_half_small.png": (livepad_face(4, False), True),
        "sequencer.png": (sequencer_face(), True),
    }
    for name, (rows, alpha) in faces.items():
        if len(rows[0]) == 41:  # full width: the last column repeats the scene column
            rows = [row + [row[-1]] for row in rows]
        write_png(os.path.join(FACES, name), len(rows[0]), len(rows), rows, alpha)
    print(f"{len(icons)} icons, {len(faces)} faces")


if __name__ == "__main__":
    main()
