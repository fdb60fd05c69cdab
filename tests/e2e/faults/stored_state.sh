#!/usr/bin/env bash
# Damaged or blocked files of the user.
# - Stored settings corrupt (garbage in the preferences file, a settings record with a flag of
#   the wrong kind beside readable fields, a ladder that is not JSON): the host sees a normal game
#   on the defaults of the whole records (15 levels, 60 s timer, safe havens 5 and 10); the corrupt text stays byte for byte in the file after a game,
#   until the host saves the settings, which writes readable records.
# - The configuration folder read-only (immutable): the settings screen opens with what is
#   stored; SAVE SETTINGS says "Settings could not be saved." (its red icon, no save animation)
#   and the stored file stays as it was.
# - The documents folder read-only (immutable, which binds root too) or missing with a file in
#   its place: the host plays on (the chosen answer turns gold); an output window started for the
#   host's seed shows its waiting text and nothing of the game. Once the folder is writable
#   again, the next host action is published and the output follows it.
# Screenshots go to $BK_SHOTS when set.
source "$(dirname "$0")/fault_lib.sh"
fault_setup
docs="$HOME/Documents"
# The immutable attribute must be gone before the private folder is removed.
trap 'rc=$?; chattr -i "$docs" "$conf" "$(dirname "$conf")" 2>/dev/null || true; e2e_teardown "$rc"' EXIT
SNAP="$docs/bk_sync/seed_4242.json"
INDEX="$docs/bk_sync/latest_seed.txt"
BK_SEED=4242
conf="$XDG_CONFIG_HOME/BibleKelvora/bible_kelvora.conf"
gold='#FFD24A'

# host_game <name>: the host window on seed 4242, through the instructions to the first question;
# sets HOST_PID and HOST_ID (the host stays at 0,0 at 1280x720).
host_game() {
  start_program "$1" --bk-seed=4242
  HOST_PID=$PROG_PID
  HOST_ID=$(window_of "$HOST_PID")
  xdotool windowfocus --sync "$HOST_ID" 2>/dev/null || true
  sleep 1.5
  enter_game "$HOST_ID"
  sleep 2.5
}
host_key() { xdotool windowfocus --sync "$HOST_ID" 2>/dev/null || true; xdotool key "$@"; }
# host_settings <name>: a host window on seed 4242 with the settings opened from its welcome
# screen; sets HOST_PID and HOST_ID.
host_settings() {
  start_program "$1" --bk-seed=4242
  HOST_PID=$PROG_PID
  HOST_ID=$(window_of "$HOST_PID")
  sleep 1.5
  xdotool mousemove --window "$HOST_ID" 726 411 click 1 # SETTINGS
  sleep 1.5
}

# --- Corrupt stored settings.
mkdir -p "$(dirname "$conf")"
python3 - "$conf" <<'PY'
import sys
garbage = (b"\x00\xff\xfe garbage \x89PNG\r\n\x1a\n"
           b"[General]\n"
           b'bk_app_settings_v1="{\\"questionsPerGame\\":5,\\"secondsPerQuestion\\":9,\\"timerEnabled\\":\\"yes\\"}"\n'
           b"bk_prize_ladder_v1={{{ not json\n"
           b"\xc3\x28 broken utf-8 ==== [[[ \n")
open(sys.argv[1], "wb").write(garbage)
PY
cp "$conf" "$E2E_DIR/corrupt.conf"
host_game corrupt
wait_snap '.uiScreen == "game" and .level == 1 and (.prompt | length) > 0' 20 || fail "no game on corrupt settings"
[ "$(snap .playableLevels)" = 15 ] || fail "playableLevels $(snap .playableLevels) on corrupt settings, not the default 15"
[ "$(snap .guaranteedLevels)" = "[5,10]" ] || fail "safe havens $(snap .guaranteedLevels), not the default ones"
[ "$(snap '[.timerEnabled, .secondsPerQuestion]')" = "[true,60]" ] ||
  fail "timer $(snap '[.timerEnabled, .secondsPerQuestion]') on corrupt settings, not the default 60 s"
[ "$(snap '.prizeLevels | length')" = 15 ] || fail "the ladder is not the default one"
host_key 1
wait_snap '.selectedIndex == 0' || fail "key 1 did not select A on corrupt settings"
host_key l
wait_snap '.revealState == "locked"' || fail "L did not lock on corrupt settings"
grab "$HOST_ID" "$shots/corrupt_settings_game.png"
stop_program "$HOST_ID" "$HOST_PID"
cmp -s "$conf" "$E2E_DIR/corrupt.conf" || fail "the corrupt settings file changed without a save"
# The settings screen opened from the welcome screen saves readable records over it.
host_settings corrupt_save
cmp -s "$conf" "$E2E_DIR/corrupt.conf" || fail "opening the settings changed the corrupt file"
xdotool mousemove --window "$HOST_ID" 1177 40 click 1 # SAVE SETTINGS
sleep 1.5
grab "$HOST_ID" "$shots/corrupt_settings_saved.png"
stop_program "$HOST_ID" "$HOST_PID"
python3 - "$conf" <<'PY' || fail "the save did not write readable default records: $(cat -v "$conf")"
import json, sys, configparser
c = configparser.ConfigParser(interpolation=None)
c.read(sys.argv[1], encoding="utf-8")
s = json.loads(json.loads(c["General"]["bk_app_settings_v1"]))
l = json.loads(json.loads(c["General"]["bk_prize_ladder_v1"]))
assert s["questionsPerGame"] == 15 and s["timerEnabled"] is True and s["secondsPerQuestion"] == 60, s
assert [x["level"] for x in l["levels"] if x["isSafeHaven"]] == [5, 10], l
PY

# --- The configuration folder read-only: the save fails and says so; nothing is lost.
cp "$conf" "$E2E_DIR/readable.conf"
chattr +i "$conf" "$(dirname "$conf")" || fail "cannot set the immutable attribute"
host_settings config_read_only
xdotool mousemove --window "$HOST_ID" 750 234 click 1; sleep 0.5 # Questions per game...
xdotool mousemove --window "$HOST_ID" 750 290 click 1; sleep 0.5 # ...5 questions
xdotool mousemove --window "$HOST_ID" 1177 40 click 1            # SAVE SETTINGS
# The toast's error icon (#FF5252) near the bottom edge; the success toast's icon is green.
wait_patch "$HOST_ID" '#FF5252' 40 "$shots/config_read_only_save.png" 5 ||
  fail "no failure message after a save into a read-only configuration folder"
shows_save_animation "$shots/config_read_only_save.png" && fail "the save animation ran although the save failed"
kill -0 "$HOST_PID" || fail "the program ended after the failed save"
stop_program "$HOST_ID" "$HOST_PID"
chattr -i "$conf" "$(dirname "$conf")"
cmp -s "$conf" "$E2E_DIR/readable.conf" || fail "the stored settings changed although the save failed"

# --- Documents folder blocked: <name> <how to block> <how to unblock>.
blocked_case() {
  local name=$1 block=$2 unblock=$3 out_pid out_id c
  rm -rf "$docs"; mkdir -p "$docs"
  eval "$block"
  host_game "$name"
  # An output window for the host's seed, small, beside the host window.
  start_program "${name}_output" --bk-output=contestant --bk-seed=4242
  out_pid=$PROG_PID
  out_id=$(window_of "$out_pid")
  xdotool windowsize --sync "$out_id" 640 360; xdotool windowmove --sync "$out_id" 1280 720
  sleep 2
  grab "$out_id" "$shots/${name}_output_waiting.png"
  host_key 1
  wait_patch "$HOST_ID" "$gold" 5000 "$shots/${name}_host_selected.png" 5 ||
    fail "$name: the host's chosen answer did not turn gold"
  sleep 1.5
  grab "$out_id" "$shots/${name}_output_still_waiting.png"
  [ "$(patch_area "$shots/${name}_output_still_waiting.png" "$gold")" -lt 300 ] ||
    fail "$name: the output shows a selection it cannot have read"
  same_picture "$shots/${name}_output_waiting.png" "$shots/${name}_output_still_waiting.png" 500 ||
    fail "$name: the waiting output changed"
  [ ! -e "$SNAP" ] || fail "$name: a snapshot was written into the blocked folder"
  # Writable again: the next host action reaches the output.
  eval "$unblock"
  host_key 2
  wait_snap '.selectedIndex == 1' 10 || fail "$name: nothing published after the folder came back"
  wait_patch "$out_id" "$gold" 1500 "$shots/${name}_output_following.png" 10 ||
    fail "$name: the output did not follow once the folder was writable"
  kill -0 "$HOST_PID" || fail "$name: the host ended"
  stop_program "$out_id" "$out_pid"
  stop_program "$HOST_ID" "$HOST_PID"
}
blocked_case documents_read_only 'chattr +i "$docs" || fail "cannot set the immutable attribute"' 'chattr -i "$docs"'
blocked_case documents_a_file 'rmdir "$docs"; echo "not a folder" >"$docs"' 'rm "$docs"; mkdir "$docs"'

echo "stored state faults: ok"
