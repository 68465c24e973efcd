#!/usr/bin/env bash
# Builds the web figures' baseline page into OUT_DIR with the emscripten, SDL2 and link flags the game's web
# build uses (scripts/build-web builds the libraries first). Usage: bench/web-baseline/build.sh OUT_DIR
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
out="$1"
export NODE_PATH=/usr/share/nodejs
deps="$("$here/../../platform/web/build-deps.sh" "${MEMORY_GAME_WEB_CACHE:-$HOME/.cache/memory-game-web}")"
mkdir -p "$out"
emcc -Oz -flto "$here/baseline.c" -I"$deps/include/SDL2" "$deps/lib/libSDL2.a" -o "$out/baseline.js" \
  -sENVIRONMENT=web -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2 -sGL_SUPPORT_AUTOMATIC_ENABLE_EXTENSIONS=0 -sEXIT_RUNTIME=0
cp "$here/index.html" "$out/"
