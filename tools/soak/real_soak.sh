#!/usr/bin/env bash
# Soak of the real program under Xvfb: a host window on a fixed seed, a contestant output started
# through the settings' Output tab (real clicks on START OUTPUT) and a lower-third output started
# by hand on the host's seed. Once the game runs, random host keys and clicks (answer plates,
# control buttons, lifeline dialogs, result screens) are sent for the given time; every few
# seconds each process must be alive, its window must answer, and the host's snapshot must keep
# moving while keys reach it. VmRSS of every process is sampled from /proc.
#
#   real_soak.sh <seconds> <report file>
#
# Environment: BK_BIN (the program; default build/bin/bible_kelvora of this checkout), BK_CLOSE
# (x11_close_window, optional), BK_SOAK_SEED (the session seed, 4242), BK_SOAK_DRAW (seed of the
# random actions, 1), BK_SOAK_MAX_GROWTH (percent of RSS growth after warm-up that fails the run;
# unset: only crashes and hangs fail it). Logs, the action list and screenshots of any fault
# are kept in <report file>.evidence/.
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
if [ -z "${DISPLAY:-}" ]; then
  exec bash "$root/tests/e2e/xvfb.sh" bash "$0" "$@"
fi
[ $# -eq 2 ] || { echo "usage: $0 <seconds> <report file>" >&2; exit 2; }
DURATION=$1
REPORT=$(realpath -m "$2")
export BK_BIN=${BK_BIN:-$root/build/bin/bible_kelvora}
export BK_CLOSE=${BK_CLOSE:-$root/build/tests/e2e/x11_close_window}
SEED=${BK_SOAK_SEED:-4242}
RANDOM=${BK_SOAK_DRAW:-1}
[ -x "$BK_BIN" ] || { echo "no program at $BK_BIN" >&2; exit 2; }

source "$root/tests/e2e/lib.sh"
source "$here/soak_lib.sh"
e2e_setup
set +e # a failing probe is a finding, not the end of the run
EVID="$REPORT.evidence"
rm -rf "$EVID"; mkdir -p "$EVID" "$(dirname "$REPORT")"
trap 'soak_teardown' EXIT
trap 'exit 143' TERM INT

SNAP="$HOME/Documents/bk_sync/seed_$SEED.json"
ACTIONS=0 CRASHES=0 HANGS=0 RECOVERIES=0 CHECKS=0
declare -A PID WIN RSS0 RSS1 ACT0 CPU_LAST CPU_SAME ALIVE
NAMES=(host contestant lowerthird)

# --- Start: the host, the contestant output through the launcher, the lower third by hand.
"$BK_BIN" --bk-seed="$SEED" >"$EVID/host_stderr.txt" 2>&1 &
PID[host]=$!; E2E_PIDS+=("${PID[host]}")
WIN[host]=$(wait_for_window '^bible_kelvora$' 40) || die_setup "the host window did not appear"
xdotool windowfocus --sync "${WIN[host]}" 2>/dev/null || true
sleep 2
log_action "click SETTINGS (welcome)"; hclick 726 411 2
log_action "click Output tab"; hclick 175 104 1
hgrab "$EVID/setup_output_tab.png"
log_action "open the projection dropdown"; hclick 640 286 1
log_action "choose Contestant View (Down, Return)"
xdotool key --window "${WIN[host]}" Down 2>/dev/null; sleep 0.4
xdotool key --window "${WIN[host]}" Return 2>/dev/null; sleep 1
hgrab "$EVID/setup_contestant_chosen.png"
log_action "click START OUTPUT"; hclick 382 402 1
found=$(wait_other_window 30) || die_setup "no contestant window after START OUTPUT"
read -r PID[contestant] WIN[contestant] <<<"$found"
# Side by side on the 1920x1080 screen, so that no window covers the host's content (clicks and
# grabs go by the screen): the contestant view right of the host, the lower third below it.
xdotool windowsize "${WIN[contestant]}" 610 343 windowmove "${WIN[contestant]}" 1300 10 2>/dev/null || true
sleep 1
hgrab "$EVID/setup_output_started.png"
log_action "back to the welcome screen"; hclick 34 40 1.5

"$BK_BIN" --bk-output=lowerthird --bk-seed="$SEED" >"$EVID/lowerthird_stderr.txt" 2>&1 &
PID[lowerthird]=$!; E2E_PIDS+=("${PID[lowerthird]}")
found=$(wait_other_window 30 "${PID[lowerthird]}") || die_setup "no lower-third window"
read -r _ WIN[lowerthird] <<<"$found"
xdotool windowsize "${WIN[lowerthird]}" 1280 300 windowmove "${WIN[lowerthird]}" 10 770 2>/dev/null || true
sleep 1
for id in $(xdotool search --onlyvisible --name '^bible_kelvora$'); do
  echo "window $id pid $(xdotool getwindowpid "$id" 2>/dev/null): $(window_geometry "$id")"
done >>"$EVID/actions.txt"
timeout 20 import -window root "$EVID/setup_screen.png" 2>/dev/null
xdotool windowactivate --sync "${WIN[host]}" 2>/dev/null || xdotool windowfocus "${WIN[host]}" 2>/dev/null || true

log_action "enter the game"
( enter_game "${WIN[host]}" ) >>"$EVID/actions.txt" 2>&1 || die_setup "the game could not be entered"
wait_screen game 30 || die_setup "no game after START QUIZ NOW"
for n in "${NAMES[@]}"; do ALIVE[$n]=1; CPU_LAST[$n]=$(cpu_ticks "${PID[$n]}"); CPU_SAME[$n]=0; done

# --- The random actions, with a check every CHECK_EVERY seconds.
CHECK_EVERY=${BK_SOAK_CHECK_EVERY:-5}
START=$(date +%s)
END=$((START + DURATION))
WARM_AT=$((START + DURATION / 5))
next_check=$((START + CHECK_EVERY))
ts_at_check=$(snap_ts); keys_since_check=0
while [ "$(date +%s)" -lt "$END" ]; do
  random_action
  sleep "0.$((RANDOM % 20 + 5))"
  now=$(date +%s)
  if [ "$now" -ge "$next_check" ]; then
    check_all
    next_check=$((now + CHECK_EVERY))
    [ "$CRASHES" -gt 0 ] && [ "${ALIVE[host]}" = 0 ] && break
  fi
done
check_all
write_report
verdict
