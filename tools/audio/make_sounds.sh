#!/usr/bin/env bash
# Makes the game's six sound files from synthesised tones and encodes them as small mono MP3s:
#   intro.mp3, question.mp3, thinking.mp3  background tracks that loop without a seam
#   lock.mp3, correct.mp3, wrong.mp3       short effects
# Usage: tools/audio/make_sounds.sh [output folder]   (default: assets/audio of this tree)
# Needs sox and lame. The output is the same, byte for byte, on every run: sox runs in
# repeatable mode (fixed seed for its noise) without dither, and lame gets fixed options.
set -euo pipefail

out=${1:-"$(cd "$(dirname "$0")/../.." && pwd)/assets/audio"}
mkdir -p "$out"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

RATE=44100
# Intermediate files are 32-bit float, so nothing is rounded until the final 16-bit step.
FLOAT=(-r "$RATE" -c 1 -e floating-point -b 32)
sx() { sox -R -D -V1 "$@"; }
calc() { awk "BEGIN { print $1 }"; }

# gen FILE SYNTH-ARGS...: a new sound made by sox's synth and the effects that follow it.
gen() { local f=$1; shift; sx -r "$RATE" -c 1 -n "${FLOAT[@]}" "$work/$f" "$@"; }
# cat_ FILE PARTS...: the parts one after another.
cat_() { local f=$1; shift; sx "${@/#/$work/}" "${FLOAT[@]}" "$work/$f"; }
# mix FILE VOLUME PART [VOLUME PART]...: the parts sounding together, each at its volume.
mix() {
  local f=$1; shift; local args=()
  while (($#)); do args+=(-v "$1" "$work/$2"); shift 2; done
  sx -m "${args[@]}" "${FLOAT[@]}" "$work/$f"
}

# chord FILE SECONDS WAVE ENVELOPE NOTES...: the notes together on one wave; ENVELOPE is
# "attack release" in seconds.
chord() {
  local f=$1 len=$2 wave=$3 env=($4); shift 4
  local synth=(synth "$len" "$wave" "$1"); shift
  for n in "$@"; do synth+=("$wave" mix "$n"); done
  gen "$f" "${synth[@]}" fade q "${env[0]}" "$len" "${env[1]}"
}

# line FILE SECONDS-PER-NOTE WAVE NOTES...: a melody, one note after another ("-" is a rest).
line() {
  local f=$1 step=$2 wave=$3 i=0 parts=(); shift 3
  for n in "$@"; do
    if [ "$n" = - ]; then gen "$f.$i.wav" synth "$step" sine 440 vol 0
    else gen "$f.$i.wav" synth "$step" "$wave" "$n" fade q 0.005 "$step" "$(calc "$step / 2")"; fi
    parts+=("$f.$i.wav"); i=$((i + 1))
  done
  cat_ "$f" "${parts[@]}"
}

# progression FILE SECONDS WAVE ENVELOPE "NOTES" "NOTES"...: one chord per bar.
progression() {
  local f=$1 len=$2 wave=$3 env=$4 i=0 parts=(); shift 4
  for c in "$@"; do chord "$f.$i.wav" "$len" "$wave" "$env" $c; parts+=("$f.$i.wav"); i=$((i + 1)); done
  cat_ "$f" "${parts[@]}"
}

# loop FILE BODY SECONDS REVERB...: the body with reverb, seamless when played in a loop: the body
# is rendered twice and the second copy kept, so its start carries the reverb tail of its end.
loop() {
  local f=$1 body=$2 len=$3; shift 3
  sx "$work/$body" "$work/$body" "${FLOAT[@]}" "$work/$f" gain -n -10 reverb "$@" trim "$len" "$len" gain -n -3
}

# encode NAME SOURCE: the final 16-bit MP3, mono, 80 kbit/s constant bit rate.
encode() {
  sx "$work/$2" -r "$RATE" -c 1 -e signed-integer -b 16 "$work/$1.s16.wav"
  lame --quiet --noreplaygain -m m -b 80 --cbr -q 2 "$work/$1.s16.wav" "$out/$1.mp3"
}

# --- intro: a bright theme in D major, D - A - Bm - G, two seconds a chord -----------------
progression intro_pad.wav 2 triangle "0.25 0.6" "D4 F#4 A4" "C#4 E4 A4" "D4 F#4 B4" "D4 G4 B4"
progression intro_bass.wav 2 sine "0.02 0.8" "D2 D3" "A1 A2" "B1 B2" "G1 G2"
line intro_arp.wav 0.25 pluck \
  D5 F#5 A5 D6 A5 F#5 A5 F#5 \
  C#5 E5 A5 C#6 A5 E5 A5 E5 \
  B4 D5 F#5 B5 F#5 D5 F#5 D5 \
  B4 D5 G5 B5 G5 D5 A5 F#5
mix intro_body.wav 0.25 intro_pad.wav 0.3 intro_bass.wav 0.35 intro_arp.wav
loop intro_loop.wav intro_body.wav 8 40 50 70
encode intro intro_loop.wav

# --- question: a tense A minor figure over a pulsing bass, Am - F - Dm - E, 1.6 s a chord ----
progression question_pad.wav 1.6 sine "0.3 0.5" "A3 C4 E4" "A3 C4 F4" "A3 D4 F4" "G#3 B3 E4"
line question_pulse.wav 0.2 triangle \
  A1 A2 A1 A2 A1 A2 A1 A2  F1 F2 F1 F2 F1 F2 F1 F2 \
  D2 D3 D2 D3 D2 D3 D2 D3  E2 E3 E2 E3 E2 E3 E2 E3
line question_bell.wav 0.4 pluck \
  E5 - C5 A4  F5 - C5 A4  F5 - D5 A4  E5 - B4 G#4
mix question_body.wav 0.3 question_pad.wav 0.3 question_pulse.wav 0.4 question_bell.wav
loop question_loop.wav question_body.wav 6.4 30 60 50
encode question question_loop.wav

# --- thinking: a low E drone, slow Em9 - Cmaj7 pads and a soft tick-tock -----------------
# The drone's tones (E2 and B2, rounded to 1/8 Hz) fit a whole number of cycles into the loop.
gen thinking_drone.wav synth 8 sine 82.375 sine mix 123.5 tremolo 0.5 40
progression thinking_pad.wav 4 sine "1.5 1.5" "E3 G3 B3 F#4" "C3 E3 G3 B3"
gen thinking_tick.wav synth 0.5 sine 1800 fade l 0 0.5 0.47
gen thinking_tock.wav synth 0.5 sine 1350 fade l 0 0.5 0.47
ticks=(); for _ in 1 2 3 4 5 6 7 8; do ticks+=(thinking_tick.wav thinking_tock.wav); done
cat_ thinking_ticks.wav "${ticks[@]}"
mix thinking_body.wav 0.4 thinking_drone.wav 0.4 thinking_pad.wav 0.2 thinking_ticks.wav
loop thinking_loop.wav thinking_body.wav 8 60 40 80
encode thinking thinking_loop.wav

# --- lock: a firm thud with a click on top ------------------------------------------------
gen lock_thud.wav synth 0.45 sine 170/45 fade l 0.002 0.45 0.43
gen lock_click.wav synth 0.04 pinknoise lowpass 4000 fade l 0.001 0.04 0.035 pad 0 0.41
mix lock_mix.wav 0.7 lock_thud.wav 0.3 lock_click.wav
sx "$work/lock_mix.wav" "${FLOAT[@]}" "$work/lock.wav" pad 0 0.1 gain -n -1
encode lock lock.wav

# --- correct: a bright rising chime, C major, each note a bell with its overtones ----------
bells=(); i=0
for notes in "C5 C6 G6" "E5 E6 B6" "G5 G6 D7" "C6 C7 G7"; do
  set -- $notes
  gen "correct_$i.wav" synth 0.9 sine "$1" sine mix "$2" sine mix "$3" \
    fade l 0.004 0.9 0.85 pad "$(calc "$i * 0.09")" "$(calc "(3 - $i) * 0.09")"
  bells+=(0.25 "correct_$i.wav"); i=$((i + 1))
done
mix correct_mix.wav "${bells[@]}"
sx "$work/correct_mix.wav" "${FLOAT[@]}" "$work/correct.wav" pad 0 0.4 gain -n -10 reverb 30 50 40 trim 0 1.1 fade t 0 1.1 0.3 gain -n -1
encode correct correct.wav

# --- wrong: a low buzz that falls twice (linear sweeps: sox's exponential sweep of these waves
# drifts off zero) -----------------------------------------------------------------------------
gen wrong_1.wav synth 0.3 sawtooth 196:185 square mix 98:92 fade q 0.01 0.3 0.08
gen wrong_2.wav synth 0.7 sawtooth 165:104 square mix 82:52 fade q 0.01 0.7 0.35
cat_ wrong_buzz.wav wrong_1.wav wrong_2.wav
sx "$work/wrong_buzz.wav" "${FLOAT[@]}" "$work/wrong.wav" gain -n -6 lowpass 1400 tremolo 12 30 gain -n -1
encode wrong wrong.wav

echo "sounds written to $out"
