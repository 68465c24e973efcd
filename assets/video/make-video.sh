#!/usr/bin/env bash
# Renders the splash frames (frames.py) and encodes them twice, 540 x 960, 30 fps, 8 s, no audio: splash.ivf
# (VP9, the desktop game's, decoded with libvpx) and web/splash.mp4 (H.264, played by the browser).
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
for tool in python3 rsvg-convert ffmpeg; do
    command -v "$tool" >/dev/null || { echo "make-video: $tool not found" >&2; exit 1; }
done

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

python3 "$here/frames.py" "$work"

# encode OUT CODEC_OPTIONS...: the frames to OUT, bit-exact.
encode() {
    local out="$1"; shift
    mkdir -p "$(dirname "$out")"
    ffmpeg -hide_banner -loglevel error -y -framerate 30 -i "$work/frame_%04d.png" \
        "$@" -pix_fmt yuv420p -r 30 -an -map_metadata -1 -fflags +bitexact -flags:v +bitexact "$out"
    local duration size
    duration=$(ffprobe -v error -show_entries format=duration -of csv=p=0 "$out")
    size=$(wc -c <"$out")
    echo "make-video: ${out#"$here/"} ${duration} s, ${size} bytes ($2)"
}

# Desktop: one thread, one key frame and no hidden reference frames, so the same bytes every run and a
# decoder that keeps few frames; marked BT.601 (what ffmpeg's conversion from RGB writes), so that the
# game converts it to true colours.
encode "$here/splash.ivf" -c:v libvpx-vp9 -deadline good -cpu-used 2 -crf 36 -b:v 0 -g 240 -threads 1 \
    -auto-alt-ref 0 -lag-in-frames 0 -colorspace smpte170m -color_range tv -f ivf

# Web: H.264 when this ffmpeg has libx264, MPEG-4 part 2 otherwise; the index in front so playback starts at
# once. Four reference frames and B-frames give the same picture quality (SSIM against the frames 0.993) at
# about half the bytes of one reference frame; the browser's decoder holds the frames.
if grep -q ' libx264 ' <<<"$(ffmpeg -hide_banner -encoders 2>/dev/null)"; then
    encode "$here/web/splash.mp4" -c:v libx264 -preset veryslow -tune animation -crf 28 -profile:v main \
        -x264-params threads=1:ref=4 -movflags +faststart
else
    encode "$here/web/splash.mp4" -c:v mpeg4 -q:v 6 -movflags +faststart
fi
