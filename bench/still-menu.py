#!/usr/bin/env python3
# The windowed game's CPU on a still start menu for 60 s while the machine is loaded, run after run.
#   bench/still-menu.py [BINARY]    default build/default/app/memory-game; RUNS=5 runs, SECONDS=60 watched
# Each run starts the game under an Xvfb of our own with SDL's dummy sound and a fresh data folder, waits out
# the splash (12 s), then reads the process's and each thread's CPU time from /proc every 10 s for SECONDS.
# A load generator of its own (LOAD=N busy processes, default one per processor, niced like the game is not)
# runs from before the game starts until the run ends, so the frame loop meets a machine that is late to
# schedule it. A still menu draws nothing and sleeps until input: every 10 s slice should cost about 0 % of a
# core; a slice above 5 % is flagged, with the threads that spent it.
import multiprocessing
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
binary = sys.argv[1] if len(sys.argv) > 1 else os.path.join(root, "build/default/app/memory-game")
runs = int(os.environ.get("RUNS", "5"))
watched = int(os.environ.get("SECONDS", "60"))
load = int(os.environ.get("LOAD", str(os.cpu_count() or 4)))
if not os.access(binary, os.X_OK):
    sys.exit(f"still-menu.py: no executable at {binary} (build first)")
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import xvfb  # noqa: E402

hz = os.sysconf("SC_CLK_TCK")
slice_seconds = 10
flag_percent = 5.0


def spin():
    os.nice(5)
    while True:
        pass


def ticks(path):
    with open(path) as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return int(fields[11]) + int(fields[12])  # user and system


def threads(pid):
    found = {}
    for tid in os.listdir(f"/proc/{pid}/task"):
        try:
            with open(f"/proc/{pid}/task/{tid}/comm") as f:
                name = f.read().strip()
            found[tid] = (name, ticks(f"/proc/{pid}/task/{tid}/stat"))
        except OSError:
            pass  # a thread that ended meanwhile
    return found


def measure(env, work):
    data = os.path.join(work, "data")
    shutil.rmtree(data, ignore_errors=True)
    game = subprocess.Popen([binary, "--data-dir", data], env=env, stdout=subprocess.DEVNULL,
                            stderr=subprocess.DEVNULL)
    slices = []
    try:
        time.sleep(12)
        before, before_threads = ticks(f"/proc/{game.pid}/stat"), threads(game.pid)
        for _ in range(watched // slice_seconds):
            time.sleep(slice_seconds)
            after, after_threads = ticks(f"/proc/{game.pid}/stat"), threads(game.pid)
            percent = 100 * (after - before) / (slice_seconds * hz)
            busiest = sorted(((t - before_threads.get(tid, (name, 0))[1], name)
                              for tid, (name, t) in after_threads.items()), reverse=True)
            slices.append((percent, busiest))
            before, before_threads = after, after_threads
    finally:
        game.kill()
        game.wait()
    return slices


work = tempfile.mkdtemp()
env = dict(os.environ, SDL_AUDIODRIVER=os.environ.get("SDL_AUDIODRIVER", "dummy"))
try:
    with xvfb.display() as name:
        env["DISPLAY"] = name
        every = []
        for run in range(runs):
            spinners = [multiprocessing.Process(target=spin, daemon=True) for _ in range(load)]
            for p in spinners:
                p.start()
            try:
                slices = measure(env, work)
            finally:
                for p in spinners:
                    p.kill()
                    p.join()
            every.extend(s[0] for s in slices)
            line = " ".join(f"{s[0]:.1f}" for s in slices)
            print(f"run {run + 1}: % of a core per {slice_seconds} s: {line}; load average "
                  f"{open('/proc/loadavg').read().split()[0]}")
            for percent, busiest in slices:
                if percent > flag_percent:
                    spent = ", ".join(f"{n} {100 * t / (slice_seconds * hz):.0f} %" for t, n in busiest[:3] if t)
                    print(f"  spinning: {percent:.1f} % ({spent})")
        print(f"still menu under load ({load} busy processes): median {statistics.median(every):.2f} %, "
              f"worst {max(every):.2f} % of a core over {len(every)} slices of {slice_seconds} s")
        if max(every) > flag_percent:
            sys.exit(1)
finally:
    shutil.rmtree(work, ignore_errors=True)
