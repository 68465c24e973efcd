# Draws the game's sprites as SVG text: card faces, card backs, logos and UI pieces; run by make-sprites.sh and imported by the splash video script.
"""SVG sources for every sprite of the game.

make-sprites.sh runs `python3 art.py OUTDIR` to write the SVG files, then
renders each one with rsvg-convert. assets/video/frames.py imports this
module to draw the same cards and logo into the splash frames.
"""

import math
import os
import sys

OUTLINE = "#26263a"  # dark edge drawn around every face shape
CARD_FILL = "#fffdf7"  # face card background (warm white)
CARD_EDGE = "#d8ccb8"  # face card rim
FONT = "DejaVu Sans"

# One colour per face, index = face number. The first eight are the
# Okabe-Ito colours (safe for the common colour-vision deficiencies), used by
# the smallest boards; the rest come from Paul Tol's muted and vibrant sets.
# Shapes carry the identity: two faces never share a silhouette.
FACES = [
    ("circle", "#d55e00"),    # vermillion
    ("square", "#0072b2"),    # blue
    ("triangle", "#009e73"),  # bluish green
    ("star", "#f0e442"),      # yellow
    ("heart", "#cc79a7"),     # reddish purple
    ("moon", "#56b4e9"),      # sky blue
    ("diamond", "#e69f00"),   # orange
    ("hexagon", "#332288"),   # indigo
    ("cross", "#cc3311"),     # red
    ("arrow", "#44aa99"),     # teal
    ("drop", "#33bbee"),      # cyan
    ("leaf", "#117733"),      # green
    ("bolt", "#ee7733"),      # light orange
    ("ring", "#aa4499"),      # purple
    ("flower", "#ee3377"),    # magenta
    ("key", "#999933"),       # olive
    ("anchor", "#4477aa"),    # steel blue
    ("spiral", "#882255"),    # wine
    ("cloud", "#88ccee"),     # pale cyan
    ("house", "#cc6677"),     # rose
    ("bell", "#ddcc77"),      # sand
    ("note", "#6f4e9c"),      # violet
    ("crown", "#e8b600"),     # gold
    ("fish", "#009988"),      # sea green
]

# Card backs: (pattern, base colour, pattern colour). Blue and orange come
# first because two-back boards alternate back_0 and back_1.
BACKS = [
    ("stripes", "#0072b2", "#3d95d1"),
    ("dots", "#e08a00", "#f5b944"),
    ("checks", "#009e73", "#37bb93"),
    ("waves", "#aa4499", "#c97bbb"),
]

BUTTON = "#1c6fb0"        # button body
BUTTON_LIGHT = "#8cc8f0"  # button top edge
BUTTON_DARK = "#11507f"   # button bottom lip


def fmt(v):
    """Number as short SVG text."""
    s = f"{v:.2f}".rstrip("0").rstrip(".")
    return "0" if s == "-0" else s


def pts(points):
    return " ".join(f"{fmt(x)},{fmt(y)}" for x, y in points)


def poly_path(points):
    return "M" + " L".join(f"{fmt(x)},{fmt(y)}" for x, y in points) + " Z"


def circle_path(cx, cy, r):
    return (f"M{fmt(cx - r)},{fmt(cy)} A{fmt(r)},{fmt(r)} 0 1 0 {fmt(cx + r)},{fmt(cy)} "
            f"A{fmt(r)},{fmt(r)} 0 1 0 {fmt(cx - r)},{fmt(cy)} Z")


def regular(cx, cy, r, n, start_deg):
    return [(cx + r * math.cos(math.radians(start_deg + 360 * i / n)),
             cy + r * math.sin(math.radians(start_deg + 360 * i / n))) for i in range(n)]


def star_points(cx, cy, outer, inner, n=5):
    out = []
    for i in range(2 * n):
        r = outer if i % 2 == 0 else inner
        a = math.radians(-90 + 180 * i / n)
        out.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return out


# A shape is a list of parts: ("fill", path) areas in the face colour,
# ("line", path, width) strokes in the face colour, and ("detail", svg)
# elements drawn last, over the colour. Fills and lines get one shared dark
# outline, so overlapping parts read as one silhouette.

def shape_parts(name):
    c = 128
    if name == "circle":
        return [("fill", circle_path(c, c, 82))]
    if name == "square":
        return [("fill", "M62,52 H194 Q204,52 204,62 V194 Q204,204 194,204 H62 Q52,204 52,194 V62 Q52,52 62,52 Z")]
    if name == "triangle":
        return [("fill", poly_path([(128, 38), (218, 200), (38, 200)]))]
    if name == "star":
        return [("fill", poly_path(star_points(128, 138, 98, 42)))]
    if name == "heart":
        return [("fill", "M128,214 C66,170 34,132 40,94 C46,54 100,42 128,86 "
                         "C156,42 210,54 216,94 C222,132 190,170 128,214 Z")]
    if name == "moon":
        # Crescent: outer circle (128,128) r 84 minus circle (164,104) r 70.
        R, r, dx, dy = 84.0, 70.0, 36.0, -24.0
        d = math.hypot(dx, dy)
        a = (R * R - r * r + d * d) / (2 * d)
        h = math.sqrt(R * R - a * a)
        ux, uy = dx / d, dy / d
        px, py = c + a * ux, c + a * uy
        p1 = (px + h * -uy, py + h * ux)
        p2 = (px - h * -uy, py - h * ux)
        return [("fill", f"M{fmt(p1[0])},{fmt(p1[1])} A{fmt(R)},{fmt(R)} 0 1 1 {fmt(p2[0])},{fmt(p2[1])} "
                         f"A{fmt(r)},{fmt(r)} 0 0 0 {fmt(p1[0])},{fmt(p1[1])} Z")]
    if name == "diamond":
        return [("fill", poly_path([(128, 30), (206, 128), (128, 226), (50, 128)]))]
    if name == "hexagon":
        return [("fill", poly_path(regular(c, c, 90, 6, -90)))]
    if name == "cross":
        a, b = 98, 158  # arm edges
        return [("fill", poly_path([(a, 40), (b, 40), (b, a), (216, a), (216, b), (b, b),
                                    (b, 216), (a, 216), (a, b), (40, b), (40, a), (a, a)]))]
    if name == "arrow":
        return [("fill", poly_path([(38, 102), (124, 102), (124, 50), (216, 128),
                                    (124, 206), (124, 154), (38, 154)]))]
    if name == "drop":
        return [("fill", "M128,30 C150,64 196,110 196,156 A68,68 0 0 1 60,156 C60,110 106,64 128,30 Z")]
    if name == "leaf":
        return [("fill", "M58,198 C46,120 98,54 214,44 C214,150 150,210 58,198 Z"),
                ("line", "M40,216 L70,186", 16),
                ("detail", f'<path d="M70,186 C110,150 150,110 190,70" fill="none" stroke="{OUTLINE}" '
                           f'stroke-width="9" stroke-linecap="round"/>')]
    if name == "bolt":
        return [("fill", poly_path([(118, 26), (178, 26), (142, 104), (196, 104),
                                    (96, 232), (116, 142), (66, 142)]))]
    if name == "ring":
        return [("fill", circle_path(c, c, 84) + " " + circle_path(c, c, 42), "evenodd")]
    if name == "flower":
        petals = [("fill", circle_path(c + 52 * math.cos(math.radians(a)),
                                       c + 52 * math.sin(math.radians(a)), 38))
                  for a in range(-90, 270, 60)]
        return petals + [("detail", f'<circle cx="128" cy="128" r="30" fill="#ffe66d" '
                                    f'stroke="{OUTLINE}" stroke-width="8"/>')]
    if name == "key":
        return [("fill", circle_path(82, 128, 46) + " " + circle_path(82, 128, 18), "evenodd"),
                ("fill", poly_path([(120, 114), (222, 114), (222, 142), (210, 142), (210, 176),
                                    (184, 176), (184, 142), (170, 142), (170, 166),
                                    (146, 166), (146, 142), (120, 142)]))]
    if name == "anchor":
        return [("line", "M128,66 V206", 22),
                ("line", "M90,96 H166", 20),
                ("line", "M54,150 C60,200 100,214 128,214 C156,214 196,200 202,150", 20),
                ("fill", poly_path([(36, 160), (58, 126), (76, 164)])),
                ("fill", poly_path([(220, 160), (198, 126), (180, 164)])),
                ("fill", circle_path(128, 48, 24) + " " + circle_path(128, 48, 10), "evenodd")]
    if name == "spiral":
        steps = []
        turns, r0, r1 = 1.8, 4.0, 86.0
        n = 120
        for i in range(n + 1):
            t = i / n
            a = math.radians(-90) + t * turns * 2 * math.pi
            r = r0 + (r1 - r0) * t
            steps.append((c + r * math.cos(a), c + 4 + r * math.sin(a)))
        d = "M" + " L".join(f"{fmt(x)},{fmt(y)}" for x, y in steps)
        return [("line", d, 19)]
    if name == "cloud":
        return [("fill", circle_path(88, 146, 40)), ("fill", circle_path(136, 112, 54)),
                ("fill", circle_path(180, 148, 38)),
                ("fill", "M60,150 H200 Q222,150 222,172 Q222,190 200,190 H60 Q34,190 34,168 Q34,150 60,150 Z")]
    if name == "house":
        return [("fill", poly_path([(128, 36), (222, 122), (194, 122), (194, 214),
                                    (62, 214), (62, 122), (34, 122)])),
                ("detail", f'<rect x="110" y="152" width="36" height="62" rx="6" fill="{OUTLINE}"/>')]
    if name == "bell":
        return [("fill", "M128,52 C90,52 74,86 74,124 V160 L48,190 H208 L182,160 V124 C182,86 166,52 128,52 Z"),
                ("fill", circle_path(128, 44, 16)),
                ("fill", circle_path(128, 206, 20))]
    if name == "note":
        return [("fill", "M54,188 a32,24 -20 1 0 64,-22 a32,24 -20 1 0 -64,22 Z"),
                ("fill", "M150,168 a32,24 -20 1 0 64,-22 a32,24 -20 1 0 -64,22 Z"),
                ("fill", poly_path([(104, 176), (122, 176), (122, 62), (104, 62)])),
                ("fill", poly_path([(200, 156), (218, 156), (218, 40), (200, 40)])),
                ("fill", poly_path([(104, 62), (218, 40), (218, 76), (104, 98)]))]
    if name == "crown":
        return [("fill", poly_path([(46, 196), (36, 86), (88, 132), (128, 64), (168, 132),
                                    (220, 86), (210, 196)])),
                ("fill", circle_path(36, 80, 15)), ("fill", circle_path(128, 56, 15)),
                ("fill", circle_path(220, 80, 15)),
                ("detail", f'<rect x="46" y="166" width="164" height="12" fill="{OUTLINE}" opacity="0.55"/>')]
    if name == "fish":
        return [("fill", "M30,128 C66,62 150,58 188,128 C150,198 66,194 30,128 Z"),
                ("fill", poly_path([(172, 128), (228, 78), (218, 128), (228, 178)])),
                ("detail", f'<circle cx="76" cy="118" r="11" fill="{OUTLINE}"/>'
                           f'<path d="M118,88 C134,110 134,146 118,168" fill="none" stroke="{OUTLINE}" '
                           f'stroke-width="8" stroke-linecap="round" opacity="0.6"/>')]
    raise ValueError(f"unknown shape {name}")


def shape_svg(name, colour, outline_width=14):
    """The shape in `colour` with its dark outline, in a 256 x 256 box."""
    return parts_svg(shape_parts(name), colour, outline_width)


def parts_svg(parts, colour, outline_width=14):
    """Fill, line and detail parts (see shape_parts) in `colour` under one shared dark outline."""
    under, over, detail = [], [], []
    for p in parts:
        if p[0] == "fill":
            rule = f' fill-rule="{p[2]}"' if len(p) > 2 else ""
            under.append(f'<path d="{p[1]}"{rule} fill="{OUTLINE}" stroke="{OUTLINE}" '
                         f'stroke-width="{outline_width}" stroke-linejoin="round"/>')
            over.append(f'<path d="{p[1]}"{rule} fill="{colour}"/>')
        elif p[0] == "line":
            under.append(f'<path d="{p[1]}" fill="none" stroke="{OUTLINE}" '
                         f'stroke-width="{p[2] + outline_width}" stroke-linecap="round" stroke-linejoin="round"/>')
            over.append(f'<path d="{p[1]}" fill="none" stroke="{colour}" stroke-width="{p[2]}" '
                        f'stroke-linecap="round" stroke-linejoin="round"/>')
        else:
            detail.append(p[1])
    return "".join(under) + "".join(over) + "".join(detail)


def card_outline(rim_colour, fill):
    """The rounded card body shared by faces and backs, 256 x 256."""
    return (f'<rect x="6" y="6" width="244" height="244" rx="34" fill="{fill}" '
            f'stroke="{rim_colour}" stroke-width="6"/>')


def face_body(index):
    """Card face number `index` as SVG elements in a 256 x 256 box."""
    name, colour = FACES[index]
    return (card_outline(CARD_EDGE, CARD_FILL)
            + f'<circle cx="128" cy="128" r="104" fill="{colour}" opacity="0.12"/>'
            + f'<g transform="translate(128 128) scale(0.9) translate(-128 -128)">'
            + shape_svg(name, colour) + '</g>')


def back_body(index, uid="b"):
    """Card back number `index` as SVG elements in a 256 x 256 box; `uid` keeps ids unique in one document."""
    pattern, base, ink = BACKS[index]
    pid = f"{uid}pat{index}"
    if pattern == "stripes":
        tile = (f'<pattern id="{pid}" width="32" height="32" patternUnits="userSpaceOnUse" '
                f'patternTransform="rotate(45)"><rect width="32" height="32" fill="{base}"/>'
                f'<rect width="14" height="32" fill="{ink}"/></pattern>')
    elif pattern == "dots":
        tile = (f'<pattern id="{pid}" width="36" height="36" patternUnits="userSpaceOnUse">'
                f'<rect width="36" height="36" fill="{base}"/>'
                f'<circle cx="9" cy="9" r="7" fill="{ink}"/><circle cx="27" cy="27" r="7" fill="{ink}"/></pattern>')
    elif pattern == "checks":
        tile = (f'<pattern id="{pid}" width="40" height="40" patternUnits="userSpaceOnUse" '
                f'patternTransform="translate(8 8)">'
                f'<rect width="40" height="40" fill="{base}"/>'
                f'<rect width="20" height="20" fill="{ink}"/><rect x="20" y="20" width="20" height="20" fill="{ink}"/></pattern>')
    elif pattern == "waves":
        tile = (f'<pattern id="{pid}" width="48" height="28" patternUnits="userSpaceOnUse">'
                f'<rect width="48" height="28" fill="{base}"/>'
                f'<path d="M-12,14 Q0,2 12,14 T36,14 T60,14" fill="none" stroke="{ink}" stroke-width="8" '
                f'stroke-linecap="round"/></pattern>')
    else:
        raise ValueError(pattern)
    return (f'<defs>{tile}</defs>'
            + card_outline(OUTLINE, "#ffffff")
            + f'<rect x="22" y="22" width="212" height="212" rx="22" fill="url(#{pid})"/>'
            + f'<rect x="22" y="22" width="212" height="212" rx="22" fill="none" stroke="{OUTLINE}" '
              f'stroke-opacity="0.35" stroke-width="3"/>'
            + f'<circle cx="128" cy="128" r="44" fill="#ffffff" stroke="{OUTLINE}" stroke-opacity="0.35" stroke-width="3"/>'
            + f'<text x="128" y="149" text-anchor="middle" font-family="{FONT}" font-weight="bold" '
              f'font-size="62" fill="{base}">?</text>')


def svg_doc(width, height, body, note):
    vb = f"0 0 {width} {height}"
    return (f'<!-- {note} -->\n'
            f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}" viewBox="{vb}">'
            f'{body}</svg>\n')


# Logo: a small fan of two cards on the left, the title in two lines on the right. Before a language is chosen
# the game shows the English logo (the scene lists logo_1 for it), so there is no logo_0.
LOGO_TITLES = {
    1: ("Memory", "Match"),
    2: ("Jogo da", "Memória"),
}
TITLE_COLOURS = ("#0072b2", "#d55e00")
LOGO_SIZES = {1: 114, 2: 102}  # title font size in px; the longer Portuguese words get less


def logo_body(language, uid="l"):
    """Logo for language value `language` (1 English, 2 Portuguese), 900 x 400."""
    first, second = LOGO_TITLES[language]
    fid = f"{uid}shadow"
    emblem = (f'<g transform="translate(32 104) rotate(-14 100 100) scale(0.72)">{back_body(0, uid + "e")}</g>'
              f'<g transform="translate(130 92) rotate(10 100 100) scale(0.72)">{face_body(3)}</g>')
    def line(text, y, colour, size):
        return (f'<text x="604" y="{y}" text-anchor="middle" font-family="{FONT}" font-weight="bold" '
                f'font-size="{size}" fill="{colour}" stroke="#ffffff" stroke-width="22" '
                f'stroke-linejoin="round" paint-order="stroke">{text}</text>')
    size = LOGO_SIZES[language]
    title = line(first, 190, TITLE_COLOURS[0], size) + line(second, 318, TITLE_COLOURS[1], size)
    shadow = (f'<defs><filter id="{fid}" x="-5%" y="-5%" width="110%" height="115%">'
              f'<feGaussianBlur in="SourceAlpha" stdDeviation="5"/><feOffset dy="7"/>'
              f'<feComponentTransfer><feFuncA type="linear" slope="0.3"/></feComponentTransfer>'
              f'<feMerge><feMergeNode/><feMergeNode in="SourceGraphic"/></feMerge></filter></defs>')
    return shadow + f'<g filter="url(#{fid})">{emblem}{title}</g>'


# UI pieces ------------------------------------------------------------------

def button_body(w, h):
    r = h / 2 - 6
    return (f'<rect x="4" y="10" width="{w - 8}" height="{h - 14}" rx="{fmt(r)}" fill="{BUTTON_DARK}"/>'
            f'<rect x="4" y="4" width="{w - 8}" height="{h - 16}" rx="{fmt(r)}" fill="{BUTTON}" '
            f'stroke="{BUTTON_LIGHT}" stroke-width="6"/>'
            f'<rect x="{fmt(r * 0.6)}" y="14" width="{fmt(w - 2 * r * 0.6)}" height="{fmt((h - 16) * 0.3)}" '
            f'rx="{fmt((h - 16) * 0.15)}" fill="#ffffff" opacity="0.16"/>')


def round_button_body(d):
    c = d / 2
    return (f'<circle cx="{c}" cy="{c + 4}" r="{c - 6}" fill="{BUTTON_DARK}"/>'
            f'<circle cx="{c}" cy="{c - 2}" r="{c - 8}" fill="{BUTTON}" stroke="{BUTTON_LIGHT}" stroke-width="6"/>'
            f'<ellipse cx="{c}" cy="{fmt(c * 0.52)}" rx="{fmt(c * 0.5)}" ry="{fmt(c * 0.2)}" fill="#ffffff" opacity="0.16"/>')


W = "#ffffff"
STROKE = f'fill="none" stroke="{W}" stroke-linecap="round" stroke-linejoin="round"'

ICONS = {
    "pause": f'<rect x="30" y="24" width="24" height="80" rx="7" fill="{W}"/>'
             f'<rect x="74" y="24" width="24" height="80" rx="7" fill="{W}"/>',
    "play": f'<path d="M40,24 L104,64 L40,104 Z" fill="{W}" stroke="{W}" stroke-width="10" stroke-linejoin="round"/>',
    "restart": f'<path d="M100,64 A36,36 0 1 1 86,35.5" {STROKE} stroke-width="14"/>'
               f'<path d="M74,14 L102,30 L76,52 Z" fill="{W}" stroke="{W}" stroke-width="6" stroke-linejoin="round"/>',
    "sound_on": f'<path d="M16,50 H36 L64,24 V104 L36,78 H16 Z" fill="{W}" stroke="{W}" stroke-width="6" stroke-linejoin="round"/>'
                f'<path d="M80,46 A24,24 0 0 1 80,82" {STROKE} stroke-width="10"/>'
                f'<path d="M94,30 A44,44 0 0 1 94,98" {STROKE} stroke-width="10"/>',
    "sound_off": f'<path d="M16,50 H36 L64,24 V104 L36,78 H16 Z" fill="{W}" stroke="{W}" stroke-width="6" stroke-linejoin="round"/>'
                 f'<path d="M80,48 L112,80 M112,48 L80,80" {STROKE} stroke-width="11"/>',
    "language": f'<circle cx="64" cy="64" r="46" {STROKE} stroke-width="9"/>'
                f'<ellipse cx="64" cy="64" rx="20" ry="46" {STROKE} stroke-width="8"/>'
                f'<path d="M18,64 H110 M26,40 H102 M26,88 H102" {STROKE} stroke-width="7"/>',
    "star": f'<path d="{poly_path(star_points(64, 68, 54, 23))}" fill="{W}" stroke="{W}" stroke-width="6" stroke-linejoin="round"/>',
    # Camera with the play sign cut out (so it shows the button colour) and "+3" below.
    "ad": f'<defs><mask id="cut"><rect width="128" height="128" fill="#fff"/>'
          f'<path d="M38,26 L58,39 L38,52 Z" fill="#000" stroke="#000" stroke-width="4" stroke-linejoin="round"/></mask></defs>'
          f'<g mask="url(#cut)"><rect x="12" y="10" width="70" height="58" rx="11" fill="{W}"/></g>'
          f'<path d="M84,30 L110,16 V62 L84,48 Z" fill="{W}" stroke="{W}" stroke-width="4" stroke-linejoin="round"/>'
          f'<text x="64" y="122" text-anchor="middle" font-family="{FONT}" font-weight="bold" font-size="54" '
          f'fill="{W}">+3</text>',
    "close": f'<path d="M32,32 L96,96 M96,32 L32,96" {STROKE} stroke-width="18"/>',
    "home": f'<path d="M14,62 L64,18 L114,62" {STROKE} stroke-width="12"/>'
            f'<path d="M30,58 V108 H54 V80 H74 V108 H98 V58 L64,28 Z" fill="{W}" stroke="{W}" stroke-width="6" stroke-linejoin="round"/>',
    # The ad's camera alone, for a button that names its reward in words.
    "video": f'<defs><mask id="cutv"><rect width="128" height="128" fill="#fff"/>'
             f'<path d="M40,46 L66,64 L40,82 Z" fill="#000" stroke="#000" stroke-width="4" stroke-linejoin="round"/></mask></defs>'
             f'<g mask="url(#cutv)"><rect x="8" y="28" width="84" height="72" rx="13" fill="{W}"/></g>'
             f'<path d="M94,52 L122,36 V92 L94,76 Z" fill="{W}" stroke="{W}" stroke-width="4" stroke-linejoin="round"/>',
}


def icon_body(name):
    return ICONS[name]


def panel_body(w, h):
    return (f'<rect x="8" y="14" width="{w - 16}" height="{h - 20}" rx="56" fill="{OUTLINE}" opacity="0.18"/>'
            f'<rect x="8" y="6" width="{w - 16}" height="{h - 20}" rx="56" fill="#fff8ec" stroke="#e2cfae" stroke-width="10"/>'
            f'<rect x="34" y="32" width="{w - 68}" height="{h - 72}" rx="38" fill="none" stroke="#f0e2c8" stroke-width="4"/>')


def background_body(w, h):
    """Game screen backdrop: soft vertical gradient with faint scattered cards."""
    cards = []
    # Deterministic scatter on a jittered grid.
    seed = 7
    def rnd():
        nonlocal seed
        seed = (seed * 1103515245 + 12345) % (1 << 31)
        return seed / (1 << 31)
    for row in range(9):
        for col in range(5):
            x = col * 230 + (110 if row % 2 else 0) + rnd() * 60 - 40
            y = row * 230 + rnd() * 60 - 20
            a = rnd() * 50 - 25
            s = 70 + rnd() * 40
            cards.append(f'<rect x="{fmt(x)}" y="{fmt(y)}" width="{fmt(s)}" height="{fmt(s)}" rx="{fmt(s * 0.16)}" '
                         f'transform="rotate({fmt(a)} {fmt(x + s / 2)} {fmt(y + s / 2)})"/>')
    return ('<defs><linearGradient id="bg" x1="0" y1="0" x2="0" y2="1">'
            '<stop offset="0" stop-color="#7cc6ee"/><stop offset="0.55" stop-color="#a9c8f2"/>'
            '<stop offset="1" stop-color="#c9b8ee"/></linearGradient></defs>'
            f'<rect width="{w}" height="{h}" fill="url(#bg)"/>'
            f'<g fill="#ffffff" opacity="0.13">{"".join(cards)}</g>')


# App icon: the logo's fan of two cards on the game's backdrop gradient.

def app_icon_body(maskable, uid="i"):
    """The app icon, 512 x 512: a rounded square, or for `maskable` a full square whose cards keep to the
    central circle a launcher's mask never cuts."""
    gid = f"{uid}bg"
    gradient = (f'<defs><linearGradient id="{gid}" x1="0" y1="0" x2="0" y2="1">'
                '<stop offset="0" stop-color="#7cc6ee"/><stop offset="1" stop-color="#c9b8ee"/></linearGradient></defs>')
    plate = (f'<rect width="512" height="512" fill="url(#{gid})"/>' if maskable else
             f'<rect x="16" y="16" width="480" height="480" rx="104" fill="url(#{gid})" stroke="#ffffff" stroke-width="6"/>')
    scale = 1.0 if maskable else 1.3  # the cards' fan is about 310 x 225 around (175, 187)
    cards = (f'<g transform="translate(32 104) rotate(-14 100 100) scale(0.72)">{back_body(0, uid + "e")}</g>'
             f'<g transform="translate(130 92) rotate(10 100 100) scale(0.72)">{face_body(3)}</g>')
    return gradient + plate + f'<g transform="translate(256 256) scale({scale}) translate(-175 -187)">{cards}</g>'


def write_app_icons(root):
    """Writes the app icon's sources under `root` (assets/icons/src)."""
    write(os.path.join(root, "icon.svg"), svg_doc(512, 512, app_icon_body(False), "App icon: two cards on the backdrop."))
    write(os.path.join(root, "icon-maskable.svg"),
          svg_doc(512, 512, app_icon_body(True), "App icon for masking launchers: full bleed, cards in the safe circle."))


def white_body(w, h):
    return f'<rect width="{w}" height="{h}" fill="#ffffff"/>'


def write(path, text):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)


def write_all(root):
    """Writes every sprite source under `root` (assets/sprites/src)."""
    for i, (name, colour) in enumerate(FACES):
        write(os.path.join(root, "faces", f"face_{i:02d}.svg"),
              svg_doc(256, 256, face_body(i), f"Card face {i}: {name}, {colour}."))
    for i, (pattern, base, _) in enumerate(BACKS):
        write(os.path.join(root, "backs", f"back_{i}.svg"),
              svg_doc(256, 256, back_body(i), f"Card back {i}: {pattern} on {base}."))
    for lang in LOGO_TITLES:
        write(os.path.join(root, "logo", f"logo_{lang}.svg"),
              svg_doc(900, 400, logo_body(lang), f"Title logo for language value {lang}: {' '.join(LOGO_TITLES[lang])}."))
    ui = os.path.join(root, "ui")
    write(os.path.join(ui, "button.svg"), svg_doc(600, 160, button_body(600, 160), "Wide button body; the game draws the label over it."))
    write(os.path.join(ui, "button_round.svg"), svg_doc(200, 200, round_button_body(200), "Round button body; an icon sits over it."))
    for name in ICONS:
        write(os.path.join(ui, f"icon_{name}.svg"), svg_doc(128, 128, icon_body(name), f"White {name} icon on transparent."))
    write(os.path.join(ui, "panel.svg"), svg_doc(900, 1100, panel_body(900, 1100), "Pause, victory and defeat panel card."))
    write(os.path.join(ui, "backdrop.svg"), svg_doc(8, 8, white_body(8, 8), "Plain white; the game tints it black with alpha behind panels."))
    write(os.path.join(ui, "white.svg"), svg_doc(8, 8, white_body(8, 8), "Plain white for tinted rectangles."))
    write(os.path.join(ui, "face_text.svg"), svg_doc(256, 256, card_outline(CARD_EDGE, CARD_FILL), "A face's frame with nothing on it: the modes write a sum or a word over it."))
    write(os.path.join(ui, "background.svg"), svg_doc(1080, 1920, background_body(1080, 1920), "Game screen backdrop."))
    import things  # the card sets' pictures: things, dots and the sets' icons
    things.write_all(root)


if __name__ == "__main__":
    if len(sys.argv) == 3 and sys.argv[1] == "--app-icons":
        write_app_icons(sys.argv[2])
    elif len(sys.argv) == 2:
        write_all(sys.argv[1])
    else:
        sys.exit("usage: art.py SRC_DIR | art.py --app-icons ICON_SRC_DIR")
