#!/usr/bin/python3
# Plots the CSV of memory-game-balance: the win rate over the level set, one line per player kind, with the
# target band of the average player, with Debian's matplotlib (python3-matplotlib).
# Usage: tools/balance/plot.py BALANCE.csv OUT (writes OUT.png and OUT.svg)
import csv
import sys

import matplotlib

matplotlib.use("Agg")
import matplotlib.pyplot as plt  # noqa: E402


def main():
    if len(sys.argv) != 3:
        sys.exit("usage: plot.py BALANCE.csv OUT")
    rows = list(csv.DictReader(open(sys.argv[1], newline="")))
    levels = list(dict.fromkeys(r["level"] for r in rows))
    players = list(dict.fromkeys(r["player"] for r in rows))
    first = {lv: next(r for r in rows if r["level"] == lv) for lv in levels}
    x = range(len(levels))

    fig, ax = plt.subplots(figsize=(11, 6.5))
    low = [100 * float(first[lv]["target_low"]) for lv in levels]
    high = [100 * float(first[lv]["target_high"]) for lv in levels]
    ax.fill_between(x, low, high, color="0.85", step="mid", label="target band (average player)")
    for player in players:
        rate = [100 * float(next(r for r in rows if r["level"] == lv and r["player"] == player)["win_rate"])
                for lv in levels]
        memory, _, forget = player.partition(":")
        name = "perfect memory" if player == "perfect" else "remembers the last %s cards" % memory
        if forget and float(forget) > 0:
            name += ", forgets each at %g %% a turn" % (100 * float(forget))
        ax.plot(x, rate, marker="o", markersize=3, label=name)
    pool = next((i for i, lv in enumerate(levels) if not lv.startswith("level_")), None)
    if pool is not None:
        ax.axvline(pool - 0.5, color="0.5", linestyle=":")
        ax.text(pool - 0.3, 3, "pool (level 19 on)", color="0.3")
    ax.set_xticks(list(x))
    ax.set_xticklabels([lv.replace("level_", "").replace("pool_", "p") for lv in levels])
    ax.set_xlabel("level definition")
    ax.set_ylabel("games won at the level's budget (%)")
    ax.set_ylim(0, 101)
    ax.grid(axis="y", color="0.92")
    ax.legend(loc="upper center", bbox_to_anchor=(0.5, -0.13), ncol=3, fontsize=8, frameon=False)
    ax.set_title("Difficulty curve: %s games per level and player" % first[levels[0]]["games"])
    fig.tight_layout()
    for ext in ("png", "svg"):
        fig.savefig("%s.%s" % (sys.argv[2], ext), dpi=110)


if __name__ == "__main__":
    main()
