#!/usr/bin/env python3
# Screenshots of the daily game of 2027-01-05 (the menu, the game, its victory, shared, the day's result shown
# again, a lost day) in English and Portuguese on a 9:16 and a wide window, named SHAPE-LANG-SCREEN.png.
# Usage: tools/daily-screenshots.py OUT_DIR   (build first; run under Xvfb, or SDL_VIDEODRIVER=dummy)
import json, subprocess, os, shutil, sys
exe = 'build/default/app/memory-game'
out = sys.argv[1]
os.makedirs(out, exist_ok=True)
def run(args, script, data):
    path = out + '/script.txt'
    open(path, 'w').write(script)
    r = subprocess.run([exe, '--data-dir', data, '--seed', '5', '--date', '2027-01-05', '--script', path] + args, capture_output=True, text=True, timeout=300)
    if r.returncode: print(r.stderr); sys.exit(1)
pre = {'en': 'wait 8\n', 'pt': 'wait 8\ntap Canvas/Menu/Language\nwait 0.3\n'}
# The deal, headless.
d = out + '/deal'; shutil.rmtree(d, ignore_errors=True)
run(['--headless'], pre['en'] + 'tap Canvas/Menu/Daily\nwait 1\ndump %s/deal.json\n' % out, d)
dump = json.load(open(out + '/deal.json'))
game = next(o for o in dump['objects'] if o['path'] == 'Canvas/Modes/Game')['components']['ModeBoard']['game']
pairs = {}
for i, p in enumerate(game['pairs']): pairs.setdefault(p, []).append(i)
pairs = list(pairs.values())
for shape, win in (('tall', []), ('wide', ['--window', '960x540'])):
    for lang in ('en', 'pt'):
        data = out + '/data'; shutil.rmtree(data, ignore_errors=True)
        s = pre[lang] + 'screenshot %s/%s-%s-menu.png\ntap Canvas/Menu/Daily\nwait 1\n' % (out, shape, lang)
        s += 'tap-card %d\ntap-card %d\nwait 1.2\n' % (pairs[0][0], pairs[1][0])
        s += 'tap-card %d\ntap-card %d\nwait 0.5\nscreenshot %s/%s-%s-game.png\nwait 1\n' % (pairs[2][0], pairs[3][0], out, shape, lang)
        for a, b in pairs: s += 'tap-card %d\ntap-card %d\nwait 1.2\n' % (a, b)
        s += 'wait 1.5\nscreenshot %s/%s-%s-victory.png\ntap Canvas/Modes/End/Content/Share\nwait 0.3\nscreenshot %s/%s-%s-shared.png\n' % (out, shape, lang, out, shape, lang)
        s += 'tap Canvas/Modes/End/Content/Menu\nwait 0.5\ntap Canvas/Menu/Daily\nwait 0.5\nscreenshot %s/%s-%s-played.png\n' % (out, shape, lang)
        run(win, s, data)
        # A lost day: the same miss until the moves run out.
        data = out + '/data'; shutil.rmtree(data, ignore_errors=True)
        s = pre[lang] + 'tap Canvas/Menu/Daily\nwait 1\n' + ('tap-card %d\ntap-card %d\nwait 1.2\n' % (pairs[0][0], pairs[1][0])) * game['budget']
        s += 'wait 1.5\nscreenshot %s/%s-%s-defeat.png\n' % (out, shape, lang)
        run(win, s, data)
print('ok')
