# Pieces of the soak run (real_soak.sh): clicks and grabs in the host window, the random actions,
# the liveness checks and the report. Source after tests/e2e/lib.sh.

KEYS=(1 2 3 4 1 2 3 4 l l Return f f space n n n r x p a s m t Escape e)
KEYS_SENT=0 CLICKS_SENT=0

log_action() { echo "$(date +%T.%N | cut -c1-12) #$ACTIONS $*" >>"$EVID/actions.txt"; }
hclick() { xdotool mousemove --window "${WIN[host]}" "$1" "$2" click 1 2>/dev/null || true; sleep "${3:-0.3}"; }
hgrab() { timeout 20 import -window "${WIN[host]}" "$1" 2>/dev/null; }

# The snapshot's write time and the screen it names ("game", "failed", "success").
snap_ts() { jq -r '.ts' "$SNAP" 2>/dev/null || echo none; }
snap_screen() { jq -r '.payload.uiScreen' "$SNAP" 2>/dev/null || echo none; }
snap_reveal() { jq -r '.payload.revealState' "$SNAP" 2>/dev/null || echo none; }
wait_screen() {
  for _ in $(seq $(($2 * 10))); do [ "$(snap_screen)" = "$1" ] && return 0; sleep 0.1; done
  return 1
}

# wait_other_window <seconds> [pid]: "pid id" of a program window that is not the host's (or
# that belongs to the given process).
wait_other_window() {
  local limit=$1 want=${2:-} id p
  for _ in $(seq $((limit * 5))); do
    for id in $(xdotool search --onlyvisible --name '^bible_kelvora$' 2>/dev/null); do
      p=$(xdotool getwindowpid "$id" 2>/dev/null) || continue
      if [ -n "$want" ] && [ "$p" = "$want" ] || [ -z "$want" ] && [ "$p" != "${PID[host]}" ]; then
        echo "$p $id"; return 0
      fi
    done
    sleep 0.2
  done
  return 1
}

# try_patch <colour> <what> [tries]: clicks the centre of the largest button-sized patch of that
# colour in the host window; fails quietly when there is none.
try_patch() {
  local probe x y i
  probe=$(mktemp --suffix=.png -p "$E2E_DIR")
  for ((i = 0; i < ${3:-1}; i++)); do
    if hgrab "$probe"; then
      read -r x y <<<"$(largest_patch_centre "$probe" "$1" 2500)"
      if [ "${x:-0}" != 0 ] || [ "${y:-0}" != 0 ]; then
        rm -f "$probe"
        log_action "click $2 at $x,$y"
        CLICKS_SENT=$((CLICKS_SENT + 1)); ACTIONS=$((ACTIONS + 1))
        hclick "$x" "$y" 0.3
        return 0
      fi
    fi
    sleep 0.3
  done
  rm -f "$probe"
  return 1
}

send_key() {
  log_action "key $1"
  xdotool key --window "${WIN[host]}" "$1" 2>/dev/null || xdotool key "$1" 2>/dev/null || true
  KEYS_SENT=$((KEYS_SENT + 1)); ACTIONS=$((ACTIONS + 1)); keys_since_check=$((keys_since_check + 1))
}

# Points of the 1280x720 host view: the four answer plates, the round buttons under them, the
# lifeline chips and the top bar's mute and theme buttons.
SPOTS=("340 470" "940 470" "340 560" "940 560" "400 650" "640 650" "880 650"
       "420 130" "520 130" "620 130" "720 130" "1153 38" "1249 38")
spot_click() {
  local p=${SPOTS[$((RANDOM % ${#SPOTS[@]}))]}
  log_action "click spot $p"
  CLICKS_SENT=$((CLICKS_SENT + 1)); ACTIONS=$((ACTIONS + 1))
  # shellcheck disable=SC2086
  hclick $p 0.1
}

# EXIT on the failed screen: the button beside RETRY in a row centred in the window.
click_failed_exit() {
  local probe x y
  probe=$(mktemp --suffix=.png -p "$E2E_DIR")
  sleep 1
  hgrab "$probe" || return 1
  read -r x y <<<"$(exit_point "$probe")"
  rm -f "$probe"
  [ "$x" != 0 ] || return 1
  log_action "click EXIT (failed screen) at $x,$y"
  ACTIONS=$((ACTIONS + 1)); CLICKS_SENT=$((CLICKS_SENT + 1))
  hclick "$x" "$y" 2
}

# From the welcome screen back into a game (after EXIT on the failed screen).
reenter_game() {
  log_action "enter the game again"
  ACTIONS=$((ACTIONS + 3)); CLICKS_SENT=$((CLICKS_SENT + 3))
  ( enter_game "${WIN[host]}" ) >>"$EVID/actions.txt" 2>&1 || log_action "entering the game failed"
  wait_screen game 20 || true
}

random_action() {
  local r=$((RANDOM % 100))
  case $(snap_screen) in
    success)
      # PLAY LAST QUESTION only: EXIT here ends the program by design.
      try_patch '#18B84A' "PLAY LAST QUESTION" 10 || true
      return ;;
    failed)
      if [ "$r" -lt 12 ]; then
        click_failed_exit && reenter_game
      else
        try_patch '#18B84A' "RETRY" 10 || true
      fi
      return ;;
  esac
  if [ "$r" -lt 80 ]; then
    send_key "${KEYS[$((RANDOM % ${#KEYS[@]}))]}"
  elif [ "$r" -lt 90 ]; then
    spot_click
  elif [ "$r" -lt 99 ]; then
    # The lifeline dialogs' buttons: CLOSE (gold), COMPUTER POLL (cyan), START (green), STOP (red).
    local colours=('#FFD24A' '#00E5FF' '#18B84A' '#D13A3A')
    try_patch "${colours[$((RANDOM % 4))]}" "patch" 1 || true
  else
    log_action "settings and back"; ACTIONS=$((ACTIONS + 2)); CLICKS_SENT=$((CLICKS_SENT + 2))
    hclick 1201 38 1.5; hclick 34 40 1.5
  fi
}

cpu_ticks() { awk '{print $14 + $15}' "/proc/$1/stat" 2>/dev/null; }

keep_evidence() { # <process> <what>
  local tag
  tag="$1_$(date +%H%M%S)"
  echo "$(date +%T) $1: $2 (after $ACTIONS actions)" >>"$EVID/faults.txt"
  tail -n 40 "$EVID/actions.txt" >"$EVID/${tag}_last_actions.txt"
  [ -n "${WIN[$1]:-}" ] && timeout 20 import -window "${WIN[$1]}" "$EVID/${tag}.png" 2>/dev/null || true
}

# The host answers keys: after a key, the snapshot is written again. When it is not, close what
# may cover the game (a dialog, the settings, a result screen) and try once more.
host_answers() {
  local before
  [ "$keys_since_check" -eq 0 ] && return 0
  [ "$(snap_ts)" != "$ts_at_check" ] && return 0
  RECOVERIES=$((RECOVERIES + 1))
  log_action "no snapshot since the last check: closing what covers the game"
  case $(snap_screen) in
    success) try_patch '#18B84A' "PLAY LAST QUESTION" 6 || true ;;
    failed) try_patch '#18B84A' "RETRY" 6 || true ;;
    *) try_patch '#FFD24A' "CLOSE" 2 || try_patch '#00E5FF' "COMPUTER POLL" 2 || hclick 34 40 1.5 ;;
  esac
  sleep 1
  before=$(snap_ts)
  # Keys that must move the game from where it stands: a locked answer takes no selection (the
  # reveal moves it), a revealed one moves on with NEXT.
  local probes="2 3" last=4
  case $(snap_reveal) in
    locked) probes=f last=f ;;
    revealed) probes=n last=n ;;
  esac
  for k in $probes; do
    send_key "$k"
    for _ in $(seq 30); do [ "$(snap_ts)" != "$before" ] && return 0; sleep 0.1; done
  done
  hclick 34 40 1.5; try_patch '#FFD24A' "CLOSE" 2 || true
  send_key "$last"
  for _ in $(seq 50); do [ "$(snap_ts)" != "$before" ] && return 0; sleep 0.1; done
  return 1
}

check_all() {
  local n state probe cpu now
  now=$(date +%s)
  CHECKS=$((CHECKS + 1))
  probe="$E2E_DIR/check.png"
  for n in "${NAMES[@]}"; do
    [ "${ALIVE[$n]}" = 1 ] || continue
    state=$(awk '/^State/{print $2}' "/proc/${PID[$n]}/status" 2>/dev/null || true)
    if [ -z "$state" ] || [ "$state" = Z ]; then
      ALIVE[$n]=0; CRASHES=$((CRASHES + 1))
      keep_evidence "$n" "process ended (state '${state:-gone}')"
      continue
    fi
    if ! xdotool getwindowname "${WIN[$n]}" >/dev/null 2>&1 || ! timeout 20 import -window "${WIN[$n]}" "$probe" 2>/dev/null; then
      mark_hang "$n" "window does not answer"
      continue
    fi
    cpu=$(cpu_ticks "${PID[$n]}")
    if [ "$cpu" = "${CPU_LAST[$n]}" ]; then CPU_SAME[$n]=$((CPU_SAME[$n] + 1)); else CPU_SAME[$n]=0; fi
    CPU_LAST[$n]=$cpu
    # Every window polls or redraws several times a second: one that used no CPU time over six
    # checks in a row (an idle output window uses a few ticks per check) is stuck.
    [ "${CPU_SAME[$n]}" -ge 6 ] && mark_hang "$n" "no CPU time used for $((6 * CHECK_EVERY)) s"
    RSS1[$n]=$(rss_kb "${PID[$n]}")
    [ -z "${RSSFIRST[$n]:-}" ] && RSSFIRST[$n]=${RSS1[$n]}
    if [ "$now" -ge "$WARM_AT" ] && [ -z "${RSS0[$n]:-}" ]; then RSS0[$n]=${RSS1[$n]}; ACT0[$n]=$ACTIONS; fi
    echo "$(date +%T) $ACTIONS $n ${RSS1[$n]} $cpu" >>"$EVID/rss.txt"
  done
  if [ "${ALIVE[host]}" = 1 ] && ! host_answers; then
    mark_hang host "the snapshot did not change after keys"
  fi
  ts_at_check=$(snap_ts); keys_since_check=0
}

declare -A HUNG RSSFIRST
mark_hang() {
  [ -n "${HUNG[$1]:-}" ] && return 0
  HUNG[$1]=1; HANGS=$((HANGS + 1))
  keep_evidence "$1" "hang: $2"
}

growth_pct() { # <from> <to>
  awk -v a="$1" -v b="$2" 'BEGIN { if (a > 0) printf "%.1f", (b - a) * 100 / a; else print "n/a" }'
}

write_report() {
  local n g per
  {
    echo "Soak of the real program"
    echo "duration: ${DURATION} s (checks every ${CHECK_EVERY} s: ${CHECKS}), session seed ${SEED}, action draw ${BK_SOAK_DRAW:-1}"
    echo "actions sent: ${ACTIONS} (keys ${KEYS_SENT}, clicks ${CLICKS_SENT})"
    echo "crashes: ${CRASHES}"
    echo "hangs: ${HANGS}"
    echo "recoveries (a dialog, screen or settings closed because keys did not reach the game): ${RECOVERIES}"
    echo "games ended on a result screen: $(grep -c 'RETRY\|PLAY LAST QUESTION\|EXIT (failed' "$EVID/actions.txt")"
    echo
    printf '%-11s %8s %14s %14s %12s %9s %20s\n' process pid "RSS start kB" "RSS warm kB" "RSS end kB" "growth %" "kB per 1000 actions"
    for n in "${NAMES[@]}"; do
      g=$(growth_pct "${RSS0[$n]:-0}" "${RSS1[$n]:-0}")
      per=$(awk -v a="${RSS0[$n]:-0}" -v b="${RSS1[$n]:-0}" -v x="${ACT0[$n]:-0}" -v y="$ACTIONS" \
            'BEGIN { if (y > x && a > 0) printf "%.0f", (b - a) * 1000 / (y - x); else print "n/a" }')
      printf '%-11s %8s %14s %14s %12s %9s %20s\n' "$n" "${PID[$n]:-?}" "${RSSFIRST[$n]:-?}" "${RSS0[$n]:-?}" "${RSS1[$n]:-?}" "$g" "$per"
    done
    echo
    [ -s "$EVID/faults.txt" ] && { echo "faults:"; cat "$EVID/faults.txt"; }
    echo "evidence: $EVID"
  } >"$REPORT"
  cat "$REPORT"
}

verdict() {
  local n g bad=0
  [ "$CRASHES" -eq 0 ] || { echo "FAIL: $CRASHES crash(es)" >&2; bad=1; }
  [ "$HANGS" -eq 0 ] || { echo "FAIL: $HANGS hang(s)" >&2; bad=1; }
  if [ -n "${BK_SOAK_MAX_GROWTH:-}" ]; then
    for n in "${NAMES[@]}"; do
      g=$(growth_pct "${RSS0[$n]:-0}" "${RSS1[$n]:-0}")
      if [ "$g" = n/a ] || awk -v g="$g" -v m="$BK_SOAK_MAX_GROWTH" 'BEGIN { exit !(g > m) }'; then
        echo "FAIL: RSS of $n grew $g % after warm-up (limit $BK_SOAK_MAX_GROWTH %)" >&2; bad=1
      fi
    done
  fi
  [ "$bad" = 0 ] && echo "soak: ok"
  return "$bad"
}

die_setup() {
  hgrab "$EVID/setup_failed.png" || true
  echo "setup failed: $*" | tee -a "$EVID/faults.txt" >&2
  { echo "Soak of the real program"; echo "setup failed: $*"; echo "evidence: $EVID"; } >"$REPORT"
  exit 1
}

soak_teardown() {
  local rc=$?
  cp "$HOME/Documents/bk_sync/seed_$SEED.json" "$EVID/last_snapshot.json" 2>/dev/null || true
  # The contestant output is the launcher's child, not ours: end it by its id.
  [ -n "${PID[contestant]:-}" ] && kill "${PID[contestant]}" 2>/dev/null
  e2e_teardown "$rc"
  exit "$rc"
}
