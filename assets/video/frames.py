# Renders the splash video's frames (cards slide in, two pairs are found, the logo pops in) as PNGs; run by make-video.sh.
"""Splash frames for assets/video/splash.mp4.

usage: frames.py OUT_DIR   writes OUT_DIR/frame_0000.png ... with rsvg-convert.

Timeline (seconds): 0-0.5 fade from black; 0.3-1.35 four cards slide in;
1.6-3.6 two pairs are turned and pulse; 3.8-4.6 the cards move to the corners
and the logo pops in; 4.6-8 the logo holds while the cards bob. The game
starts covering the screen at 5 s and leaves the scene at 7 s.
"""

import math
import os
import subprocess
import sys
from concurrent.futures import ThreadPoolExecutor

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "sprites", "src"))
import art  # noqa: E402

FPS = 30
SECONDS = 8.0
OUT_W, OUT_H = 540, 960   # frame size in pixels
W, H = 1080, 1920         # drawing space (the game's reference canvas)
CARD = 300                # card size in the 2 x 2 deal, drawing units
SMALL = 230               # card size around the logo, drawing units

# Face shown by each card once turned (indices into art.FACES): star, heart, heart, star.
CARD_FACES = [3, 4, 4, 3]
CARD_BACKS = [0, 1, 1, 0]
GRID = [(365, 760), (715, 760), (365, 1110), (715, 1110)]
CORNERS = [(210, 470, -10), (870, 470, 9), (210, 1450, 8), (870, 1450, -9)]
# (card, start of turn) in seconds; each turn takes FLIP seconds.
FLIPS = [(0, 1.6), (3, 1.95), (1, 2.65), (2, 3.0)]
FLIP = 0.3
PULSES = [((0, 3), 2.35), ((1, 2), 3.4)]  # pairs found and when they pulse
LOGO_IN = 3.95          # seconds; when the logo starts to pop in
LOGO_SCALE = 1.05       # final logo size against its 900 x 400 sprite


def clamp(x, lo=0.0, hi=1.0):
    return max(lo, min(hi, x))


def ease_out(p):
    return 1 - (1 - p) ** 3


def ease_in_out(p):
    return 3 * p * p - 2 * p * p * p


def ease_out_back(p):
    c = 1.7
    return 1 + (c + 1) * (p - 1) ** 3 + c * (p - 1) ** 2


def background(t):
    """Deep blue-violet gradient with faint card shapes drifting upwards."""
    shapes = []
    seed = 11
    def rnd():
        nonlocal seed
        seed = (seed * 1103515245 + 12345) % (1 << 31)
        return seed / (1 << 31)
    for i in range(26):
        x = rnd() * W
        s = 60 + rnd() * 90
        speed = 25 + rnd() * 45  # drawing units per second
        y = (rnd() * (H + 300) - speed * t) % (H + 300) - 150
        a = rnd() * 360 + t * (rnd() * 16 - 8)
        shapes.append(f'<rect x="{art.fmt(x - s / 2)}" y="{art.fmt(y - s / 2)}" width="{art.fmt(s)}" '
                      f'height="{art.fmt(s)}" rx="{art.fmt(s * 0.16)}" '
                      f'transform="rotate({art.fmt(a)} {art.fmt(x)} {art.fmt(y)})"/>')
    return ('<defs><linearGradient id="sky" x1="0" y1="0" x2="0" y2="1">'
            '<stop offset="0" stop-color="#1769aa"/><stop offset="0.6" stop-color="#3f4fa8"/>'
            '<stop offset="1" stop-color="#5b3a9a"/></linearGradient>'
            '<radialGradient id="glow" cx="0.5" cy="0.5" r="0.5">'
            '<stop offset="0" stop-color="#ffffff" stop-opacity="0.22"/>'
            '<stop offset="1" stop-color="#ffffff" stop-opacity="0"/></radialGradient></defs>'
            f'<rect width="{W}" height="{H}" fill="url(#sky)"/>'
            f'<circle cx="540" cy="935" r="620" fill="url(#glow)"/>'
            f'<g fill="#ffffff" opacity="0.08">{"".join(shapes)}</g>')


def card_state(k, t):
    """Centre x, y, size, rotation (degrees), horizontal squash (0..1) and face shown, for card k at t."""
    # Deal: slide up from below the screen, each card a little after the previous.
    start = 0.3 + 0.15 * k
    p = ease_out(clamp((t - start) / 0.6))
    gx, gy = GRID[k]
    x = gx
    y = gy + (1 - p) * 1300
    rot = (1 - p) * (18 if k % 2 else -18)
    size = CARD
    # Turn.
    squash, face_up = 1.0, False
    for card, at in FLIPS:
        if card == k and t >= at:
            q = clamp((t - at) / FLIP)
            squash = abs(math.cos(math.pi * q))
            face_up = q >= 0.5
    # Pulse when the pair is found.
    for pair, at in PULSES:
        if k in pair and at <= t <= at + 0.35:
            size *= 1 + 0.12 * math.sin(math.pi * (t - at) / 0.35)
    # Move to the corners around the logo, then bob.
    m = ease_in_out(clamp((t - 3.8) / 0.8))
    if m > 0:
        cx, cy, crot = CORNERS[k]
        x = x + (cx - x) * m
        y = y + (cy - y) * m
        rot = rot + (crot - rot) * m
        size = size + (SMALL - size) * m
        y += m * 14 * math.sin(2 * math.pi * (t - 3.8) / 2.4 + k * 1.6)
    return x, y, size, rot, squash, face_up


def card_svg(k, t):
    x, y, size, rot, squash, face_up = card_state(k, t)
    s = size / 256
    body = art.face_body(CARD_FACES[k]) if face_up else art.back_body(CARD_BACKS[k], uid=f"c{k}")
    shadow = (f'<rect x="6" y="14" width="244" height="244" rx="34" fill="#0a0a24" opacity="0.28"/>')
    return (f'<g transform="translate({art.fmt(x)} {art.fmt(y)}) rotate({art.fmt(rot)}) '
            f'scale({art.fmt(s * max(squash, 0.02))} {art.fmt(s)}) translate(-128 -128)">'
            f'{shadow}{body}</g>')


def logo_svg(t):
    p = clamp((t - LOGO_IN) / 0.65)
    if p <= 0:
        return ""
    scale = LOGO_SCALE * (0.55 + 0.45 * ease_out_back(p))
    opacity = clamp(p * 2.5)
    # A slow breath once the logo has landed.
    if t > LOGO_IN + 0.65:
        scale *= 1 + 0.015 * math.sin(2 * math.pi * (t - LOGO_IN - 0.65) / 2.0)
    return (f'<g opacity="{art.fmt(opacity)}" transform="translate(540 960) scale({scale:.4f}) translate(-450 -200)">'
            f'{art.logo_body(1, uid="v")}</g>')


def sparkles(t):
    """Small four-point stars that twinkle around the logo after it lands."""
    spots = [(150, 760, 0.0), (930, 780, 0.7), (120, 1150, 1.3), (960, 1130, 0.4), (540, 700, 1.0), (540, 1220, 1.7)]
    out = []
    for x, y, phase in spots:
        local = t - LOGO_IN - 0.5 - phase
        if local <= 0:
            continue
        b = max(0.0, math.sin(math.pi * (local % 1.8) / 1.8)) ** 2
        if b < 0.02:
            continue
        r = 38 * b
        out.append(f'<path d="M{x},{art.fmt(y - r)} Q{x},{y} {art.fmt(x + r)},{y} Q{x},{y} {x},{art.fmt(y + r)} '
                   f'Q{x},{y} {art.fmt(x - r)},{y} Q{x},{y} {x},{art.fmt(y - r)} Z" fill="#fff6c2" '
                   f'opacity="{art.fmt(0.9 * b)}"/>')
    return "".join(out)


def frame_svg(i):
    t = i / FPS
    body = background(t) + "".join(card_svg(k, t) for k in range(4)) + logo_svg(t) + sparkles(t)
    black = 1 - clamp(t / 0.5)
    if black > 0:
        body += f'<rect width="{W}" height="{H}" fill="#000000" opacity="{art.fmt(black)}"/>'
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{OUT_W}" height="{OUT_H}" '
            f'viewBox="0 0 {W} {H}">{body}</svg>\n')


def render(out_dir, i):
    svg = os.path.join(out_dir, f"frame_{i:04d}.svg")
    png = os.path.join(out_dir, f"frame_{i:04d}.png")
    with open(svg, "w", encoding="utf-8") as f:
        f.write(frame_svg(i))
    subprocess.run(["rsvg-convert", "--format=png", "-o", png, svg], check=True)
    os.remove(svg)


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: frames.py OUT_DIR")
    out_dir = sys.argv[1]
    os.makedirs(out_dir, exist_ok=True)
    count = int(round(SECONDS * FPS))
    with ThreadPoolExecutor(max_workers=os.cpu_count() or 2) as pool:
        for _ in pool.map(lambda i: render(out_dir, i), range(count)):
            pass
    print(f"frames: wrote {count} frames to {out_dir}")


if __name__ == "__main__":
    main()
