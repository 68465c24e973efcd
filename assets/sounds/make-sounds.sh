#!/usr/bin/env bash
# Synthesises the game's five sound effects with sox: flip, match, mismatch, victory and defeat.
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
command -v sox >/dev/null || { echo "make-sounds: sox not found" >&2; exit 1; }

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

RATE=44100

# calc EXPR: prints the value of an arithmetic expression.
calc() { awk "BEGIN { print $1 }"; }
# -R: fixed seeds for noise and dither, so every run writes the same bytes.
SOX=(sox -R -V1)

# tone OUT FREQ SECONDS WAVE [LOWPASS]: one note with two soft overtones, a
# fast attack and a tail that falls away over the whole note. WAVE is a sox
# synth type (sine, triangle, square).
tone() {
    local out="$1" f="$2" len="$3" wave="$4" lp="${5:-9000}"
    "${SOX[@]}" -n -r "$RATE" -c 3 -b 32 -p \
        synth "$len" "$wave" "$f" sine "$(calc "$f*2")" sine "$(calc "$f*3")" |
    "${SOX[@]}" - -c 1 -b 32 -e float "$out" \
        remix 1v0.62,2v0.22,3v0.08 lowpass "$lp" lowpass "$lp" fade t 0.006 "$len" "$(calc "$len-0.02")"
}

# place OUT SECONDS IN [VOLUME]: IN delayed by SECONDS (silence in front),
# scaled by VOLUME (default 1).
place() {
    "${SOX[@]}" "$3" "$1" pad "$2" vol "${4:-1}"
}

# finish OUT LENGTH INPUTS...: mixes the inputs, adds a touch of room, trims to
# LENGTH seconds with a short tail fade, normalises to -1 dBFS, 16-bit mono.
finish() {
    local out="$1" len="$2"; shift 2
    local mixed="$work/mixed.wav"
    if [ "$#" -gt 1 ]; then
        "${SOX[@]}" -m "$@" "$mixed"
    else
        cp "$1" "$mixed"
    fi
    "${SOX[@]}" "$mixed" -r "$RATE" -c 1 -b 16 "$out" \
        reverb 18 50 40 100 0 0 channels 1 trim 0 "$len" fade t 0 "$len" 0.03 gain -n -1
}

# Card turn: a swish of band-limited noise that swells and fades, and a soft
# tap as the card lands.
"${SOX[@]}" -n -r "$RATE" -c 1 -b 32 -e float "$work/swish.wav" \
    synth 0.12 pinknoise highpass 1500 lowpass 7000 fade h 0.03 0.12 0.09
"${SOX[@]}" -n -r "$RATE" -c 1 -b 32 -e float "$work/tap.wav" \
    synth 0.04 sine 900-250 fade l 0.001 0.04 0.035 vol 0.6
place "$work/tapp.wav" 0.095 "$work/tap.wav"
"${SOX[@]}" -m "$work/swish.wav" "$work/tapp.wav" "$work/flip_mix.wav"
"${SOX[@]}" "$work/flip_mix.wav" -r "$RATE" -c 1 -b 16 "$here/flip.wav" \
    trim 0 0.15 fade t 0 0.15 0.02 gain -n -1

# Match: G5 then D6, a bright rising fifth.
tone "$work/m1.wav" 783.99 0.22 sine
tone "$work/m2.wav" 1174.66 0.30 sine
place "$work/m2p.wav" 0.10 "$work/m2.wav"
finish "$here/match.wav" 0.40 "$work/m1.wav" "$work/m2p.wav"

# Mismatch: E4 then B3 on a soft, low-passed sawtooth: a gentle "uh-oh".
tone "$work/x1.wav" 329.63 0.17 sawtooth 1100
tone "$work/x2.wav" 246.94 0.22 sawtooth 900
place "$work/x2p.wav" 0.13 "$work/x2.wav"
finish "$here/mismatch.wav" 0.35 "$work/x1.wav" "$work/x2p.wav"

# Victory: C5 E5 G5 C6 arpeggio, then the C major chord rings out.
parts=()
i=0
for f in 523.25 659.26 783.99 1046.50; do
    tone "$work/v$i.wav" "$f" 0.30 triangle
    place "$work/v${i}p.wav" "$(calc "$i*0.11")" "$work/v$i.wav"
    parts+=("$work/v${i}p.wav")
    i=$((i + 1))
done
for f in 523.25 659.26 783.99 1046.50; do
    tone "$work/c$i.wav" "$f" 1.0 triangle
    place "$work/c${i}p.wav" 0.46 "$work/c$i.wav" 0.45
    parts+=("$work/c${i}p.wav")
    i=$((i + 1))
done
finish "$here/victory.wav" 1.50 "${parts[@]}"

# Defeat: G4 F#4 F4, then a longer E4 that wobbles as it fades.
parts=()
i=0
for step in "392.00 0.00 0.34" "369.99 0.30 0.34" "349.23 0.60 0.34"; do
    read -r f at len <<<"$step"
    tone "$work/d$i.wav" "$f" "$len" triangle 2500
    place "$work/d${i}p.wav" "$at" "$work/d$i.wav"
    parts+=("$work/d${i}p.wav")
    i=$((i + 1))
done
tone "$work/dlast.wav" 329.63 0.62 triangle 2500
"${SOX[@]}" "$work/dlast.wav" "$work/dlastv.wav" tremolo 6 40
place "$work/dlastp.wav" 0.88 "$work/dlastv.wav"
parts+=("$work/dlastp.wav")
finish "$here/defeat.wav" 1.50 "${parts[@]}"

# level FILE RMS_DB: scales FILE to an average (RMS) level of RMS_DB dBFS; a limiter keeps every peak below
# full scale. The game plays the turn at scale 1, the match at 0.4 and the mismatch at 0.3, so the files are
# levelled for what is heard: turn -24 dB, mismatch -11.5 - 10.5 = -22 dB, match -10 - 8 = -18 dB. A found
# pair is the loudest event of play, a turn (the most frequent) the softest.
# Raising goes through the limiter, which gives back part of the gain: two passes come within half a dB.
level() {
    local file="$1" target="$2" rms gain pass
    for pass in 1 2; do
        rms=$(sox "$file" -n stats 2>&1 | awk '/^RMS lev dB/ {print $4}')
        gain=$(calc "$target - ($rms)")
        if awk "BEGIN { exit !($gain < 0) }"; then
            "${SOX[@]}" "$file" "$work/level.wav" gain "$gain"
        else
            "${SOX[@]}" "$file" "$work/level.wav" gain -l "$gain"
        fi
        cp "$work/level.wav" "$file"
    done
}
level "$here/flip.wav" -24
level "$here/mismatch.wav" -11.5
level "$here/match.wav" -10

for f in flip match mismatch victory defeat; do
    levels=$(sox "$here/$f.wav" -n stats 2>&1 | awk '/^Pk lev dB/ {pk=$4} /^RMS lev dB/ {rms=$4} END {print "peak " pk " dB, rms " rms " dB"}')
    echo "make-sounds: $f.wav $(soxi -D "$here/$f.wav") s, $levels"
done
