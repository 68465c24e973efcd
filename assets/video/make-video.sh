#!/usr/bin/env bash
# Renders the splash frames (frames.py) and encodes them to splash.mp4: 540 x 960, 30 fps, 8 s, no audio.
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
for tool in python3 rsvg-convert ffmpeg; do
    command -v "$tool" >/dev/null || { echo "make-video: $tool not found" >&2; exit 1; }
done

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

python3 "$here/frames.py" "$work"

# H.264 when this ffmpeg has libx264, MPEG-4 part 2 otherwise; both decode everywhere.
encoders="$(ffmpeg -hide_banner -encoders 2>/dev/null)"
if grep -q ' libx264 ' <<<"$encoders"; then
    # One reference frame and no B-frames: the decoder keeps a couple of frames instead of a pool of dozens.
    codec=(-c:v libx264 -preset slow -tune animation -crf 26 -profile:v main -x264-params threads=1:ref=1:bframes=0)
else
    codec=(-c:v mpeg4 -q:v 4 -bf 0)
fi

ffmpeg -hide_banner -loglevel error -y -framerate 30 -i "$work/frame_%04d.png" \
    "${codec[@]}" -pix_fmt yuv420p -r 30 -an \
    -map_metadata -1 -fflags +bitexact -flags:v +bitexact -movflags +faststart \
    "$here/splash.mp4"

duration=$(ffprobe -v error -show_entries format=duration -of csv=p=0 "$here/splash.mp4")
size=$(wc -c <"$here/splash.mp4")
echo "make-video: splash.mp4 ${duration} s, ${size} bytes (${codec[1]})"
