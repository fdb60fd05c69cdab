#!/usr/bin/env bash
# A broken question asset in the data folder the program is pointed at (BK_DATA_DIR): the file
# missing, empty, not JSON, a JSON object instead of a list, or a list with fewer questions than a
# game of 15 needs. What the host sees after the instructions: the game screen's error view, a red
# mark over the reason (the console line "Boot error: <reason>" carries the same text), the
# settings and theme buttons in the top right corner and a restart button, no question and
# nothing published for the output windows. The settings button still opens the settings; back
# from them the error view shows again, and the program runs on until its window is closed. Screenshots go to $BK_SHOTS when set.
source "$(dirname "$0")/fault_lib.sh"
fault_setup
export BK_DATA_DIR="$E2E_DIR/data"
cp -r "$(dirname "$BK_BIN")/data" "$BK_DATA_DIR"
asset="$BK_DATA_DIR/assets/questions_kjv.json"
cp "$asset" "$E2E_DIR/good.json"
[ "$(jq length "$E2E_DIR/good.json")" -ge 15 ] || fail "the build's question asset holds fewer than 15 questions"

# case <name> <expected reason (a grep -F pattern)>; the asset is prepared by the caller.
check_case() {
  local name=$1 reason=$2 id out line
  rm -rf "$HOME/Documents/bk_sync"
  start_program "$name" --bk-seed=4242
  id=$(window_of "$PROG_PID")
  xdotool windowfocus "$id" 2>/dev/null || true
  sleep 1.5
  enter_game "$id"
  out="$E2E_DIR/$name.txt"
  for _ in $(seq 100); do grep -q "^Boot error: " "$out" && break; sleep 0.1; done
  line=$(grep "^Boot error: " "$out" || true)
  [ "$(grep -c "^Boot error: " "$out")" = 1 ] || { cat "$out"; fail "$name: 'Boot error: ' printed $(grep -c "^Boot error: " "$out") times"; }
  grep -qF -- "$reason" <<<"$line" || fail "$name: the reason is '$line', expected '$reason'"
  sleep 1
  grab "$id" "$shots/asset_${name}.png"
  # The error view: the red mark above the reason, no answer plates.
  [ "$(patch_area "$shots/asset_${name}.png" '#D13A3A')" -ge 200 ] || fail "$name: no red mark on the error view"
  [ ! -e "$HOME/Documents/bk_sync/seed_4242.json" ] || fail "$name: a snapshot was published without a game"
  # The settings button (top right, beside the theme button) opens the settings screen.
  xdotool mousemove --window "$id" 1201 38 click 1
  sleep 1.5
  grab "$id" "$shots/asset_${name}_settings.png"
  same_picture "$shots/asset_${name}.png" "$shots/asset_${name}_settings.png" 20000 &&
    fail "$name: the settings button did not open the settings"
  # Back from the settings: the same error view again, still without a game.
  xdotool mousemove --window "$id" 34 40 click 1
  sleep 1.5
  grab "$id" "$shots/asset_${name}_back.png"
  same_picture "$shots/asset_${name}.png" "$shots/asset_${name}_back.png" 3000 ||
    fail "$name: back from the settings, the error view is not shown again"
  [ ! -e "$HOME/Documents/bk_sync/seed_4242.json" ] || fail "$name: a snapshot was published after the settings"
  kill -0 "$PROG_PID" || fail "$name: the program ended"
  stop_program "$id" "$PROG_PID"
}

rm "$asset"
check_case missing "Unable to load asset: assets/questions_kjv.json"

: >"$asset"
check_case empty "parse error"

printf 'questions: [ "In the beginning" ' >"$asset"
check_case not_json "parse error"

echo '{"questions": []}' >"$asset"
check_case object "Questions JSON must be a List of objects."

jq '.[:3]' "$E2E_DIR/good.json" >"$asset"
check_case too_few "Need at least 15 questions. Found 3."

echo "question asset faults: ok"
