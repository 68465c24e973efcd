#!/usr/bin/env python3
# Takes screenshots of every screen of the levels game in English and Portuguese on a 9:16 and a 9:20 portrait
# window: splash, menu (with the keyboard's focus ring, and again with stars after a win), gameplay, a
# mismatch shaking, the stand-in ad and its reward rising, pause, the restart question, victory, the records
# after it, defeat, the rating dialog, and "+3 Moves" dimmed without ads. A headless run finds the deal for the seed, then windowed
# runs play it.
# Usage: tools/screenshots.py OUT_DIR   (build first; run under Xvfb: Xvfb :99 & DISPLAY=:99 ...)
import json, os, shutil, subprocess, sys

exe = 'build/default/app/memory-game'
out = sys.argv[1]
os.makedirs(out, exist_ok=True)
SIZES = {'9x16': '540x960', '9x20': '540x1200'}


def run(args, script):
    path = out + '/script.txt'
    open(path, 'w').write(script)
    data = out + '/data'
    shutil.rmtree(data, ignore_errors=True)
    r = subprocess.run([exe, '--data-dir', data, '--seed', '5', '--script', path] + args,
                       capture_output=True, text=True, timeout=300)
    if r.returncode:
        print(r.stderr)
        sys.exit(1)


run(['--headless'], 'wait 8\ntap Canvas/Menu/Play\nwait 1.5\ndump %s/deal.json\n' % out)
deal = json.load(open(out + '/deal.json'))
cards = {}
for o in deal['objects']:
    c = o['components'].get('MemoryGameCard')
    if c and 'Grid/' in o['path']:
        cards[o['path']] = c['_frontSprite']
order = sorted(cards, key=lambda p: int(p.split('[')[-1].rstrip(']')) if '[' in p else 0)
faces = {}
for i, p in enumerate(order):
    faces.setdefault(cards[p], []).append(i)
pairs = list(faces.values())
miss = (pairs[0][0], pairs[1][0])

for size, window in SIZES.items():
    for lang in ('en', 'pt'):
        shot = lambda name: 'screenshot %s/%s-%s-%s.png\n' % (out, size, lang, name)
        lang_tap = 'tap Canvas/Menu/Language\nwait 0.3\n' if lang == 'pt' else ''
        # The whole way through a won level, with the ad, the pause panel and back to the menu.
        s = 'wait 2\n' + shot('splash') + 'wait 6\n' + lang_tap + shot('menu')
        s += 'key Down\nwait 0.3\n' + shot('menu-focus') + 'key Up\n'
        s += 'tap Canvas/Menu/Play\nwait 1.5\n' + shot('gameplay')
        s += 'tap-card %d\nwait 0.3\ntap-card %d\nwait 0.6\n' % miss + shot('mismatch') + 'wait 1\n'
        s += 'tap Canvas/Gameplay/MoreMoves\nwait 1.5\n' + shot('ad') + 'wait 4.5\n'
        s += 'tap StandIns/ad/Panel/close\nwait 0.3\n' + shot('ad-reward') + 'wait 1\n'
        s += 'tap Canvas/Gameplay/Pause\nwait 1.5\n' + shot('pause')
        s += 'tap Canvas/PausePanel/Content/Restart\nwait 0.3\n' + shot('restart-question')
        s += 'tap Canvas/PausePanel/Content/RestartQuestion/No\nwait 0.2\n'
        s += 'tap Canvas/PausePanel/Content/Continue\nwait 1.5\n'
        for a, b in pairs:
            s += 'tap-card %d\nwait 0.6\ntap-card %d\nwait 1.2\n' % (a, b)
        s += 'wait 0.7\n' + shot('victory-counting') + 'wait 2.1\n' + shot('victory')
        s += 'tap Canvas/VictoryPanel/Content/Next\nwait 1.5\ntap Canvas/Gameplay/Pause\nwait 1.5\n'
        s += 'tap Canvas/PausePanel/Content/Menu\nwait 1.5\n' + shot('menu-stars')
        s += 'tap Canvas/Menu/Records\nwait 0.3\n' + shot('records') + 'tap Canvas/Records/Back\nwait 0.3\n'
        s += 'tap Canvas/Menu/Rate\nwait 1.5\n' + shot('rating')
        run(['--window', window], s)
        # A level lost.
        s = 'wait 8\n' + lang_tap + 'tap Canvas/Menu/Play\nwait 1.5\n'
        for _ in range(8):
            s += 'tap-card %d\nwait 0.6\ntap-card %d\nwait 1.4\n' % miss
        s += 'wait 2.5\n' + shot('defeat')
        run(['--window', window], s)
        # No ad to show: "+3 Moves" dimmed.
        s = 'wait 8\n' + lang_tap + 'tap Canvas/Menu/Play\nwait 2\n' + shot('no-ad')
        run(['--window', window, '--ads=no-fill'], s)
print('ok', pairs)
