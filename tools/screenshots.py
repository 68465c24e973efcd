#!/usr/bin/env python3
# Takes screenshots of every screen of level 1 (menu, gameplay, pause, victory, defeat) in English and
# Portuguese: a headless run finds the deal for the seed, then windowed runs under $DISPLAY play it.
# Usage: tools/screenshots.py OUT_DIR   (build first; run under Xvfb: Xvfb :99 & DISPLAY=:99 ...)
import json, subprocess, sys, os, shutil
exe = 'build/default/app/memory-game'
out = sys.argv[1]
os.makedirs(out, exist_ok=True)
def run(args, script, env=None):
    path = out + '/script.txt'
    open(path, 'w').write(script)
    data = out + '/data'
    shutil.rmtree(data, ignore_errors=True)
    r = subprocess.run([exe, '--data-dir', data, '--seed', '5', '--script', path] + args, capture_output=True, text=True, env=env, timeout=300)
    if r.returncode: print(r.stderr); sys.exit(1)
run(['--headless'], 'wait 8\ntap Canvas/Menu/Play\nwait 1.5\ndump %s/deal.json\n' % out)
d = json.load(open(out + '/deal.json'))
cards = {}
for o in d['objects']:
    c = o['components'].get('MemoryGameCard')
    if c and 'Grid/' in o['path']:
        cards[o['path']] = c['_frontSprite']
order = [p for p in sorted(cards, key=lambda p: int(p.split('[')[-1].rstrip(']')))]
faces = {}
for i, p in enumerate(order): faces.setdefault(cards[p], []).append(i)
pairs = list(faces.values())
env = dict(os.environ)
for lang in ('en', 'pt'):
    pre = 'wait 8\n' + ('tap Canvas/Menu/Language\nwait 0.3\n' if lang == 'pt' else '')
    s = pre + 'screenshot %s/%s-menu.png\ntap Canvas/Menu/Play\nwait 1.5\nscreenshot %s/%s-gameplay.png\n' % (out, lang, out, lang)
    s += 'tap Canvas/Gameplay/Pause\nwait 1.5\nscreenshot %s/%s-pause.png\ntap Canvas/PausePanel/Content/Continue\nwait 1.5\n' % (out, lang)
    for a, b in pairs: s += 'tap-card %d\nwait 0.5\ntap-card %d\nwait 1.2\n' % (a, b)
    s += 'wait 2.5\nscreenshot %s/%s-victory.png\n' % (out, lang)
    run([], s, env)
    s = pre + 'tap Canvas/Menu/Play\nwait 1.5\n'
    a, b = pairs[0][0], pairs[1][0]
    for _ in range(8): s += 'tap-card %d\nwait 0.5\ntap-card %d\nwait 1.4\n' % (a, b)
    s += 'wait 2.5\nscreenshot %s/%s-defeat.png\n' % (out, lang)
    run([], s, env)
print('ok', pairs)
