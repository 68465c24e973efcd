#!/usr/bin/env bash
# The desktop package unpacked into a scratch root: its files are where Debian looks for them, and the
# installed headless game, started from another folder, plays level 1 from the installed assets.
# Usage: installed-package.sh PACKAGE.deb
set -euo pipefail
deb="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
root="$work/root"
dpkg-deb -x "$deb" "$root"
for f in usr/games/memory-game usr/games/memory-game-headless usr/share/applications/memory-game.desktop \
         usr/share/icons/hicolor/512x512/apps/memory-game.png usr/share/icons/hicolor/scalable/apps/memory-game.svg \
         usr/share/man/man6/memory-game.6.gz usr/share/man/man6/memory-game-headless.6.gz \
         usr/share/doc/memory-game/copyright usr/share/memory-game/assets/scenes/build.json; do
  [ -s "$root/$f" ] || { echo "installed-package: $f not in the package" >&2; exit 1; }
done
ls "$root"/usr/share/metainfo/*.metainfo.xml >/dev/null
dpkg-deb -f "$deb" Depends | grep -Eq "libsdl2-ttf|libharfbuzz" || { echo "installed-package: no dependency on the text library" >&2; exit 1; }
dpkg-deb -f "$deb" Depends | grep -Eq "libsdl2-mixer|libasound2" || { echo "installed-package: no dependency on a sound library" >&2; exit 1; }
"$root/usr/games/memory-game-headless" --version | grep -q "^memory-game "
# The installed copy of level 1 gives 9 moves, so the dump shows that the game read the installed assets;
# cards 0 to 5 tapped in turn are three turns, which spend three of its moves, pairs or not.
sed -i 's/"_numberOfMoves": [0-9]*/"_numberOfMoves": 9/' "$root/usr/share/memory-game/assets/levels/level_01.json"
{
  printf 'wait 8\ntap Canvas/Menu/Play\nwait 1.5\n'
  for card in 0 1 2 3 4 5; do printf 'tap-card %s\nwait 0.6\n' "$card"; done
  printf 'wait 2\ndump %s/after.json\n' "$work"
} >"$work/script.txt"
(cd / && "$root/usr/games/memory-game-headless" --data-dir "$work/data" --seed 1 --script "$work/script.txt" \
  >/dev/null 2>"$work/log") || { cat "$work/log" >&2; exit 1; }
grep -q '"_numberOfMoves": 6' "$work/after.json" ||
  { echo "installed-package: three turns were not played on the installed level" >&2; cat "$work/log" >&2; exit 1; }
echo "installed-package: unpacked, and the installed game played three turns on its own assets"
