#!/usr/bin/env bash
# Makes the store screenshots of the web app's manifest (platform/web/screenshots/): three screens of the
# levels game on a 540x960 window, taken by tools/screenshots.py under Xvfb, then cut to a palette of 64
# colours without dithering (whose noise was a third of their bytes; the backdrop's gradient keeps no visible
# bands) and recompressed, since an install dialog downloads them. Run after `cmake --build --preset default`.
set -euo pipefail
cd "$(dirname "$0")/../.."
for tool in xvfb-run pngquant zopflipng; do
  command -v "$tool" >/dev/null || { echo "make-screenshots: $tool not found" >&2; exit 1; }
done
shots="$(mktemp -d)"
trap 'rm -rf "$shots"' EXIT
xvfb-run -a -s "-screen 0 1280x1280x24" python3 tools/screenshots.py "$shots" >/dev/null
out=platform/web/screenshots
mkdir -p "$out"
for screen in menu gameplay victory; do
  pngquant --speed 1 --strip --nofs -f -o "$out/$screen.png" 64 "$shots/9x16-en-$screen.png"
  zopflipng -y "$out/$screen.png" "$out/$screen.png" >/dev/null
done
ls -l "$out"
