# Draws the card sets' own pictures as SVG: 24 real things and 10 instruments in the shapes' style, the counting dots and each set's icon.
"""Pictures for the card sets, written by art.py's write_all.

Things are drawn like the shapes: parts in one colour under a shared dark
outline, with details drawn over them, on the warm white card over a pale
disc of the thing's colour.
"""

import math
import os

from art import (CARD_EDGE, CARD_FILL, FACES, FONT, OUTLINE, card_outline, circle_path, fmt, parts_svg,
                 poly_path, shape_svg, svg_doc, write)

WHITE = "#ffffff"
LIGHT = "#dff3ff"  # windows and the clock's dial


def ellipse_path(cx, cy, rx, ry):
    return (f"M{fmt(cx - rx)},{fmt(cy)} A{fmt(rx)},{fmt(ry)} 0 1 0 {fmt(cx + rx)},{fmt(cy)} "
            f"A{fmt(rx)},{fmt(ry)} 0 1 0 {fmt(cx - rx)},{fmt(cy)} Z")


def tilted_ellipse_path(cx, cy, rx, ry, degrees):
    """An ellipse turned by `degrees` around its centre, as a path."""
    a = math.radians(degrees)
    dx, dy = rx * math.cos(a), rx * math.sin(a)
    return (f"M{fmt(cx - dx)},{fmt(cy - dy)} A{fmt(rx)},{fmt(ry)} {fmt(degrees)} 1 0 {fmt(cx + dx)},{fmt(cy + dy)} "
            f"A{fmt(rx)},{fmt(ry)} {fmt(degrees)} 1 0 {fmt(cx - dx)},{fmt(cy - dy)} Z")


def tilted_arc(cx, cy, rx, ry, degrees):
    """The near half of a turned ellipse: a groove on a cymbal."""
    a = math.radians(degrees)
    dx, dy = rx * math.cos(a), rx * math.sin(a)
    return f"M{fmt(cx - dx)},{fmt(cy - dy)} A{fmt(rx)},{fmt(ry)} {fmt(degrees)} 0 0 {fmt(cx + dx)},{fmt(cy + dy)}"


def dot(cx, cy, r, fill=OUTLINE):
    return f'<circle cx="{fmt(cx)}" cy="{fmt(cy)}" r="{fmt(r)}" fill="{fill}"/>'


def stroke(d, width, colour=OUTLINE, extra=""):
    return (f'<path d="{d}" fill="none" stroke="{colour}" stroke-width="{width}" stroke-linecap="round" '
            f'stroke-linejoin="round"{extra}/>')


def shape(d, fill, width=6):
    """A detail area of its own colour with a thinner dark edge."""
    return f'<path d="{d}" fill="{fill}" stroke="{OUTLINE}" stroke-width="{width}" stroke-linejoin="round"/>'


LEAF = "M128,70 C132,44 156,32 184,36 C178,60 156,74 128,70 Z"
GREEN = "#4caf50"

# (file name, English, Portuguese, colour, parts): six animals, six fruit, six vehicles, six objects.
THINGS = [
    ("cat", "cat", "gato", "#f29e4c", [
        ("fill", circle_path(128, 142, 72)),
        ("fill", poly_path([(66, 112), (72, 40), (122, 78)])),
        ("fill", poly_path([(190, 112), (184, 40), (134, 78)])),
        ("detail", dot(102, 134, 10) + dot(154, 134, 10)
         + shape(poly_path([(116, 160), (140, 160), (128, 174)]), "#e8718d", 4)
         + stroke("M128,174 Q116,190 104,182 M128,174 Q140,190 152,182", 5)
         + stroke("M92,166 L40,158 M92,176 L44,184 M164,166 L216,158 M164,176 L212,184", 4))]),
    ("rabbit", "rabbit", "coelho", "#b0a8b9", [
        ("fill", ellipse_path(100, 78, 20, 56)),
        ("fill", ellipse_path(156, 78, 20, 56)),
        ("fill", circle_path(128, 164, 62)),
        ("detail", shape(ellipse_path(100, 80, 8, 38), "#f4b6c2", 0) + shape(ellipse_path(156, 80, 8, 38), "#f4b6c2", 0)
         + dot(104, 154, 9) + dot(152, 154, 9)
         + shape(ellipse_path(128, 178, 10, 7), "#e8718d", 4)
         + stroke("M128,185 V198 M128,198 Q116,208 108,200 M128,198 Q140,208 148,200", 5))]),
    ("bird", "bird", "pássaro", "#e63946", [
        ("fill", poly_path([(70, 140), (24, 104), (30, 176)])),
        ("fill", circle_path(118, 146, 62)),
        ("fill", circle_path(168, 94, 40)),
        ("detail", shape(poly_path([(200, 82), (236, 96), (202, 110)]), "#ffb703")
         + dot(178, 88, 7)
         + stroke("M84,140 C104,170 140,174 160,150", 7)
         + stroke("M108,206 V230 M136,206 V230", 7))]),
    ("snail", "snail", "caracol", "#c77d3a", [
        ("fill", "M36,202 Q36,180 60,180 H206 Q232,180 232,200 Q232,214 216,214 H52 Q36,214 36,202 Z"),
        ("line", "M62,184 L42,112", 8),
        ("line", "M76,184 L84,108", 8),
        ("fill", circle_path(42, 108, 9)),
        ("fill", circle_path(84, 104, 9)),
        ("detail", shape(circle_path(148, 124, 64), "#f2cc8f")
         + stroke("M148,124 m0,-8 a8,8 0 1 1 -8,8 a16,16 0 1 1 16,16 a26,26 0 1 1 -26,-26 "
                  "a38,38 0 1 1 38,38 a48,48 0 0 1 -48,-48", 7)
         + dot(64, 164, 6))]),
    ("turtle", "turtle", "tartaruga", "#2a9d8f", [
        ("fill", circle_path(218, 150, 24)),
        ("fill", circle_path(84, 184, 20)),
        ("fill", circle_path(172, 184, 20)),
        ("fill", poly_path([(40, 160), (20, 176), (44, 172)])),
        ("fill", "M42,170 A86,86 0 0 1 214,170 Z"),
        ("detail", stroke("M70,170 L92,122 H164 L186,170 M92,122 L112,90 H144 L164,122 M128,122 V170", 6)
         + dot(226, 144, 6))]),
    ("butterfly", "butterfly", "borboleta", "#9b5de5", [
        ("fill", ellipse_path(82, 92, 50, 46)),
        ("fill", ellipse_path(174, 92, 50, 46)),
        ("fill", ellipse_path(92, 168, 38, 36)),
        ("fill", ellipse_path(164, 168, 38, 36)),
        ("detail", dot(82, 92, 18, "#fee440") + dot(174, 92, 18, "#fee440")
         + dot(92, 170, 12, "#f15bb5") + dot(164, 170, 12, "#f15bb5")
         + f'<rect x="118" y="70" width="20" height="138" rx="10" fill="{OUTLINE}"/>'
         + stroke("M122,74 C114,52 100,40 88,36 M134,74 C142,52 156,40 168,36", 6))]),
    ("apple", "apple", "maçã", "#d62828", [
        ("fill", "M128,84 C96,60 40,70 40,132 C40,192 92,226 128,208 C164,226 216,192 216,132 "
                 "C216,70 160,60 128,84 Z"),
        ("detail", stroke("M128,88 C126,66 132,50 142,38", 10)
         + shape(LEAF, GREEN)
         + stroke("M70,118 C72,104 80,96 92,92", 9, WHITE, ' opacity="0.6"'))]),
    ("pear", "pear", "pera", "#a7c957", [
        ("fill", "M128,46 C152,46 156,82 166,106 C198,132 210,162 200,188 C188,216 158,224 128,224 "
                 "C98,224 68,216 56,188 C46,162 58,132 90,106 C100,82 104,46 128,46 Z"),
        ("detail", stroke("M128,50 C126,40 130,30 138,24", 9)
         + shape("M130,46 C140,26 164,20 184,26 C174,44 152,52 130,46 Z", GREEN)
         + stroke("M80,170 C82,154 90,144 100,140", 9, WHITE, ' opacity="0.6"'))]),
    ("cherries", "cherries", "cerejas", "#c1121f", [
        ("fill", circle_path(86, 178, 38)),
        ("fill", circle_path(170, 170, 38)),
        ("detail", stroke("M86,142 C100,100 120,70 150,46 M170,134 C164,100 158,72 150,46", 8)
         + shape("M150,46 C170,30 200,32 214,44 C196,60 170,60 150,46 Z", GREEN)
         + dot(72, 166, 8, "#ffffff99") + dot(156, 158, 8, "#ffffff99"))]),
    ("banana", "banana", "banana", "#f4d03f", [
        ("fill", "M52,70 C50,160 120,214 212,176 C222,170 220,156 208,158 C138,178 96,140 84,70 "
                 "C82,60 54,60 52,70 Z"),
        ("detail", shape("M52,70 L50,50 L72,48 L84,70 Z", "#7f5539")
         + dot(212, 168, 7, "#7f5539")
         + stroke("M78,90 C86,140 124,166 176,170", 5, OUTLINE, ' opacity="0.4"'))]),
    ("grapes", "grapes", "uvas", "#7b2d8e", [
        ("fill", circle_path(82, 100, 26)), ("fill", circle_path(128, 100, 26)), ("fill", circle_path(174, 100, 26)),
        ("fill", circle_path(105, 142, 26)), ("fill", circle_path(151, 142, 26)),
        ("fill", circle_path(128, 184, 26)),
        ("detail", stroke("M128,74 C128,58 134,46 144,36", 8)
         + shape("M132,64 C104,40 76,46 66,58 C90,74 114,74 132,64 Z", GREEN)
         + "".join(dot(x - 8, y - 8, 6, "#ffffff88")
                   for x, y in [(82, 100), (128, 100), (174, 100), (105, 142), (151, 142), (128, 184)]))]),
    ("orange", "orange", "laranja", "#f28c28", [
        ("fill", circle_path(128, 140, 82)),
        ("detail", shape("M128,62 C134,38 160,28 186,34 C178,58 154,68 128,62 Z", GREEN)
         + stroke("M128,64 V52", 8)
         + "".join(dot(x, y, 3.5, "#c4621a") for x, y in [(96, 120), (150, 110), (170, 160), (110, 176), (134, 146)])
         + stroke("M76,130 C78,110 88,96 102,88", 9, WHITE, ' opacity="0.55"'))]),
    ("car", "car", "carro", "#1f77b4", [
        ("fill", "M28,176 V146 Q28,128 46,126 L72,122 L98,86 Q104,78 116,78 H166 Q178,78 186,88 L212,122 "
                 "Q228,126 228,146 V176 Z"),
        ("detail", shape("M84,122 L104,94 H126 V122 Z", LIGHT, 5) + shape("M140,122 V94 H164 L184,122 Z", LIGHT, 5)
         + dot(74, 178, 26) + dot(74, 178, 11, "#bdbdbd") + dot(182, 178, 26) + dot(182, 178, 11, "#bdbdbd")
         + shape("M212,140 h14 v12 h-14 Z", "#ffe066", 3))]),
    ("bus", "bus", "ônibus", "#f6b000", [
        ("fill", "M44,58 H212 Q228,58 228,74 V186 H28 V74 Q28,58 44,58 Z"),
        ("detail", "".join(shape(f"M{x},76 h32 v40 h-32 Z", LIGHT, 5) for x in (44, 88, 132))
         + shape("M176,76 h36 v80 h-36 Z", LIGHT, 5)
         + stroke("M30,140 H168", 6)
         + dot(76, 188, 24) + dot(76, 188, 10, "#bdbdbd") + dot(180, 188, 24) + dot(180, 188, 10, "#bdbdbd"))]),
    ("boat", "boat", "barco", "#c0392b", [
        ("fill", "M28,162 H228 L194,210 H62 Z"),
        ("line", "M128,36 V162", 8),
        ("detail", shape("M120,46 V148 H50 Z", WHITE) + shape("M138,60 V148 H198 Z", WHITE)
         + shape("M128,36 L164,46 L128,56 Z", "#ffb703", 4)
         + stroke("M40,228 Q60,216 80,228 T120,228 T160,228 T200,228", 6, "#3a86ff"))]),
    ("plane", "plane", "avião", "#2e86c1", [
        ("fill", poly_path([(128, 96), (228, 146), (228, 164), (128, 140), (28, 164), (28, 146)])),
        ("fill", poly_path([(128, 186), (172, 212), (172, 224), (128, 212), (84, 224), (84, 212)])),
        ("fill", "M128,24 C144,24 148,48 148,70 V200 Q148,226 128,226 Q108,226 108,200 V70 C108,48 112,24 128,24 Z"),
        ("detail", shape("M118,50 Q128,36 138,50 V64 H118 Z", LIGHT, 4))]),
    ("rocket", "rocket", "foguete", "#6c5ce7", [
        ("fill", poly_path([(90, 140), (52, 196), (92, 190)])),
        ("fill", poly_path([(166, 140), (204, 196), (164, 190)])),
        ("fill", "M128,26 C170,58 180,112 170,186 H86 C76,112 86,58 128,26 Z"),
        ("detail", shape(circle_path(128, 104, 22), LIGHT, 7)
         + shape("M98,190 Q104,222 128,238 Q152,222 158,190 Z", "#ff9f1c", 5)
         + shape("M114,190 Q118,208 128,218 Q138,208 142,190 Z", "#ffe066", 0))]),
    ("bicycle", "bicycle", "bicicleta", "#16a085", [
        ("line", circle_path(66, 166, 42), 10),
        ("line", circle_path(190, 166, 42), 10),
        ("line", "M66,166 L106,104 H172 L190,166 M106,104 L128,166 L172,104 M128,166 L66,166", 10),
        ("line", "M96,86 H124 M172,104 L164,72 H188", 10),
        ("detail", dot(66, 166, 7) + dot(190, 166, 7) + dot(128, 166, 9))]),
    ("cup", "cup", "xícara", "#e67e22", [
        ("line", "M178,108 C224,108 224,166 178,166", 16),
        ("fill", "M58,86 H182 V168 Q182,206 146,206 H94 Q58,206 58,168 Z"),
        ("fill", "M34,210 H206 Q206,226 188,226 H52 Q34,226 34,210 Z"),
        ("detail", stroke("M96,70 C86,56 106,46 96,30 M124,70 C114,56 134,46 124,30 M152,70 C142,56 162,46 152,30",
                          7, OUTLINE, ' opacity="0.5"')
         + shape("M78,120 h84 v20 h-84 Z", WHITE, 0))]),
    ("umbrella", "umbrella", "guarda-chuva", "#d81b60", [
        ("line", "M128,130 V196 Q128,222 106,222 Q88,222 88,204", 12),
        ("fill", "M26,136 C26,72 74,36 128,36 C182,36 230,72 230,136 Q210,118 190,136 Q170,118 150,136 "
                 "Q128,116 106,136 Q86,118 66,136 Q46,118 26,136 Z"),
        ("detail", stroke("M128,38 C104,70 102,104 106,132 M128,38 C152,70 154,104 150,132", 5, OUTLINE,
                          ' opacity="0.5"')
         + dot(128, 32, 8))]),
    ("balloon", "balloon", "balão", "#00acc1", [
        ("fill", "M128,30 C182,30 206,76 198,118 C190,160 152,188 128,190 C104,188 66,160 58,118 "
                 "C50,76 74,30 128,30 Z"),
        ("fill", poly_path([(116, 202), (140, 202), (128, 188)])),
        ("detail", stroke("M128,204 C112,220 144,228 126,246", 5)
         + stroke("M88,92 C92,72 104,60 118,56", 10, WHITE, ' opacity="0.6"'))]),
    ("clock", "clock", "relógio", "#3949ab", [
        ("fill", circle_path(72, 56, 26)),
        ("fill", circle_path(184, 56, 26)),
        ("fill", circle_path(128, 136, 88)),
        ("detail", shape(circle_path(128, 136, 68), WHITE, 5)
         + "".join(dot(128 + 56 * dx, 136 + 56 * dy, 6) for dx, dy in [(0, -1), (1, 0), (0, 1), (-1, 0)])
         + stroke("M128,136 V92 M128,136 L160,150", 9)
         + dot(128, 136, 9, "#e63946"))]),
    ("book", "book", "livro", "#2e7d32", [
        ("fill", "M26,68 Q78,52 124,74 V214 Q78,194 26,208 Z"),
        ("fill", "M230,68 Q178,52 132,74 V214 Q178,194 230,208 Z"),
        ("detail", shape("M40,80 Q80,68 116,84 V198 Q80,184 40,192 Z", WHITE, 0)
         + shape("M216,80 Q176,68 140,84 V198 Q176,184 216,192 Z", WHITE, 0)
         + stroke("M54,104 Q80,96 104,106 M54,128 Q80,120 104,130 M54,152 Q80,144 104,154 "
                  "M152,106 Q176,96 202,104 M152,130 Q176,120 202,128 M152,154 Q176,144 202,152", 5,
                  OUTLINE, ' opacity="0.5"'))]),
    ("glasses", "glasses", "óculos", "#6d4c41", [
        ("fill", circle_path(78, 140, 48) + " " + circle_path(78, 140, 32), "evenodd"),
        ("fill", circle_path(178, 140, 48) + " " + circle_path(178, 140, 32), "evenodd"),
        ("line", "M112,128 Q128,112 144,128", 10),
        ("line", "M32,128 L22,94 M224,128 L234,94", 10),
        ("detail", dot(78, 140, 32, "#dff3ffcc") + dot(178, 140, 32, "#dff3ffcc")
         + stroke("M62,128 L72,116 M162,128 L172,116", 6, WHITE))]),
]


# (file name, English, Portuguese, colour, parts): the instruments of the card set played by ear, each card
# the picture of the instrument its sound is played on.
INSTRUMENTS = [
    ("drum", "drum", "tambor", "#d55e00", [
        ("fill", "M44,112 V186 A84,26 0 0 0 212,186 V112 Z"),
        ("fill", ellipse_path(128, 112, 84, 26)),
        ("detail", shape(ellipse_path(128, 112, 70, 17), "#fff1e0", 5)
         + stroke("M56,140 L84,196 L112,146 L140,200 L168,146 L198,194", 6, WHITE)
         + stroke("M62,30 L116,96 M194,30 L140,96", 11, "#8d5a3b") + dot(62, 30, 11, "#8d5a3b")
         + dot(194, 30, 11, "#8d5a3b"))]),
    ("guitar", "guitar", "violão", "#882255", [
        ("fill", "M116,16 H140 V120 H116 Z"),
        ("fill", circle_path(128, 128, 44)),
        ("fill", circle_path(128, 186, 56)),
        ("detail", dot(128, 152, 18) + shape("M104,204 H152 V216 H104 Z", "#5b3a29", 4)
         + stroke("M121,24 V208 M128,24 V208 M135,24 V208", 2.5, WHITE)
         + stroke("M116,60 H140 M116,84 H140", 3, "#ffffff99")
         + dot(110, 26, 6) + dot(146, 26, 6) + dot(110, 44, 6) + dot(146, 44, 6))]),
    ("piano", "piano", "piano", "#0072b2", [
        ("fill", "M28,74 H228 V204 H28 Z"),
        ("detail", shape("M42,108 H214 V190 H42 Z", WHITE, 5)
         + stroke(" ".join(f"M{42 + 21.5 * k},108 V190" for k in range(1, 8)), 4)
         + "".join(f'<rect x="{fmt(42 + 21.5 * k - 7)}" y="108" width="14" height="48" rx="2" fill="{OUTLINE}"/>'
                   for k in (1, 2, 4, 5, 6))
         + stroke("M52,90 H204", 6, "#ffffff88"))]),
    ("trumpet", "trumpet", "trompete", "#e8b600", [
        ("fill", "M26,128 H44 V152 H26 Z"),
        ("line", "M44,140 H172", 16),
        ("line", "M72,140 Q72,180 108,180 H148 Q170,180 170,152", 12),
        ("fill", "M164,128 C192,122 210,102 228,86 V194 C210,178 192,158 164,152 Z"),
        ("fill", "M88,96 H104 V132 H88 Z"),
        ("fill", "M112,96 H128 V132 H112 Z"),
        ("fill", "M136,96 H152 V132 H136 Z"),
        ("detail", dot(96, 92, 9) + dot(120, 92, 9) + dot(144, 92, 9)
         + stroke("M184,118 C196,112 206,104 214,98", 6, WHITE, ' opacity="0.6"'))]),
    ("flute", "flute", "flauta", "#56b4e9", [
        ("line", "M34,206 L222,50", 24),
        ("detail", "".join(dot(34 + 188 * t, 206 - 156 * t, 6) for t in (0.22, 0.32, 0.42, 0.52, 0.62))
         + shape(ellipse_path(196, 72, 10, 6), OUTLINE, 0)
         + stroke("M58,178 L204,56", 4, WHITE, ' opacity="0.6"'))]),
    ("xylophone", "xylophone", "xilofone", "#009e73", [
        ("line", "M36,104 L220,132", 10),
        ("line", "M36,186 L220,164", 10),
        ("detail", "".join(shape(f"M{40 + 30 * i},{76 + 10 * i} h24 v{136 - 20 * i} h-24 Z", c, 5)
                           for i, c in enumerate(["#d55e00", "#e69f00", "#f0e442", "#009e73", "#56b4e9", "#aa4499"]))
         + stroke("M150,40 L204,16", 8, "#8d5a3b") + dot(150, 40, 12, "#8d5a3b"))]),
    ("bell", "bell", "sino", "#aa4499", [
        ("line", "M128,26 V60", 16),
        ("fill", "M128,54 C168,54 178,92 182,132 C186,168 200,178 214,188 H42 C56,178 70,168 74,132 "
                 "C78,92 88,54 128,54 Z"),
        ("fill", circle_path(128, 204, 16)),
        ("detail", stroke("M96,100 C94,120 92,150 86,168", 8, WHITE, ' opacity="0.6"')
         + stroke("M56,188 H200", 5))]),
    ("whistle", "whistle", "apito", "#cc3311", [
        ("fill", "M36,106 H176 V148 H36 Z"),
        ("fill", circle_path(168, 156, 50)),
        ("detail", shape("M92,106 H126 V122 H92 Z", OUTLINE, 0)
         + dot(168, 156, 20, "#ffffff55") + dot(176, 164, 10, "#f0e442")
         + stroke("M210,130 C236,110 232,70 206,64", 5))]),
    ("maracas", "maracas", "maracas", "#ee3377", [
        ("line", "M86,148 V226", 14),
        ("line", "M170,148 V226", 14),
        ("fill", ellipse_path(86, 96, 40, 54)),
        ("fill", ellipse_path(170, 96, 40, 54)),
        ("detail", stroke("M50,90 Q86,110 122,90 M134,90 Q170,110 206,90", 7, "#f0e442")
         + dot(74, 64, 6, WHITE) + dot(98, 70, 6, WHITE) + dot(158, 64, 6, WHITE) + dot(182, 70, 6, WHITE)
         + stroke("M64,44 C58,40 52,34 50,26 M192,44 C198,40 204,34 206,26", 5, OUTLINE, ' opacity="0.5"'))]),
    ("cymbal", "cymbal", "prato", "#44aa99", [
        ("line", "M128,104 V220", 8),
        ("line", "M128,220 L88,238 M128,220 L168,238", 8),
        ("fill", tilted_ellipse_path(128, 100, 104, 24, -14)),
        ("detail", stroke(tilted_arc(128, 102, 74, 14, -14), 4, WHITE, ' opacity="0.7"')
         + shape(tilted_ellipse_path(128, 96, 26, 13, -14), "#7fcfbf", 5)
         + stroke(tilted_arc(128, 104, 50, 9, -14), 4, WHITE, ' opacity="0.7"')
         + stroke("M188,34 L150,74", 10, "#8d5a3b") + dot(188, 34, 10, "#8d5a3b")
         + stroke("M200,96 L226,88 M194,118 L222,122", 5, OUTLINE, ' opacity="0.5"'))]),
]


def thing_body(parts, colour):
    """A thing on a face card: the pale disc of its colour, the thing a little inside the card's rim."""
    return (card_outline(CARD_EDGE, CARD_FILL)
            + f'<circle cx="128" cy="128" r="104" fill="{colour}" opacity="0.12"/>'
            + '<g transform="translate(128 128) scale(0.86) translate(-128 -128)">'
            + parts_svg(parts, colour) + '</g>')


# Where the dots of 1 to 10 lie on a counting card: a dice's places on a 3 by 3 grid up to 9, and 10 as
# rows of 3, 4 and 3, so each count has one picture a child learns at a glance.
def dot_places(n):
    g = {1: (64, 64), 2: (128, 64), 3: (192, 64), 4: (64, 128), 5: (128, 128), 6: (192, 128),
         7: (64, 192), 8: (128, 192), 9: (192, 192)}
    grid = {1: [5], 2: [3, 7], 3: [3, 5, 7], 4: [1, 3, 7, 9], 5: [1, 3, 5, 7, 9], 6: [1, 3, 4, 6, 7, 9],
            7: [1, 3, 4, 5, 6, 7, 9], 8: [1, 2, 3, 4, 6, 7, 8, 9], 9: [1, 2, 3, 4, 5, 6, 7, 8, 9]}
    if n == 10:
        return ([(x, 64) for x in (80, 128, 176)] + [(x, 128) for x in (56, 104, 152, 200)]
                + [(x, 192) for x in (80, 128, 176)])
    return [g[i] for i in grid[n]]


def dots_body(n):
    """A counting card: n dots in one count's colour."""
    colour = FACES[n - 1][1]
    r = 22 if n < 10 else 19
    return (card_outline(CARD_EDGE, CARD_FILL)
            + f'<circle cx="128" cy="128" r="104" fill="{colour}" opacity="0.12"/>'
            + "".join(f'<circle cx="{x}" cy="{y}" r="{r}" fill="{colour}" stroke="{OUTLINE}" stroke-width="7"/>'
                      for x, y in dot_places(n)))


def label(x, y, size, text, colour=OUTLINE):
    return (f'<text x="{x}" y="{y}" text-anchor="middle" font-family="{FONT}" font-weight="bold" '
            f'font-size="{size}" fill="{colour}">{text}</text>')


def small(name, colour, x, y, scale):
    """A shape from the shapes set, drawn at `scale` around (x, y)."""
    return (f'<g transform="translate({x} {y}) scale({scale}) translate(-128 -128)">'
            + shape_svg(name, colour, 18) + '</g>')


def thing(key, x, y, scale):
    _, _, _, colour, parts = next(t for t in THINGS + INSTRUMENTS if t[0] == key)
    return f'<g transform="translate({x} {y}) scale({scale}) translate(-128 -128)">' + parts_svg(parts, colour) + '</g>'


# A word under a picture, as two lines of writing: the same in every language.
WORD_LINES = (f'<rect x="52" y="176" width="152" height="16" rx="8" fill="{OUTLINE}"/>'
              f'<rect x="76" y="204" width="104" height="14" rx="7" fill="{OUTLINE}" opacity="0.5"/>')

# Each set's icon on the setup screen, on the face card: what the set's cards show.
ICONS = {
    "shapes": lambda: small("circle", "#d55e00", 82, 90, 0.42) + small("triangle", "#009e73", 174, 90, 0.42)
    + small("square", "#0072b2", 82, 174, 0.42) + small("star", "#f0e442", 174, 172, 0.42),
    "numbers": lambda: label(128, 112, 76, "2+3") + label(128, 206, 76, "5", "#0072b2"),
    "shapes_words": lambda: small("star", "#f0e442", 128, 100, 0.55) + WORD_LINES,
    "things_words": lambda: thing("apple", 128, 100, 0.55) + WORD_LINES,
    "things": lambda: thing("cat", 84, 90, 0.4) + thing("apple", 172, 90, 0.4)
    + thing("car", 84, 172, 0.4) + thing("umbrella", 172, 172, 0.4),
    "letters": lambda: label(104, 178, 150, "A", "#d55e00") + label(182, 178, 120, "a", "#0072b2"),
    "counting": lambda: label(80, 160, 120, "3", "#009e73")
    + "".join(f'<circle cx="182" cy="{y}" r="20" fill="#009e73" stroke="{OUTLINE}" stroke-width="7"/>'
              for y in (70, 124, 178)),
    "sounds": lambda: thing("drum", 82, 86, 0.38) + thing("trumpet", 174, 86, 0.38)
    + thing("guitar", 82, 176, 0.38) + thing("bell", 174, 176, 0.38),
}


def write_all(root):
    for key, en, pt, colour, parts in THINGS:
        write(os.path.join(root, "things", f"{key}.svg"),
              svg_doc(256, 256, thing_body(parts, colour), f"Card face: {en} ({pt}), {colour}."))
    for key, en, pt, colour, parts in INSTRUMENTS:
        write(os.path.join(root, "instruments", f"{key}.svg"),
              svg_doc(256, 256, thing_body(parts, colour), f"Card face, played by ear: {en} ({pt}), {colour}."))
    for n in range(1, 11):
        write(os.path.join(root, "dots", f"dots_{n:02d}.svg"),
              svg_doc(256, 256, dots_body(n), f"Counting card: {n} dots."))
    for name, body in ICONS.items():
        write(os.path.join(root, "sets", f"set_{name}.svg"),
              svg_doc(256, 256, card_outline(CARD_EDGE, CARD_FILL) + body(), f"Icon of the {name} card set."))
