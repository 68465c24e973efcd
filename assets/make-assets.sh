#!/usr/bin/env bash
# Regenerates every sprite, sound effect, the splash video and the app icon from the scripts in this folder, then checks that each expected file exists.
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"

"$here/sprites/make-sprites.sh"
"$here/sounds/make-sounds.sh"
"$here/video/make-video.sh"
"$here/icons/make-icons.sh"

expected=()
for i in $(seq -w 0 23); do expected+=("sprites/faces/face_$i.png"); done
for i in 0 1 2 3; do expected+=("sprites/backs/back_$i.png"); done
for i in 1 2; do expected+=("sprites/logo/logo_$i.png"); done
for name in cat rabbit bird snail turtle butterfly apple pear cherries banana grapes orange \
    car bus boat plane rocket bicycle cup umbrella balloon clock book glasses; do
    expected+=("sprites/things/$name.png")
done
INSTRUMENTS="drum guitar piano trumpet flute xylophone bell whistle maracas cymbal"
for name in $INSTRUMENTS; do expected+=("sprites/instruments/$name.png" "sounds/instrument_$name.wav"); done
for i in $(seq -w 1 10); do expected+=("sprites/dots/dots_$i.png"); done
for name in shapes numbers shapes_words things things_words letters counting sounds; do expected+=("sprites/sets/set_$name.png"); done
for name in button button_round panel backdrop background white \
            icon_pause icon_play icon_restart icon_sound_on icon_sound_off \
            icon_language icon_star icon_ad icon_close; do
    expected+=("sprites/ui/$name.png")
done
for name in flip match mismatch victory defeat; do expected+=("sounds/$name.wav"); done
expected+=("video/splash.ivf" "video/web/splash.mp4")
for size in 48 64 128 192 256 512; do expected+=("icons/icon-$size.png"); done
expected+=("icons/icon-maskable-512.png")

missing=0
for f in "${expected[@]}"; do
    if [ ! -s "$here/$f" ]; then
        echo "make-assets: missing $f" >&2
        missing=1
    fi
done
[ "$missing" -eq 0 ] || exit 1
echo "make-assets: ${#expected[@]} files up to date"
