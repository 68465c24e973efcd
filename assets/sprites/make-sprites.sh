#!/usr/bin/env bash
# Writes the SVG sources of every sprite (src/art.py) and renders them to the PNGs the scenes use.
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
cd "$here"

command -v rsvg-convert >/dev/null || { echo "make-sprites: rsvg-convert not found" >&2; exit 1; }
command -v python3 >/dev/null || { echo "make-sprites: python3 not found" >&2; exit 1; }
command -v pngquant >/dev/null || { echo "make-sprites: pngquant not found" >&2; exit 1; }
command -v zopflipng >/dev/null || { echo "make-sprites: zopflipng not found" >&2; exit 1; }

rm -rf src/faces src/backs src/logo src/ui src/things src/instruments src/dots src/sets
python3 src/art.py src

# render SRC_DIR OUT_DIR [quantise]: every SVG in SRC_DIR to a PNG of the same name in OUT_DIR (given a palette
# first with quantise), recompressed without loss
# (zopflipng: the same pixels in about 30% fewer bytes, which the web build downloads).
render() {
    local src="$1" out="$2" svg
    rm -rf "$out"
    mkdir -p "$out"
    for svg in "$src"/*.svg; do
        rsvg-convert --format=png -o "$out/$(basename "${svg%.svg}").png" "$svg"
    done
    if [ "${3:-}" = quantise ]; then
        find "$out" -name '*.png' -print0 | xargs -0 -P "$(nproc)" -I{} pngquant --force --skip-if-larger \
            --strip --speed 1 --output {} 64 {} || true
    fi
    find "$out" -name '*.png' -print0 | xargs -0 -P "$(nproc)" -I{} zopflipng -y {} {} >/dev/null
}

render src/faces faces
render src/backs backs
render src/logo logo
render src/ui ui
# The card sets' pictures: flat colours, so a palette of 64 loses nothing the eye sees at a card's size.
render src/things things quantise
render src/instruments instruments quantise
render src/dots dots quantise
render src/sets sets quantise

count=$(find faces backs logo ui things instruments dots sets -name '*.png' | wc -l)
echo "make-sprites: rendered $count PNGs"
