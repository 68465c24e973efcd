#!/usr/bin/env bash
# cmake --install into a prefix, the prefix moved elsewhere, and the installed headless game started from
# another folder: it finds its assets beside itself and deals level 1. Usage: installed-game.sh BUILD_DIR
set -euo pipefail
build="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cmake --install "$build" --prefix "$work/first" >/dev/null
mv "$work/first" "$work/moved"
prefix="$work/moved"
for f in bin/memory-game bin/memory-game-headless share/applications/memory-game.desktop \
         share/icons/hicolor/48x48/apps/memory-game.png share/icons/hicolor/512x512/apps/memory-game.png \
         share/icons/hicolor/scalable/apps/memory-game.svg share/memory-game/assets/scenes/build.json \
         share/memory-game/assets/video/splash.ivf; do
  [ -s "$prefix/$f" ] || { echo "installed-game: $f not installed" >&2; exit 1; }
done
if find "$prefix/share/memory-game/assets" -name '*.mp4' | grep -q .; then
  echo "installed-game: the browser's clips were installed" >&2; exit 1
fi
grep -qx "Exec=memory-game" "$prefix/share/applications/memory-game.desktop"
grep -qx "Icon=memory-game" "$prefix/share/applications/memory-game.desktop"
if find "$prefix/share/memory-game/assets" -name '*.svg' -o -name '*.sh' -o -name '*.py' | grep -q .; then
  echo "installed-game: the assets' sources were installed" >&2; exit 1
fi
# The installed copy of level 1, and only it, gives 9 moves: the dump shows which assets the game read.
sed -i 's/"_numberOfMoves": [0-9]*/"_numberOfMoves": 9/' "$prefix/share/memory-game/assets/levels/level_01.json"
printf 'wait 8\ntap Canvas/Menu/Play\nwait 1.5\ndump %s/deal.json\n' "$work" >"$work/script.txt"
(cd / && "$prefix/bin/memory-game-headless" --data-dir "$work/data" --script "$work/script.txt" >/dev/null 2>"$work/log")
grep -q '"MemoryGameCard"' "$work/deal.json" || { echo "installed-game: no cards dealt" >&2; cat "$work/log" >&2; exit 1; }
grep -q '"_numberOfMoves": 9' "$work/deal.json" || { echo "installed-game: the assets read were not the installed ones" >&2; exit 1; }
echo "installed-game: installed, moved and started from its own assets"
