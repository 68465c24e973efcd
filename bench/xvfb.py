"""An X server of the benches' own: Xvfb on a free display, 1280 x 1024 at 24 bits with a black root (the
screen that bench/xscreen.py reads), for as long as the `with` lasts.
    with xvfb.display() as name: ...    name is ":N", for DISPLAY"""
import contextlib
import os
import shutil
import subprocess
import sys


@contextlib.contextmanager
def display():
    if not shutil.which("Xvfb"):
        sys.exit(f"{os.path.basename(sys.argv[0])}: Xvfb is not installed (scripts/setup installs it)")
    read, write = os.pipe()
    server = subprocess.Popen(["Xvfb", "-displayfd", str(write), "-screen", "0", "1280x1024x24", "-br", "-nolisten",
                               "tcp"], pass_fds=[write], stderr=subprocess.DEVNULL)
    os.close(write)
    try:
        with os.fdopen(read) as number:
            yield ":" + number.readline().strip()
    finally:
        server.kill()
        server.wait()
