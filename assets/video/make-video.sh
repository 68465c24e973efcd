#!/usr/bin/env bash
# Renders the splash frames (frames.py) and encodes them twice, 540 x 960, 30 fps, 8 s, no audio: splash.ivf
# (VP9 by vpxenc, the desktop game's, decoded with libvpx) and web/splash.mp4 (H.264 by ffmpeg, played by the browser).
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
for tool in python3 rsvg-convert ffmpeg vpxenc; do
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

# Desktop: the frames as 4:2:0 (ffmpeg's BT.601 conversion from RGB, limited range) through vpxenc on one
# thread, one key frame and no hidden reference frames, so the same bytes every run and a decoder that keeps
# few frames; marked BT.601, so that the game converts it to true colours. The loop filter is off: it was
# half of the decoding time, and the slowest encoder setting gives the same picture quality (SSIM against the
# frames 0.993) in fewer bytes without it.
ffmpeg -hide_banner -loglevel error -framerate 30 -i "$work/frame_%04d.png" -pix_fmt yuv420p -r 30 \
    -fflags +bitexact -flags:v +bitexact -strict -1 -f yuv4mpegpipe - |
    vpxenc --quiet --codec=vp9 --good --passes=1 --cpu-used=0 --end-usage=q --cq-level=36 --threads=1 \
        --kf-min-dist=240 --kf-max-dist=240 --auto-alt-ref=0 --lag-in-frames=0 --disable-loopfilter=2 \
        --color-space=bt601 --ivf -o "$here/splash.ivf" - 2>/dev/null
echo "make-video: splash.ivf $(ffprobe -v error -show_entries format=duration -of csv=p=0 "$here/splash.ivf") s," \
    "$(wc -c <"$here/splash.ivf") bytes (vpxenc, VP9)"

# Web: H.264 when this ffmpeg has libx264, MPEG-4 part 2 otherwise; the index in front so playback starts at
# once. Four reference frames and B-frames give the same picture quality at about half the bytes of one
# reference frame; the browser's decoder holds the frames. CRF 34 (SSIM against the frames 0.987) is 57 % of
# the bytes of CRF 28 (0.993) with no difference a phone shows: the shapes behind the cards are soft and
# moving, the cards and the logo keep their edges.
if grep -q ' libx264 ' <<<"$(ffmpeg -hide_banner -encoders 2>/dev/null)"; then
    encode "$here/web/splash.mp4" -c:v libx264 -preset veryslow -tune animation -crf 34 -profile:v main \
        -x264-params threads=1:ref=4 -movflags +faststart
else
    encode "$here/web/splash.mp4" -c:v mpeg4 -q:v 6 -movflags +faststart
fi
