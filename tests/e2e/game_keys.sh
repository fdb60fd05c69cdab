#!/usr/bin/env bash
# A whole game in the host window, driven by real key presses and observed through the snapshot
# and index files the host publishes: CONTINUE, a held R restarting once, then 1-4 / L / F / N
# over five levels, Shift+L ignored, a held L locking once, X removing two wrong options, and Escape ending the game on the
# failed screen with the level-5 safe haven amount. A screenshot after every step goes to
# $E2E_OUT (default: a folder that is removed at the end).
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib.sh"
source "$here/game_lib.sh"
game_setup

host_start 4242
shot welcome
continue_to_game
check_index
shot level1_idle
[ "$(snap .selectedIndex)" = null ] || fail "a fresh question has a selection"
[ "$(snap .playableLevels)" = 15 ] || fail "playableLevels $(snap .playableLevels)"
[ "$(snap '.guaranteedLevels')" = "[5,10]" ] || fail "guaranteedLevels $(snap .guaranteedLevels)"

key_for() { echo $(( $1 + 1 )); }

# Held R: the key repeats for a second, yet the game restarts once (each restart counts a round).
round=$(snap .round)
xdotool keydown r; sleep 1; xdotool keyup r
wait_snap ".round > $round and .level == 1 and .revealState == \"idle\"" || fail "held R did not restart"
sleep 1
[ "$(snap .round)" = "$((round + 1))" ] || fail "held R restarted $(( $(snap .round) - round )) times"
shot restarted_once

# play_level <level> [hold]: select the correct option by its number key, lock, reveal, next.
play_level() {
  local level=$1 how=${2:-plain} c tick
  wait_snap ".level == $level and .revealState == \"idle\"" || fail "level $level not shown"
  c=$(snap .correctIndex)
  press "$(key_for "$c")"
  wait_snap ".selectedIndex == $c" || fail "key $(key_for "$c") did not select option $c"
  shot "level${level}_selected"
  tick=$(snap .animTick)
  case $how in
    shift)
      # Shift+L is not a shortcut: nothing changes.
      press shift+l
      sleep 0.6
      [ "$(snap .revealState)" = '"idle"' ] || fail "Shift+L locked the answer"
      [ "$(snap .animTick)" = "$tick" ] || fail "Shift+L started a cue"
      press l ;;
    hold)
      # Held for a second: the key repeats, the answer locks once.
      xdotool keydown l; sleep 1; xdotool keyup l ;;
    *) press l ;;
  esac
  wait_snap '.revealState == "locked" and .animPhase == "lock"' || fail "L did not lock at level $level"
  sleep 0.5
  [ "$(snap .animTick)" = "$((tick + 1))" ] || fail "lock cue counted $(( $(snap .animTick) - tick )) times"
  shot "level${level}_locked"
  press f
  wait_snap '.revealState == "revealed" and .isCorrect == true and .showReference == true' \
    || fail "F did not reveal a right answer at level $level"
  wait_snap ".animPhase == \"reveal_correct\" and .animTick == $((tick + 2))" || fail "no correct-reveal cue"
  shot "level${level}_revealed"
  sleep 1.5 # the reveal effects run out
  press n
  wait_snap ".level == $((level + 1)) and .revealState == \"idle\" and .selectedIndex == null" \
    || fail "N did not move on from level $level"
  check_index
}

play_level 1
play_level 2 shift
play_level 3 hold

# 50:50 on level 4: two wrong options go, the right one stays, the lifeline is used up.
wait_snap '.level == 4'
press x
wait_snap '.lifeline5050Available == false and (.disabledOptions | length) == 2' || fail "X did not remove two options"
c=$(snap .correctIndex)
[ "$(snap ".disabledOptions | index($c)")" = null ] || fail "50:50 removed the right answer"
shot level4_5050
# A removed option's key is ignored.
gone=$(snap '.disabledOptions[0]')
press "$(key_for "$gone")"
sleep 0.5
[ "$(snap .selectedIndex)" = null ] || fail "a removed option was selected"
play_level 4
play_level 5

# Escape ends the game at level 6: the failed screen keeps the level-5 safe haven amount.
wait_snap '.level == 6'
safe=$(snap '.prizeLevels[4]' | tr -dc '0-9')
press Escape
wait_snap '.uiScreen == "failed" and .gameEnded == true' || fail "Escape did not end the game"
[ "$(snap .payout)" = "$safe" ] || fail "payout $(snap .payout), the level-5 amount is $safe"
[ "$(snap .finalMessage)" = '"Safe haven protected."' ] || fail "final message $(snap .finalMessage)"
check_index
sleep 1.5
shot failed
kill -0 "$BK_PID" || fail "the program ended"
close_window "$BK_ID"
rc=0; wait "$BK_PID" || rc=$?
[ "$rc" = 0 ] || fail "exit code $rc"
echo "game keys: ok ($SHOT_N screenshots in $SHOT_DIR)"
