#!/usr/bin/env python3
# The windowed game's CPU while its splash plays (1 s to 7.5 s after exec), one or more builds in turn.
#   bench/splash-cpu.py [BINARY ...]    default build/default/app/memory-game; RUNS=7 runs of each
# Each run starts the game under an Xvfb of our own with SDL's dummy sound and reads its user and system time
# and minor page faults from /proc at 1 s and at 7.5 s. Several builds are run alternately (A B A B ...), so
# that a change in the machine's load falls on each alike; the medians are printed with the load average.
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
binaries = sys.argv[1:] or [os.path.join(root, "build/default/app/memory-game")]
runs = int(os.environ.get("RUNS", "7"))
for binary in binaries:
    if not os.access(binary, os.X_OK):
        sys.exit(f"splash-cpu.py: no executable at {binary} (build first)")
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import xvfb  # noqa: E402

work = tempfile.mkdtemp()
env = dict(os.environ, SDL_AUDIODRIVER=os.environ.get("SDL_AUDIODRIVER", "dummy"))
hz = os.sysconf("SC_CLK_TCK")


def sample(pid):
    with open(f"/proc/{pid}/stat") as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return int(fields[7]), int(fields[11]), int(fields[12])  # minor faults, user and system ticks


def measure(binary):
    data = os.path.join(work, "data")
    shutil.rmtree(data, ignore_errors=True)
    start = time.perf_counter()
    game = subprocess.Popen([binary, "--data-dir", data], env=env, stdout=subprocess.DEVNULL,
                            stderr=subprocess.DEVNULL)
    try:
        time.sleep(max(0, 1 - (time.perf_counter() - start)))
        faults0, user0, system0 = sample(game.pid)
        time.sleep(max(0, 7.5 - (time.perf_counter() - start)))
        faults1, user1, system1 = sample(game.pid)
    finally:
        game.kill()
        game.wait()
    seconds = 6.5 * hz / 100  # ticks in 6.5 s, as a percentage of one core
    return (user1 - user0 + system1 - system0) / seconds, (user1 - user0) / seconds, (system1 - system0) / seconds, \
        faults1 - faults0


try:
    with xvfb.display() as name:
        env["DISPLAY"] = name
        figures = {binary: [] for binary in binaries}
        for _ in range(runs):
            for binary in binaries:
                figures[binary].append(measure(binary))
                time.sleep(0.3)
        print(f"CPU from 1 s to 7.5 s after exec, % of a core (median of {runs} runs, builds alternating); "
              f"load average {' '.join(open('/proc/loadavg').read().split()[:3])}")
        for binary, values in figures.items():
            total, user, system, faults = (statistics.median(column) for column in zip(*values))
            every = " ".join(f"{v[0]:.1f}" for v in values)
            print(f"{binary}: {total:.1f} (user {user:.1f}, system {system:.1f}; {faults:.0f} minor faults)  [{every}]")
finally:
    shutil.rmtree(work, ignore_errors=True)
