#!/usr/bin/env python3
# Takes screenshots of the mode screens (menu with the mode choice, setup, the game of each mode with cards
# face up, its pause and the leave question, 36 cards of sums, the set played by ear, the end panel) in English and Portuguese: a
# headless run finds the deal for the seed, then windowed runs under $DISPLAY play it, tapping cards with
# tap-card as recordings do.
# Usage: tools/mode-screenshots.py OUT_DIR   (build first; run under Xvfb: Xvfb :99 & DISPLAY=:99 ...)
import json, subprocess, sys, os, shutil
exe = 'build/default/app/memory-game'
out = sys.argv[1]
os.makedirs(out, exist_ok=True)
def run(args, script):
    path = out + '/script.txt'
    open(path, 'w').write(script)
    data = out + '/data'
    shutil.rmtree(data, ignore_errors=True)
    r = subprocess.run([exe, '--data-dir', data, '--seed', '5', '--script', path] + args, capture_output=True, text=True, timeout=300)
    if r.returncode: print(r.stderr); sys.exit(1)
def setup(lang, presses, sets=0, strength=0):
    s = 'wait 8\n' + ('tap Canvas/Menu/Language\nwait 0.3\n' if lang == 'pt' else '')
    s += 'tap Canvas/Menu/Mode\n' * presses + 'tap Canvas/Menu/Play\nwait 0.5\n'
    return s + 'tap Canvas/Modes/Setup/Set\n' * sets + 'tap Canvas/Modes/Setup/Strength\n' * strength
def deal(script):
    run(['--headless'], script + 'tap Canvas/Modes/Setup/Start\nwait 1\ndump %s/deal.json\n' % out)
    d = json.load(open(out + '/deal.json'))
    game = next(o for o in d['objects'] if o['path'] == 'Canvas/Modes/Game')['components']['ModeBoard']['game']
    cards = ['tap-card %d' % i for i in range(len(game['pairs']))]
    pairs = {}
    for i, p in enumerate(game['pairs']): pairs.setdefault(p, []).append(i)
    return cards, list(pairs.values())
for lang in ('en', 'pt'):
    # Free play with numbers: the menu, the setup, a sum and a number face up, the end panel.
    pre = setup(lang, 1)
    cards, pairs = deal(pre)
    s = pre.replace('tap Canvas/Menu/Play', 'screenshot %s/%s-mode-menu.png\ntap Canvas/Menu/Play' % (out, lang))
    s += 'screenshot %s/%s-mode-setup-free.png\ntap Canvas/Modes/Setup/Start\nwait 1\n' % (out, lang)
    s += '%s\n%s\nwait 0.5\nscreenshot %s/%s-mode-free.png\nwait 1\n' % (cards[pairs[0][0]], cards[pairs[1][0]], out, lang)
    for a, b in pairs: s += '%s\n%s\nwait 1.2\n' % (cards[a], cards[b])
    s += 'wait 1.5\nscreenshot %s/%s-mode-free-end.png\n' % (out, lang)
    run([], s)
    # Two players with pictures and words: the first player finds a pair and misses; player 2's turn.
    pre = setup(lang, 2, sets=2)
    cards, pairs = deal(pre)
    s = pre + 'tap Canvas/Modes/Setup/Start\nwait 1\n'
    s += '%s\n%s\nwait 1.2\n' % (cards[pairs[0][0]], cards[pairs[0][1]])
    s += '%s\n%s\nwait 0.5\nscreenshot %s/%s-mode-two-players.png\nwait 1\n' % (cards[pairs[1][0]], cards[pairs[2][0]], out, lang)
    s += 'screenshot %s/%s-mode-two-players-turn2.png\n' % (out, lang)
    for a, b in pairs[1:]: s += '%s\n%s\nwait 1.2\n' % (cards[a], cards[b])
    s += 'wait 1.5\nscreenshot %s/%s-mode-two-players-end.png\n' % (out, lang)
    run([], s)
    # Against the computer (shapes, hard): its setup, then its turn between its two cards.
    pre = setup(lang, 3, sets=1, strength=1)
    cards, pairs = deal(pre)
    s = pre + 'screenshot %s/%s-mode-setup-computer.png\ntap Canvas/Modes/Setup/Start\nwait 1\n' % (out, lang)
    s += '%s\n%s\nwait 1.6\nscreenshot %s/%s-mode-computer.png\n' % (cards[pairs[0][0]], cards[pairs[1][0]], out, lang)
    run([], s)
    # Free play with 36 sums and numbers: two faces up, then the pause and the question its Menu asks.
    pre = setup(lang, 1) + 'tap Canvas/Modes/Setup/More\n' * 12
    cards, pairs = deal(pre)
    s = pre + 'tap Canvas/Modes/Setup/Start\nwait 1\n%s\n%s\nwait 0.5\n' % (cards[pairs[0][0]], cards[pairs[1][1]])
    s += 'screenshot %s/%s-mode-free-36.png\nwait 1\nkey Escape\nwait 1\n' % (out, lang)
    s += 'screenshot %s/%s-mode-pause.png\ntap Canvas/Modes/Pause/Content/Menu\nwait 0.2\n' % (out, lang)
    s += 'screenshot %s/%s-mode-leave-question.png\n' % (out, lang)
    run([], s)
    # Free play with the set played by ear: its setup with its icon, two instruments face up.
    pre = setup(lang, 1, sets=7)
    cards, pairs = deal(pre)
    s = pre + 'screenshot %s/%s-mode-setup-sounds.png\ntap Canvas/Modes/Setup/Start\nwait 1\n' % (out, lang)
    s += '%s\n%s\nwait 0.5\nscreenshot %s/%s-mode-sounds.png\n' % (cards[pairs[0][0]], cards[pairs[1][0]], out, lang)
    run([], s)
print('ok')
