#!/usr/bin/env bash
# Renders the splash frames (frames.py) and encodes them twice, 540 x 960, 30 fps, 8 s, no audio: splash.mp4 for
# the desktop game's decoder and web/splash.mp4, about half the size, for the browser's own.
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
x264=0
grep -q ' libx264 ' <<<"$encoders" && x264=1

# encode OUT CODEC_OPTIONS...: the frames to OUT, bit-exact, the index in front so playback starts at once.
encode() {
    local out="$1"; shift
    mkdir -p "$(dirname "$out")"
    ffmpeg -hide_banner -loglevel error -y -framerate 30 -i "$work/frame_%04d.png" \
        "$@" -pix_fmt yuv420p -r 30 -an \
        -map_metadata -1 -fflags +bitexact -flags:v +bitexact -movflags +faststart "$out"
    local duration size
    duration=$(ffprobe -v error -show_entries format=duration -of csv=p=0 "$out")
    size=$(wc -c <"$out")
    echo "make-video: ${out#"$here/"} ${duration} s, ${size} bytes ($2)"
}

if [ "$x264" = 1 ]; then
    # Desktop: one reference frame and no B-frames, so the decoder keeps a couple of frames instead of a pool
    # of dozens.
    encode "$here/splash.mp4" -c:v libx264 -preset slow -tune animation -crf 26 -profile:v main \
        -x264-params threads=1:ref=1:bframes=0
    # Web: four reference frames and B-frames at a slightly higher CRF give the same picture quality (SSIM
    # against the frames 0.993, as the desktop file) at half the bytes; the browser's decoder holds the frames.
    encode "$here/web/splash.mp4" -c:v libx264 -preset veryslow -tune animation -crf 28 -profile:v main \
        -x264-params threads=1:ref=4
else
    encode "$here/splash.mp4" -c:v mpeg4 -q:v 4 -bf 0
    encode "$here/web/splash.mp4" -c:v mpeg4 -q:v 6
fi
