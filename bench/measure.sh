#!/bin/sh
# Whole-process figures of the windowed game under its own Xvfb: start-up to the first drawn frame, peak
# memory while playing, the CPU a still screen (the game scene's first screen) costs over 10 s, and how fast
# a headless script runs.
#   bench/measure.sh [BINARY]     default build/default/app/memory-game; RUNS=5 start-ups by default
# Sound goes to SDL's dummy driver unless SDL_AUDIODRIVER names another, so the mixer's thread is counted.
# Under Xvfb the game picks SDL's software renderer (OpenGL would run on Mesa's software rasteriser); to
# measure OpenGL anyway run   SDL_RENDER_DRIVER=opengl bench/measure.sh
set -eu
cd "$(dirname "$0")/.."
bin=${1:-build/default/app/memory-game}
runs=${RUNS:-5}
[ -x "$bin" ] || { echo "measure.sh: no executable at $bin (build first)" >&2; exit 1; }
command -v Xvfb >/dev/null || { echo "measure.sh: Xvfb is not installed" >&2; exit 1; }

work=$(mktemp -d)
xvfb=
game=
cleanup() {
    [ -n "$game" ] && kill "$game" 2>/dev/null || true
    [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT INT TERM

# A display of our own: Xvfb writes the number it picked to the pipe.
mkfifo "$work/display"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb=$!
read -r number <"$work/display"
export DISPLAY=":$number"
export SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"

now_ms() { echo $(( $(date +%s%N) / 1000000 )); }

# 1. Start-up: from launching the process to the back end's "First frame drawn" line.
printf 'wait 0.1\nquit\n' >"$work/first.txt"
echo "start-up to the first drawn frame ($runs runs, ms from exec; in-process figure in brackets):"
i=0
while [ "$i" -lt "$runs" ]; do
    i=$((i + 1))
    rm -rf "$work/data"
    start=$(now_ms)
    "$bin" --data-dir "$work/data" --script "$work/first.txt" 2>&1 | while IFS= read -r line; do
        case $line in
            *"First frame drawn"*) echo "$(( $(now_ms) - start )) ($(echo "$line" | sed 's/.*drawn \([0-9]*\) ms.*renderer \([^)]*\)).*/\1 ms, \2/'))" ;;
        esac
    done
done | tee "$work/firsts.txt"
echo "median: $(sort -n "$work/firsts.txt" | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }') ms; load average $(cut -d' ' -f1-3 /proc/loadavg)"

# 2. Peak memory: splash, game scene, a board dealt and two cards turned.
cat >"$work/play.txt" <<'SCRIPT'
wait 9
tap Canvas/Menu/Play
wait 2
tap-card 0
tap-card 1
wait 2
quit
SCRIPT
rm -rf "$work/data"
/usr/bin/time -v "$bin" --data-dir "$work/data" --script "$work/play.txt" 2>"$work/time.txt" >/dev/null
echo "peak memory while playing: $(sed -n 's/.*Maximum resident set size (kbytes): //p' "$work/time.txt") KiB"

# 3. A still screen: the game scene's first screen, 10 s of CPU time once the splash and fade are over.
rm -rf "$work/data"
"$bin" --data-dir "$work/data" 2>"$work/idle.log" >/dev/null &
game=$!
sleep 12
ticks() { awk '{ print $14 + $15 }' "/proc/$game/stat"; }
before=$(ticks)
sleep 10
after=$(ticks)
hz=$(getconf CLK_TCK)
echo "still screen: $((after - before)) ticks of CPU in 10 s = $(awk -v t=$((after - before)) -v hz="$hz" 'BEGIN { printf "%.2f", 100 * t / (10 * hz) }') % of one core"
kill "$game"
wait "$game" 2>/dev/null || true
game=

# 4. Headless speed: a script of 60 simulated seconds (splash, menu, a game left standing) in wall time, then a
# won level 1 a process and a bare start and quit (medians).
printf 'wait 8.5\ntap Canvas/Menu/Play\nwait 51.5\nquit\n' >"$work/sixty.txt"
rm -rf "$work/data"
start=$(now_ms)
"$(dirname "$bin")/memory-game-headless" --data-dir "$work/data" --script "$work/sixty.txt" >/dev/null 2>&1
echo "headless: 60 simulated seconds in $(( $(now_ms) - start )) ms of wall time"
RUNS=$runs python3 bench/headless.py "$(dirname "$bin")/memory-game-headless"
