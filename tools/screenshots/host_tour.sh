#!/usr/bin/env bash
# Screenshots of the host window for a person to look at: the question states, the reveal (right
# with the reference panel, and wrong), every lifeline, the success and failed screens, the light
# theme and a compact 800x500 window. Runs the built program under Xvfb on a fixed seed.
# Usage: host_tour.sh <output folder> [build dir]
set -euo pipefail
[ $# -ge 1 ] || { echo "usage: $0 <output folder> [build dir]" >&2; exit 2; }
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
mkdir -p "$1"
out=$(cd "$1" && pwd)
build=$(cd "${2:-$root/build}" && pwd)
if [ -z "${DISPLAY:-}" ]; then
  exec bash "$root/tests/e2e/xvfb.sh" bash "$0" "$out" "$build"
fi
export BK_BIN="$build/bin/bible_kelvora" BK_CLOSE="$build/tests/e2e/x11_close_window"
source "$root/tests/e2e/lib.sh"
source "$root/tests/e2e/game_lib.sh"
e2e_setup
SHOT_DIR=$out

# Points of the 1280x720 layout (the dialogs are centred in the window).
DIALOG_CLOSE="640 459"      # CLOSE of the host countdown
THEME_BUTTON="1249 38"      # the sun / moon of the top bar
COMPUTER_POLL="571 373"     # COMPUTER POLL of the audience choice
POLL_CLOSE="640 442"        # CLOSE of the audience poll
RETRY_BUTTON="490 552"      # RETRY of the failed screen

step_to() { # step_to <level>: answer right until that level shows
  while [ "$(snap .level)" -lt "$1" ]; do
    local c l; c=$(snap .correctIndex); l=$(snap .level)
    press $((c + 1)) l f
    wait_snap '.revealState == "revealed"'
    sleep 1.5
    press n
    wait_snap ".level == $((l + 1)) and .revealState == \"idle\""
  done
}
close_window_and_wait() { close_window "$BK_ID"; wait "$BK_PID" 2>/dev/null || true; sleep 0.5; }

# 1. One game: question states, lifelines, a wrong answer, the failed screen, the light theme.
host_start 4242
shot welcome
continue_to_game
shot idle
c=$(snap .correctIndex)
press $((c + 1)); wait_snap ".selectedIndex == $c"; sleep 0.4
shot selected
press l; wait_snap '.revealState == "locked"'; sleep 0.6
shot locked
press f; wait_snap '.revealState == "revealed"'; sleep 1.2
shot revealed_right_reference
sleep 0.5; press n; wait_snap '.level == 2 and .revealState == "idle"'; sleep 0.6

press x; wait_snap '.lifeline5050Available == false'; sleep 0.8
shot lifeline_5050
press p; sleep 1.2
shot lifeline_phone_host_countdown
click_at $DIALOG_CLOSE; wait_snap '.lifelinePhoneAvailable == false'; sleep 0.8
press a; sleep 1.2
shot lifeline_audience_choice
click_at $COMPUTER_POLL; sleep 1.5
shot lifeline_audience_computer_poll
click_at $POLL_CLOSE; wait_snap '.lifelineAudienceAvailable == false'; sleep 0.8
before=$(snap .prompt)
press s; wait_snap '.lifelineSwitchAvailable == false'; sleep 1
[ "$(snap .prompt)" != "$before" ] || echo "note: the switch kept the prompt" >&2
shot lifeline_switch_new_question

c=$(snap .correctIndex)
w=$(( (c + 1) % 4 ))
press $((w + 1)) l f
wait_snap '.revealState == "revealed" and .isCorrect == false'; sleep 1.0
shot revealed_wrong
wait_snap '.uiScreen == "failed"' 20; sleep 1.5
shot failed
click_at $RETRY_BUTTON
wait_snap '.uiScreen == "game" and .level == 1 and .revealState == "idle"' 20; sleep 1
click_at $THEME_BUTTON
xdotool mousemove --window "$BK_ID" 640 600 # no tooltip in the picture
sleep 1
c=$(snap .correctIndex)
press $((c + 1)); sleep 0.6
shot light_theme
close_window_and_wait

# 2. A game of two questions (stored settings) up to the success screen.
conf="$XDG_CONFIG_HOME/BibleKelvora"
mkdir -p "$conf"
printf '[General]\nbk_app_settings_v1="{\\"questionsPerGame\\":2}"\n' >"$conf/bible_kelvora.conf"
host_start 4343
continue_to_game
[ "$(snap .playableLevels)" = 2 ] || echo "note: playableLevels is $(snap .playableLevels), not 2" >&2
step_to 2
c=$(snap .correctIndex)
press $((c + 1)) l f
wait_snap '.revealState == "revealed"'; sleep 1.5
press n # past the last question
wait_snap '.uiScreen == "success"' 30; sleep 2
shot success
close_window_and_wait
rm -f "$conf/bible_kelvora.conf"

# 3. A compact window of 800x500.
host_start 4444 800 500
shot compact_welcome
continue_to_game
c=$(snap .correctIndex)
press $((c + 1)) l; wait_snap '.revealState == "locked"'; sleep 0.6
shot compact_locked
press f; wait_snap '.revealState == "revealed"'; sleep 1.2
shot compact_revealed
close_window_and_wait
echo "host tour: $SHOT_N screenshots in $out"
