#!/usr/bin/env bash
# Processes that die and files damaged under a running output window (contestant view, 960x720,
# beside the host window of the same size):
# - The output killed (SIGKILL) and started again by hand with --bk-output=contestant and the
#   host's seed: it shows the current question again, with the host's selection in gold.
# - The snapshot filled with garbage, then cut short, while the output reads it: the output keeps
#   its last picture; the host's next selection (a good write) moves the gold plate on the output.
# - The host killed (SIGKILL) mid-game: the output keeps its last picture; a new host started
#   with another seed takes over through the index file, and the output follows its game.
# Screenshots go to $BK_SHOTS when set.
source "$(dirname "$0")/fault_lib.sh"
fault_setup
gold='#FFD24A'
# The question timer off, so that a question waits for the host however long the steps take.
mkdir -p "$XDG_CONFIG_HOME/BibleKelvora"
printf '[General]\nbk_app_settings_v1="{\\"timerEnabled\\":false}"\n' >"$XDG_CONFIG_HOME/BibleKelvora/bible_kelvora.conf"
INDEX="$HOME/Documents/bk_sync/latest_seed.txt"

host_game() { # <name> <seed>
  BK_SEED=$2
  SNAP="$HOME/Documents/bk_sync/seed_$2.json"
  start_program "$1" --bk-seed="$2"
  HOST_PID=$PROG_PID
  HOST_ID=$(window_of "$HOST_PID")
  xdotool windowsize --sync "$HOST_ID" 960 720; xdotool windowmove --sync "$HOST_ID" 0 0
  xdotool windowfocus --sync "$HOST_ID" 2>/dev/null || true
  sleep 1.5
  enter_game "$HOST_ID"
  wait_snap '.uiScreen == "game" and .level == 1 and .revealState == "idle" and (.prompt | length) > 0 and .timerEnabled == false' 30 ||
    fail "$1: no game"
  check_index
}
host_key() { xdotool windowfocus --sync "$HOST_ID" 2>/dev/null || true; xdotool key "$@"; }
output_start() { # <name> <seed>
  start_program "$1" --bk-output=contestant --bk-seed="$2"
  OUT_PID=$PROG_PID
  OUT_ID=$(window_of "$OUT_PID")
  xdotool windowsize --sync "$OUT_ID" 960 720; xdotool windowmove --sync "$OUT_ID" 960 0
}
# gold_at <png>: "x y" of the gold plate on the output ("0 0" when none).
gold_at() { largest_patch_centre "$1" "$gold" 1500; }

host_game host1 4242
output_start output1 4242
host_key 2
wait_snap '.selectedIndex == 1' || fail "key 2 did not select B"
wait_patch "$OUT_ID" "$gold" 1500 "$shots/output_selected.png" 10 || fail "the output does not show the selection"
sleep 1.5
grab "$OUT_ID" "$shots/output_selected.png"
read -r bx by <<<"$(gold_at "$shots/output_selected.png")"

# --- The output killed and started again by hand.
kill -KILL "$OUT_PID"; wait "$OUT_PID" 2>/dev/null || true
output_start output2 4242
wait_patch "$OUT_ID" "$gold" 1500 "$shots/output_restarted.png" 10 || fail "the restarted output shows no selection"
sleep 1.5
grab "$OUT_ID" "$shots/output_restarted.png"
same_picture "$shots/output_selected.png" "$shots/output_restarted.png" 3000 ||
  fail "the restarted output differs from the picture before ($(differing "$shots/output_selected.png" "$shots/output_restarted.png") pixels)"

# --- The snapshot damaged while the output reads it.
cp "$SNAP" "$E2E_DIR/good_snapshot.json"
printf '\x00\x01garbage{{{ "payload": [' >"$SNAP"
sleep 1.5
grab "$OUT_ID" "$shots/output_after_garbage.png"
same_picture "$shots/output_selected.png" "$shots/output_after_garbage.png" 3000 || fail "garbage in the snapshot changed the output"
head -c 300 "$E2E_DIR/good_snapshot.json" >"$SNAP"
sleep 1.5
grab "$OUT_ID" "$shots/output_after_truncation.png"
same_picture "$shots/output_selected.png" "$shots/output_after_truncation.png" 3000 || fail "a cut snapshot changed the output"
: >"$SNAP"
sleep 1
grab "$OUT_ID" "$shots/output_after_empty.png"
same_picture "$shots/output_selected.png" "$shots/output_after_empty.png" 3000 || fail "an empty snapshot changed the output"
kill -0 "$OUT_PID" || fail "the output ended on a damaged snapshot"
host_key 4
wait_snap '.selectedIndex == 3' || fail "key 4 did not select D"
for _ in $(seq 40); do
  grab "$OUT_ID" "$shots/output_next_write.png"
  read -r dx dy <<<"$(gold_at "$shots/output_next_write.png")"
  [ "$dx $dy" != "0 0" ] && [ "$dx $dy" != "$bx $by" ] && break
  sleep 0.25
done
[ "$dx $dy" != "0 0" ] && [ "$dx $dy" != "$bx $by" ] || fail "the output did not follow the next good write (gold at $dx $dy, B was at $bx $by)"
[ "$dy" -gt $((by + 20)) ] && near "$dx" "$bx" 40 || fail "the gold plate moved to $dx $dy, not to D below B at $bx $by"

# --- The host killed mid-game.
old_prompt=$(snap .prompt)
kill -KILL "$HOST_PID"; wait "$HOST_PID" 2>/dev/null || true
sleep 1.5
grab "$OUT_ID" "$shots/output_host_gone.png"
same_picture "$shots/output_next_write.png" "$shots/output_host_gone.png" 3000 || fail "the output changed when the host died"
sleep 2
grab "$OUT_ID" "$shots/output_host_gone_later.png"
same_picture "$shots/output_host_gone.png" "$shots/output_host_gone_later.png" 1000 || fail "the output did not keep its last picture"
host_game host2 5151 # the index now names 5151
# The output follows the new session: its first question has no selection...
for _ in $(seq 40); do
  grab "$OUT_ID" "$shots/output_new_host.png"
  [ "$(gold_at "$shots/output_new_host.png")" = "0 0" ] && break
  sleep 0.25
done
[ "$(gold_at "$shots/output_new_host.png")" = "0 0" ] || fail "the output still shows the dead host's selection"
# ...and the new host's selection of C shows there.
host_key 3
wait_snap '.selectedIndex == 2' || fail "key 3 did not select C on the new host"
wait_patch "$OUT_ID" "$gold" 1500 "$shots/output_new_host_selected.png" 10 || fail "the output does not follow the new host"
read -r cx cy <<<"$(gold_at "$shots/output_new_host_selected.png")"
[ "$cx" -lt $((dx - 50)) ] && near "$cy" "$dy" 40 || fail "the gold plate is at $cx $cy, not at C (D was at $dx $dy)"
[ -e "$HOME/Documents/bk_sync/seed_4242.json" ] || fail "the dead host's snapshot was removed"
stop_program "$OUT_ID" "$OUT_PID"
stop_program "$HOST_ID" "$HOST_PID"
echo "process faults: ok (first question was $old_prompt)"
