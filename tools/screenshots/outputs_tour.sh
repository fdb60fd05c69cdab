#!/usr/bin/env bash
# A tour of the output windows: a host window on session 4242 and the five output windows of
# that session started by hand, side by side on one large virtual screen; a game played with the
# host's keys, and a screenshot of every output at each step (idle, selected, locked, 50:50,
# revealed right, revealed wrong, end card). Look at the pictures afterwards.
#
#   BK_XVFB_SCREEN=3840x1480x24 tests/e2e/xvfb.sh tools/screenshots/outputs_tour.sh [build dir] [shots dir]
#
# The lower third's window is transparent: without a compositor its empty parts show black.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
shots=${2:-$build/shots/outputs}
export BK_BIN=$build/bin/bible_kelvora BK_CLOSE=$build/tests/e2e/x11_close_window
source "$root/tests/e2e/lib.sh"
e2e_setup
mkdir -p "$shots"
snapshot="$HOME/Documents/bk_sync/seed_4242.json"

# window_of_pid <pid>: the id of the process's visible window, once it is mapped.
window_of_pid() {
  local id
  for _ in $(seq 200); do
    id=$(xdotool search --onlyvisible --pid "$1" 2>/dev/null | head -n1 || true)
    if [ -n "$id" ]; then echo "$id"; return 0; fi
    sleep 0.1
  done
  fail "no window for process $1"
}
# start <mode> <x> <y>: starts a window of the session and moves it to (x, y).
declare -A win
start() {
  local args=(--bk-seed=4242)
  [ "$1" = host ] || args+=("--bk-output=$1")
  "$BK_BIN" "${args[@]}" >"$E2E_DIR/$1.log" 2>&1 &
  E2E_PIDS+=($!)
  win[$1]=$(window_of_pid $!)
  xdotool windowmove "${win[$1]}" "$2" "$3"
}
outputs=(contestant question answers timer lowerthird)
# shoot <step>: one picture of every output window.
shoot() {
  for mode in "${outputs[@]}"; do
    if [ -n "${win[$mode]:-}" ]; then grab "${win[$mode]}" "$shots/$1_$mode.png"; fi
  done
}
# key <key>: a key press in the host window.
key() {
  xdotool windowfocus --sync "${win[host]}" 2>/dev/null || true
  xdotool key "$1"
}
# payload <key>: the number or list of numbers under <key> in the host's latest snapshot (compact JSON).
payload() { grep -o "\"$1\":\(\[[0-9,]*\]\|[0-9]*\)" "$snapshot" | head -n1 | cut -d: -f2 | tr -d '[]'; }

start contestant 1280 0
start question 2560 0
sleep 1
shoot waiting # no host yet
start host 0 0
start answers 0 740
start timer 1280 740
start lowerthird 2560 740
sleep 2
grab "${win[host]}" "$shots/host_welcome.png"
# CONTINUE on the welcome screen (the cyan button left of SETTINGS in a 1280x720 window).
enter_game "${win[host]}"
sleep 4
grab "${win[host]}" "$shots/host_game.png"
shoot idle

correct=$(payload correctIndex)
key $((correct + 1)); sleep 0.8; shoot selected
key l; sleep 0.3; shoot locked_flash
sleep 1.5; shoot locked
key f; sleep 0.4; shoot revealed_right_flash
sleep 2.5; shoot revealed_right

key n; sleep 2; shoot next_question
key x; sleep 1.5; shoot fifty_fifty
correct=$(payload correctIndex)
removed=",$(payload disabledOptions),"
for wrong in 0 1 2 3; do
  [ "$wrong" != "$correct" ] && [[ "$removed" != *",$wrong,"* ]] && break
done
key $((wrong + 1)); sleep 0.8
key l; sleep 2
key f; sleep 0.5; shoot revealed_wrong_red
sleep 1.0; shoot revealed_wrong_green
sleep 1.5; shoot revealed_wrong
sleep 5; shoot end_card
grab "${win[host]}" "$shots/host_end.png"

# Full screen on the projector keys: F11 in the contestant window, then Escape.
xdotool windowfocus --sync "${win[contestant]}" 2>/dev/null || true
xdotool key F11; sleep 1
read -r _ _ fw fh <<<"$(window_geometry "${win[contestant]}")"
echo "contestant window in full screen: ${fw}x${fh}"
xdotool key Escape; sleep 1
read -r _ _ nw nh <<<"$(window_geometry "${win[contestant]}")"
echo "contestant window after Escape: ${nw}x${nh}"

for mode in "${outputs[@]}" host; do close_window "${win[$mode]}" || true; done
sleep 1
echo "screenshots in $shots"
