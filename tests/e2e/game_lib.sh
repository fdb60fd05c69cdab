# Helpers for driving a whole game in the host window: start the program on a fixed seed, read
# the snapshot the host publishes, press keys and take numbered screenshots.
# Source after lib.sh, then call game_setup. Sets BK_ID (the window), BK_PID, BK_SEED, SNAP (the file).

# game_setup: e2e_setup, and an empty screenshot folder SHOT_DIR: $E2E_OUT, or one in the test's
# own folder that goes with it.
game_setup() {
  e2e_setup
  SHOT_DIR=${E2E_OUT:-$E2E_DIR/shots}
  rm -rf "$SHOT_DIR"; mkdir -p "$SHOT_DIR"
}

# host_start <seed> [width height]: starts the host window and waits for it.
host_start() {
  BK_SEED=$1
  SNAP="$HOME/Documents/bk_sync/seed_$BK_SEED.json"
  INDEX="$HOME/Documents/bk_sync/latest_seed.txt"
  "$BK_BIN" --bk-seed="$BK_SEED" >"$E2E_DIR/host_out.txt" 2>&1 &
  BK_PID=$!
  E2E_PIDS+=("$BK_PID")
  BK_ID=$(wait_for_window '^bible_kelvora$' 30)
  if [ $# -ge 3 ]; then xdotool windowsize --sync "$BK_ID" "$2" "$3"; fi
  xdotool windowfocus --sync "$BK_ID" 2>/dev/null || xdotool windowfocus "$BK_ID"
  sleep 1.5 # the first frames and the intro
}

# snap <jq filter on the payload>: prints the value. The host rewrites the file in place, so a
# read can meet it half-written: such a read is tried again (for up to 3 s); prints nothing when
# the file stays unreadable.
snap() {
  local out
  for _ in $(seq 60); do
    if out=$(jq -ec ".payload | ($1)" "$SNAP" 2>/dev/null) || [ "$out" = null ] || [ "$out" = false ]; then
      [ -n "$out" ] && { echo "$out"; return 0; }
    fi
    sleep 0.05
  done
  return 0
}

# wait_snap <jq condition on the payload> [seconds]: until the published snapshot satisfies it.
wait_snap() {
  local cond=$1 limit=${2:-15}
  for _ in $(seq $((limit * 20))); do
    [ "$(jq -r ".payload | ($cond)" "$SNAP" 2>/dev/null)" = true ] && return 0
    sleep 0.05
  done
  echo "snapshot never satisfied: $cond" >&2
  jq -c '.payload | del(.kjvVerseText, .explanation, .prizeLevels)' "$SNAP" >&2 2>/dev/null || echo "(no snapshot)" >&2
  echo "--- program output ---" >&2; tail -n 20 "$E2E_DIR/host_out.txt" >&2 || true
  return 1
}

# The index file names the host's seed.
check_index() {
  [ "$(cat "$INDEX" 2>/dev/null)" = "$BK_SEED" ] || fail "latest_seed.txt holds '$(cat "$INDEX" 2>/dev/null)', not $BK_SEED"
}

# press <xdotool key names...>: key presses sent to the host window.
press() { xdotool key --delay 120 "$@"; }

# click_at <x> <y>: a click at a point of the window's content area.
click_at() {
  xdotool mousemove --window "$BK_ID" "$1" "$2" click 1
}

SHOT_N=0
# shot <name>: the window as <out>/<NN>_<name>.png
shot() {
  SHOT_N=$((SHOT_N + 1))
  grab "$BK_ID" "$(printf '%s/%02d_%s.png' "$SHOT_DIR" "$SHOT_N" "$1")"
}

# continue_to_game: from the welcome screen to the first question.
continue_to_game() {
  enter_game "$BK_ID"
  wait_snap '.uiScreen == "game" and .level == 1 and (.prompt | length) > 0' 30 || fail "no game after CONTINUE"
  sleep 0.8
}
