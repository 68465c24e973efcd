#!/bin/sh
# The game beside two other memory games, measured as black boxes under an Xvfb of their own: first non-blank
# frame from exec, peak memory on the first playable screen, CPU of a still screen over 10 s, shared libraries
# mapped, CPU from 1 s to 7.5 s (while our splash plays). Prints the medians of RUNS runs (default 5) as a table with our figures' ratios to each peer's, then
# the headless figures (a won level 1 a process, an idle 64-card frame) and the size of what ships.
#   bench/peers.sh [BINARY]     default build/default/app/memory-game
# The peers are installed here with apt-get when missing (sudo when not root): gcompris-qt (its memory
# activity, with libqt5svg5) and lmemory. Python 3 drives the runs.
set -eu
cd "$(dirname "$0")/.."
bin=${1:-build/default/app/memory-game}
[ -x "$bin" ] || { echo "peers.sh: no executable at $bin (build first)" >&2; exit 1; }
command -v Xvfb >/dev/null || { echo "peers.sh: Xvfb is not installed (scripts/setup installs it)" >&2; exit 1; }

missing=
for p in gcompris-qt libqt5svg5 lmemory; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
done
if [ -n "$missing" ]; then
    sudo=
    [ "$(id -u)" -eq 0 ] || sudo=sudo
    echo "peers.sh: installing$missing"
    $sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends $missing >/dev/null
fi

work=$(mktemp -d)
xvfb=
cleanup() {
    [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT INT TERM

mkfifo "$work/display"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -br -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb=$!
read -r number <"$work/display"
export DISPLAY=":$number"
export SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"
mkdir -m 700 "$work/runtime"
export XDG_RUNTIME_DIR="$work/runtime"
export PATH="$PATH:/usr/games"  # where Debian puts the peers

RUNS=${RUNS:-5} WORK="$work" GAME="$bin" python3 - <<'PY'
import os, shutil, statistics, subprocess, sys, time

runs = int(os.environ["RUNS"])
work = os.environ["WORK"]
game = os.path.abspath(os.environ["GAME"])
headless = os.path.join(os.path.dirname(game), "memory-game-headless")

# The screen check (bench/xscreen.py): non-blank once it shows more than two colours.
sys.path.insert(0, "bench")
from xscreen import colours

def status(pid, key):
    with open(f"/proc/{pid}/status") as f:
        for line in f:
            if line.startswith(key + ":"):
                return int(line.split()[1])
    return 0

def cpu_ticks(pid):
    with open(f"/proc/{pid}/stat") as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return int(fields[11]) + int(fields[12])

def libraries(pid):
    with open(f"/proc/{pid}/maps") as f:
        return len({line.split()[-1] for line in f if ".so" in line.split()[-1]})

# Each peer: the command, and the seconds after which its first playable screen stands still.
def ours():
    data = os.path.join(work, "data")
    shutil.rmtree(data, ignore_errors=True)
    return [game, "--data-dir", data]

peers = [
    ("ours", ours, 11),
    ("GCompris memory", lambda: ["gcompris-qt", "--launch", "memory", "-w", "-m", "--software-renderer"], 11),
    ("lmemory", lambda: ["lmemory"], 3),
]

def measure(command, settle):
    start = time.perf_counter()
    proc = subprocess.Popen(command, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    first = None
    while first is None and time.perf_counter() - start < settle:
        if colours() > 2:
            first = (time.perf_counter() - start) * 1000
        else:
            time.sleep(0.001)
    # CPU from 1 s to 7.5 s after exec: our splash plays then (a peer's opening screen, if it stands that long).
    opening = None
    if settle > 7.5:
        time.sleep(max(0, 1 - (time.perf_counter() - start)))
        ticks = cpu_ticks(proc.pid)
        time.sleep(max(0, 7.5 - (time.perf_counter() - start)))
        opening = 100 * (cpu_ticks(proc.pid) - ticks) / (6.5 * os.sysconf("SC_CLK_TCK"))
    time.sleep(max(0, settle - (time.perf_counter() - start)))
    peak = status(proc.pid, "VmHWM") / 1024
    libs = libraries(proc.pid)
    before = cpu_ticks(proc.pid)
    time.sleep(10)
    cpu = 100 * (cpu_ticks(proc.pid) - before) / (10 * os.sysconf("SC_CLK_TCK"))
    proc.kill()
    proc.wait()
    time.sleep(0.5)  # the screen goes blank again
    return first, peak, cpu, libs, opening

def median(values):
    values = [v for v in values if v is not None]
    return statistics.median(values) if values else None

table = {}
for name, command, settle in peers:
    results = [measure(command(), settle) for _ in range(runs)]
    table[name] = [median([r[i] for r in results]) for i in range(5)]

figures = ["first non-blank frame (ms from exec)", "peak RSS, first playable screen (MiB)",
           "still screen, CPU over 10 s (% of a core)", "shared libraries mapped",
           "CPU from 1 s to 7.5 s, ours the splash (% of a core)"]
formats = ["{:.0f}", "{:.1f}", "{:.2f}", "{:.0f}", "{:.1f}"]
names = [p[0] for p in peers]
def cell(v, fmt):
    return "-" if v is None else fmt.format(v)
print(f"median of {runs} runs under Xvfb")
print("| figure | " + " | ".join(names) + " | " + " | ".join(f"ours / {n}" for n in names[1:]) + " |")
print("|---" * (1 + 2 * len(names) - 1) + "|")
for i, figure in enumerate(figures):
    row = [cell(table[n][i], formats[i]) for n in names]
    ratios = []
    for n in names[1:]:
        a, b = table["ours"][i], table[n][i]
        ratios.append("-" if a is None or not b else f"{a / b:.2f}")
    print(f"| {figure} | " + " | ".join(row) + " | " + " | ".join(ratios) + " |")

bench = os.path.join(os.path.dirname(os.path.dirname(game)), "bench", "memory_game_bench")
if os.path.exists(bench):
    out = subprocess.run([bench, "--benchmark_filter=BM_HeadlessIdleFrame/64", f"--benchmark_repetitions={max(runs, 2)}",
                          "--benchmark_report_aggregates_only=true"], capture_output=True, text=True).stdout
    for line in out.splitlines():
        if "_median" in line:
            print("headless, an idle 64-card frame: " + " ".join(line.split()[1:3]) + " (median)")

# What ships: the stripped game and the assets it reads (scenes, levels and the pool, card sets, sprites, sounds, the
# desktop's clips; no sources, scripts, the browser's clips or the balance tables). The script runs from the top of the tree.
import glob
stripped = os.path.join(work, "stripped")
subprocess.run(["strip", "-o", stripped, game], check=True)
read = ["scenes/*.json", "levels/*.json", "cardsets/*.json", "sprites/*/*.png", "sounds/*.wav", "video/*.ivf"]
shipped = sum(os.path.getsize(f) for pattern in read for f in glob.glob(os.path.join("assets", pattern))
              if "/src/" not in f)
print(f"binary (stripped) plus shipped assets: {(os.path.getsize(stripped) + shipped) / 1e6:.2f} MB "
      f"({os.path.getsize(stripped) / 1e6:.2f} + {shipped / 1e6:.2f})")
PY
# Headless: a won level 1 a process and its peak memory.
RUNS=${RUNS:-5} python3 bench/headless.py "$(dirname "$bin")/memory-game-headless"
