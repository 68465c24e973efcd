#!/usr/bin/env python3
# The first non-blank frame from exec of one or more builds of the game, run in turns under an Xvfb of its own
# with the screen check of bench/peers.sh, so that a change to the start-up is measured against the build before
# it on the same machine state (this VM's figures swing with its load). Prints each build's median, its range and
# every run, and the load average before and after.
#   bench/firstframe.py [--runs N] BINARY...    (copy the build to compare against aside first; N defaults to 9)
import argparse
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

parser = argparse.ArgumentParser(description="first non-blank frame from exec, builds in turns")
parser.add_argument("--runs", type=int, default=9)
parser.add_argument("binaries", nargs="+")
args = parser.parse_args()
binaries = [os.path.abspath(b) for b in args.binaries]
for b in binaries:
    if not os.access(b, os.X_OK):
        sys.exit(f"firstframe.py: no executable at {b}")
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import xvfb  # noqa: E402

work = tempfile.mkdtemp()
try:
    with xvfb.display() as name:
        os.environ["DISPLAY"] = name
        os.environ.setdefault("SDL_AUDIODRIVER", "dummy")
        os.makedirs(os.path.join(work, "runtime"), mode=0o700)
        os.environ["XDG_RUNTIME_DIR"] = os.path.join(work, "runtime")
        from xscreen import colours  # noqa: E402 (it opens the display as it loads)

        def first_frame(binary):
            data = os.path.join(work, "data")
            shutil.rmtree(data, ignore_errors=True)  # a first start, as a player's
            start = time.perf_counter()
            proc = subprocess.Popen([binary, "--data-dir", data], stdout=subprocess.DEVNULL,
                                    stderr=subprocess.DEVNULL)
            first = None
            while first is None and time.perf_counter() - start < 5:
                if colours() > 2:
                    first = (time.perf_counter() - start) * 1000
                else:
                    time.sleep(0.001)
            proc.kill()
            proc.wait()
            time.sleep(0.3)  # the screen goes blank again
            return first

        load = os.getloadavg()[0]
        results = {b: [] for b in binaries}
        for run in range(args.runs):
            for b in binaries if run % 2 == 0 else reversed(binaries):
                results[b].append(first_frame(b))
        for b in binaries:
            times = [t for t in results[b] if t is not None]
            missed = len(results[b]) - len(times)
            if not times:
                print(f"{b}: no frame within 5 s")
                continue
            print(f"{b}: median {statistics.median(times):.1f} ms ({min(times):.1f} to {max(times):.1f})"
                  + (f", {missed} runs without a frame" if missed else "") + ": "
                  + " ".join(f"{t:.0f}" for t in times))
        print(f"load average {load:.2f} before, {os.getloadavg()[0]:.2f} after")
finally:
    shutil.rmtree(work, ignore_errors=True)
