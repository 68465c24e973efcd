#!/usr/bin/env python3
"""Whole-process figures of memory-game-headless: a won level 1 a process (from a fresh data folder, seed 1, the
pairs tapped from a dealt board's faces) and a bare start and quit, medians of RUNS runs, with peak RSS and the
load average beside them.
  bench/headless.py [HEADLESS]     default build/default/app/memory-game-headless; RUNS=5 by default"""
import json, os, shutil, statistics, sys, tempfile, time

headless = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else "build/default/app/memory-game-headless")
runs = max(int(os.environ.get("RUNS", "5")), 5)
if not os.access(headless, os.X_OK):
    sys.exit(f"headless.py: no executable at {headless} (build first)")
work = tempfile.mkdtemp()
data = os.path.join(work, "data")
script_path = os.path.join(work, "s.txt")
peak_file = os.path.join(work, "peak.txt")
game = [headless, "--seed", "1", "--data-dir", data, "--script", script_path]
os.chdir(work)  # the scripts dump and write relative to the game's folder


def spawn(argv, script_text):
    """Milliseconds from spawn to exit of one run from a fresh data folder, spawned directly and reaped with
    wait4. The old folder's removal and the script are flushed to disk before the clock starts: a flush by the
    game carries whatever else is waiting to be written, so the bench's own writes would count as the game's."""
    shutil.rmtree(data, ignore_errors=True)
    with open(script_path, "w") as f:
        f.write(script_text)
    os.sync()
    with open(os.devnull, "w") as null:
        start = time.perf_counter()
        pid = os.posix_spawn(argv[0], argv, os.environ, file_actions=[
            (os.POSIX_SPAWN_DUP2, null.fileno(), 1), (os.POSIX_SPAWN_DUP2, null.fileno(), 2)])
        _, status, _ = os.wait4(pid, 0)
        elapsed = (time.perf_counter() - start) * 1000
    if os.waitstatus_to_exitcode(status) != 0:
        sys.exit(f"headless.py: {' '.join(argv)} exited with status {os.waitstatus_to_exitcode(status)}")
    return elapsed


def run(script_text):
    """Milliseconds from spawn to exit and peak RSS in MiB of a run. The time is the game's own process, with
    no timing program's exec or Python's fork in it; the peak comes from a second run under /usr/bin/time, since
    a child spawned straight from Python counts Python's pages in its peak until it execs."""
    elapsed = spawn(game, script_text)
    spawn(["/usr/bin/time", "-o", peak_file, "-f", "%M"] + game, script_text)
    with open(peak_file) as f:
        return elapsed, int(f.read().split()[-1]) / 1024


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
