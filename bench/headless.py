#!/usr/bin/env python3
"""Whole-process figures of memory-game-headless: a won level 1 a process (from a fresh data folder, seed 1, the
pairs tapped from a dealt board's faces) and a bare start and quit, medians of RUNS runs, with peak RSS and the
load average beside them.
  bench/headless.py [HEADLESS]     default build/default/app/memory-game-headless; RUNS=5 by default"""
import json, os, shutil, statistics, subprocess, sys, tempfile, time

headless = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else "build/default/app/memory-game-headless")
runs = max(int(os.environ.get("RUNS", "5")), 5)
if not os.access(headless, os.X_OK):
    sys.exit(f"headless.py: no executable at {headless} (build first)")
work = tempfile.mkdtemp()
data = os.path.join(work, "data")


def run(script_text):
    """Milliseconds from launch to exit and peak RSS in MiB of one run from a fresh data folder."""
    shutil.rmtree(data, ignore_errors=True)
    with open(os.path.join(work, "s.txt"), "w") as f:
        f.write(script_text)
    start = time.perf_counter()
    out = subprocess.run(["/usr/bin/time", "-f", "%M", headless, "--seed", "1", "--data-dir", data, "--script",
                          os.path.join(work, "s.txt")], cwd=work, capture_output=True, text=True)
    return (time.perf_counter() - start) * 1000, int(out.stderr.strip().splitlines()[-1]) / 1024


try:
    head = "wait 8.5\ntap Canvas/Menu/Play\nwait 2\n"
    run(head + "dump deal.json\n")
    with open(os.path.join(work, "deal.json")) as f:
        objects = {o["path"]: o for o in json.load(f)["objects"]}
    cards = objects["Canvas/Gameplay/Board"]["components"]["MemoryGameBoard"]["_cardsOnBoard"]
    faces = [objects[p]["components"]["MemoryGameCard"]["_frontSprite"] for p in cards]
    script, open_faces = head, {}
    for i, face in enumerate(faces):
        if face in open_faces:
            script += f"tap-card {open_faces.pop(face)}\ntap-card {i}\nwait 1\n"
        else:
            open_faces[face] = i
    won = [run(script + "wait 2\nquit\n") for _ in range(runs)]
    bare = [run("quit\n") for _ in range(runs)]
    load = " ".join(f"{v:.1f}" for v in os.getloadavg())
    print(f"headless, a won level 1: {statistics.median(w[0] for w in won):.1f} ms a process, "
          f"{statistics.median(w[1] for w in won):.1f} MiB peak RSS; start and quit: "
          f"{statistics.median(b[0] for b in bare):.1f} ms (medians of {runs}; load average {load})")
finally:
    shutil.rmtree(work, ignore_errors=True)
