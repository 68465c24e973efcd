#!/usr/bin/env bash
# Writes the app icon's SVG sources (sprites/src/art.py) and renders the sizes the web app's manifest and
# the desktop entry use.
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
cd "$here"

for tool in rsvg-convert pngquant zopflipng; do
    command -v "$tool" >/dev/null || { echo "make-icons: $tool not found" >&2; exit 1; }
done

rm -rf src
python3 ../sprites/src/art.py --app-icons src
for size in 48 64 128 192 256 512; do
    rsvg-convert --format=png -w "$size" -h "$size" -o "icon-$size.png" src/icon.svg
done
rsvg-convert --format=png -w 512 -h 512 -o icon-maskable-512.png src/icon-maskable.svg
# A palette of 256 colours (the picture within 0.5% of the drawn one) and zopfli's compression: a third of
# the bytes, which the web app downloads on its first visit.
for png in icon-*.png; do pngquant --quality 90-100 --speed 1 --strip -f -o "$png" "$png"; done
ls icon-*.png | xargs -P "$(nproc)" -I{} zopflipng -y {} {} >/dev/null
echo "make-icons: rendered $(ls icon-*.png | wc -l) PNGs"
