#!/usr/bin/env python3
# Plays every level definition here many times with a player who never forgets a card, to check the budgets.
#
# The board follows the game: faces dealt in pairs from the front of the face list, a limited board refilled
# once enough found cards wait, cards that find no face left out of play. The player takes a known pair if
# there is one; else turns an unseen card and then its known partner, or else a second unseen card.
# A second player remembers only the last 6 cards turned. Usage: assets/levels/budgets.py [games, default 4000]
import glob
import json
import math
import os
import random
import sys

HERE = os.path.dirname(os.path.abspath(__file__))


def counts(d):
    faces = len(d.get("_cardSprites", []))
    if d.get("_cardMode", "USE_CARDS_ONCE") in ("REUSE_CARDS", 1):
        in_game = d.get("_amountOfCards", 10)
        in_game -= in_game % 2
    else:
        in_game = 2 * faces
    if d.get("_boardMode", "ALL_CARDS_ON_BOARD") in ("LIMIT_CARDS_ON_BOARD", 1):
        limit = max(4, d.get("_cardsOnBoardLimit", 4))
        limit -= limit % 2
    else:
        limit = in_game
    return faces, in_game, min(in_game, limit)


def play(d, rng, memory=None):
    faces, in_game, on_board = counts(d)
    pending = []
    for i in range(in_game // 2):
        pending += [i % faces, i % faces]
    threshold = d.get("_refillAtFoundPercentage", 100) * on_board // 100
    face = [None] * on_board      # face of each card in play, None when out of play
    seen = [False] * on_board
    waiting = list(range(on_board))

    def deal():
        nonlocal pending
        k = len(waiting)
        dealt, pending = pending[:k], pending[k:]
        rng.shuffle(dealt)
        for card, f in zip(waiting, dealt):
            face[card], seen[card] = f, False
        waiting.clear()

    recent = []  # cards turned, oldest first; a player with limited memory knows only the last `memory`

    def turn(card):
        seen[card] = True
        if card in recent:
            recent.remove(card)
        recent.append(card)
        if memory is not None and len(recent) > memory:
            seen[recent.pop(0)] = False

    deal()
    moves = 0
    while True:
        active = [c for c in range(on_board) if face[c] is not None]
        known = {}
        pair = None
        for c in active:
            if seen[c]:
                if face[c] in known:
                    pair = (known[face[c]], c)
                    break
                known[face[c]] = c
        if pair is None:
            unseen = [c for c in active if not seen[c]]
            a = rng.choice(unseen)
            partner = known.get(face[a])
            turn(a)
            if partner is not None and seen[partner]:
                pair = (partner, a)
            else:
                b = rng.choice([c for c in unseen if c != a])
                turn(b)
                pair = (a, b)
        moves += 1
        a, b = pair
        if face[a] == face[b]:
            face[a] = face[b] = None
            for c in (a, b):
                seen[c] = False
                if c in recent:
                    recent.remove(c)
            waiting += [a, b]
            if not pending and all(f is None for f in face):
                return moves
            if len(waiting) >= threshold:
                deal()


def main():
    games = int(sys.argv[1]) if len(sys.argv) > 1 else 4000
    rng = random.Random(1)
    print("| file | pairs | on board | budget | perfect memory: mean, 95th percentile | "
          "last 6 cards remembered: mean, 95th percentile, games won |")
    print("|---|---|---|---|---|---|")
    for path in sorted(glob.glob(os.path.join(HERE, "*.json"))):
        d = json.load(open(path))
        budget = d.get("_numberOfMoves", 0)
        perfect = sorted(play(d, rng) for _ in range(games))
        forgetful = sorted(play(d, rng, memory=6) for _ in range(games))
        p95 = lambda r: r[math.ceil(0.95 * games) - 1]
        won = sum(1 for m in forgetful if m <= budget) / games
        _, in_game, on_board = counts(d)
        print(f"| {os.path.basename(path)} | {in_game // 2} | {on_board} | {budget} | "
              f"{sum(perfect) / games:.1f}, {p95(perfect)} | "
              f"{sum(forgetful) / games:.1f}, {p95(forgetful)}, {100 * won:.0f} % |")


if __name__ == "__main__":
    main()
