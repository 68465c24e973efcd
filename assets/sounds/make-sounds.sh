#!/usr/bin/env bash
# Synthesises the game's five sound effects with sox (flip, match, mismatch, victory and defeat) and the ten
# instruments of the card set played by ear.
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

# The instruments of the "Sounds" card set: a card of it plays its own sound as it turns, in place of the
# turn's swish. Each has a pitch of its own, from the drum's 48 Hz to the whistle's 2.6 kHz, and a timbre of
# its own (a thump, a plucked string, struck strings, brass, breath, wood, metal, a trill, a shake, a crash),
# so a player tells the pairs apart by ear alone. Short and small: 0.28 s, 22050 Hz, 16-bit mono.
EAR_RATE=22050
EAR_LEN=0.28
# instrument NAME RMS_DB CHANNELS SYNTH...: a sound made by sox from nothing (CHANNELS generators, mixed by
# the effects that follow them), cut to EAR_LEN and levelled to RMS_DB. The tonal ones sound at -21 dB, a
# little above a turn's -24; the whistle and the noises, which the ear hears as louder, at -24 and -23.
instrument() {
    local name="$1" rms="$2" channels="$3"; shift 3
    "${SOX[@]}" -n -r "$EAR_RATE" -c "$channels" -b 32 -e float "$work/ear.wav" "$@"
    "${SOX[@]}" "$work/ear.wav" -r "$EAR_RATE" -c 1 -b 16 "$here/instrument_$name.wav" \
        trim 0 "$EAR_LEN" fade t 0 "$EAR_LEN" 0.01 gain -n -1
    level "$here/instrument_$name.wav" "$rms"
}
L="$EAR_LEN"
# Drum: a low thump falling from 120 to 48 Hz, with the stick's soft noise.
instrument drum -21 2 synth "$L" sine 120-48 pinknoise remix 1v0.95,2v0.12 lowpass 1200 fade l 0 "$L" 0.27
# Guitar: a plucked G3 (196 Hz), its brightness softened.
instrument guitar -21 1 synth "$L" pluck 196 lowpass 2800 fade t 0 "$L" 0.2
# Piano: a struck C4 (262 Hz) with two overtones, dying away.
instrument piano -21 3 synth "$L" sine 261.63 sine 523.25 sine 784.88 remix 1v0.6,2v0.3,3v0.12 \
    fade t 0.004 "$L" 0.26
# Trumpet: a brassy G4 (392 Hz) that swells in and holds.
instrument trumpet -21 1 synth "$L" sawtooth 392 lowpass 2400 lowpass 2400 fade h 0.035 "$L" 0.07
# Flute: a soft G5 (784 Hz) with a breath of noise and a gentle vibrato.
instrument flute -21 2 synth "$L" sine 784 pinknoise remix 1v0.95,2v0.02 lowpass 5000 tremolo 5.5 25 \
    fade h 0.06 "$L" 0.08
# Xylophone: a wooden C6 (1047 Hz) with its fourth partial, struck and gone.
instrument xylophone -21 2 synth "$L" sine 1046.5 sine 4186 remix 1v0.85,2v0.2 fade l 0.001 "$L" 0.27
# Bell: a G6 (1568 Hz) with a bell's partials that are no octaves (2.76 and 5.4 times), ringing.
instrument bell -21 3 synth "$L" sine 1568 sine 4328 sine 8467 remix 1v0.7,2v0.25,3v0.1 fade t 0.001 "$L" 0.27
# Whistle: a referee's E7 (2637 Hz) with its rattle.
instrument whistle -24 1 synth "$L" sine 2637 tremolo 28 70 fade h 0.01 "$L" 0.04
# Maracas: two shakes of bright noise.
"${SOX[@]}" -n -r "$EAR_RATE" -c 1 -b 32 -e float "$work/shake.wav" \
    synth 0.07 whitenoise highpass 3500 fade h 0.01 0.07 0.05
"${SOX[@]}" "$work/shake.wav" "$work/shake2.wav" pad 0.13
"${SOX[@]}" -m "$work/shake.wav" "$work/shake2.wav" "$work/shakes.wav"
"${SOX[@]}" "$work/shakes.wav" -r "$EAR_RATE" -c 1 -b 16 "$here/instrument_maracas.wav" pad 0 1 trim 0 "$L" gain -n -1
level "$here/instrument_maracas.wav" -23
# Cymbal: a crash of noise above 4 kHz that fades.
instrument cymbal -23 1 synth "$L" whitenoise highpass 4000 fade l 0.001 "$L" 0.27

for f in flip match mismatch victory defeat \
    instrument_drum instrument_guitar instrument_piano instrument_trumpet instrument_flute \
    instrument_xylophone instrument_bell instrument_whistle instrument_maracas instrument_cymbal; do
    levels=$(sox "$here/$f.wav" -n stats 2>&1 | awk '/^Pk lev dB/ {pk=$4} /^RMS lev dB/ {rms=$4} END {print "peak " pk " dB, rms " rms " dB"}')
    echo "make-sounds: $f.wav $(soxi -D "$here/$f.wav") s, $levels"
done
