#!/usr/bin/env bash
# Screenshots of the instruction screen, the privacy policy and the verse background, taken from
# the real program under Xvfb with a PulseAudio null sink, for a person to look at.
# Usage: tools/screenshots/instructions_tour.sh [build folder] [output folder]
#   (defaults: build/ of this tree, and a new temporary folder, printed at the end)
# Needs xvfb-run, xdotool, imagemagick and pulseaudio (scripts/packages.txt).
set -euo pipefail

root=$(cd "$(dirname "$0")/../.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
out=${2:-$(mktemp -d)}
mkdir -p "$out"
out=$(cd "$out" && pwd)

# Run the rest inside a private X server.
if [ -z "${BK_TOUR_IN_XVFB:-}" ]; then
  BK_TOUR_IN_XVFB=1 exec bash "$root/tests/e2e/xvfb.sh" "$0" "$build" "$out"
fi

export BK_BIN="$build/bin/bible_kelvora"
source "$root/tests/e2e/lib.sh"
e2e_setup

# click <window> <x> <y>: a left click at a point of the window's content (1280x720 layout).
click() { xdotool mousemove --window "$1" "$2" "$3" click 1; }

"$BK_BIN" --bk-seed=4242 >"$out/program.log" 2>&1 &
E2E_PIDS+=($!)
id=$(wait_for_window '^bible_kelvora$')
sleep 2
grab "$id" "$out/1_welcome.png"

# The privacy policy, over the welcome screen, then back.
click "$id" 735 483 # Privacy Policy, beside GAME HISTORY
sleep 1.5
grab "$id" "$out/2_privacy_policy.png"
xdotool mousemove --window "$id" 640 400 click 5 click 5 click 5 click 5 click 5 click 5 click 5 click 5
sleep 1
grab "$id" "$out/3_privacy_policy_contact.png"
click "$id" 28 28
sleep 1

# CONTINUE: the instructions. Step 1 appears 1 s after the music and is spoken.
click "$id" 555 411
sleep 0.8
grab "$id" "$out/4_instructions_intro_flash.png"
sleep 2.5
grab "$id" "$out/5_instruction_step1_speaking.png"
# Wait for the narration to end (or its 20 s watchdog): the step's buttons come back.
sleep 20
grab "$id" "$out/6_instruction_step1_buttons.png"

# NEXT INSTRUCTION (step 2, spoken), then, once its buttons are back, SKIP TO END: the summary
# with the lifeline badges. The buttons stand where 6_instruction_step1_buttons.png shows them.
click "$id" 640 524
sleep 2
grab "$id" "$out/7_instruction_step2.png"
sleep 22
click "$id" 640 470
sleep 2.5
grab "$id" "$out/8_instruction_summary.png"

# The verse background alone, from the view tests (saved by the test itself).
BK_SHOTS="$out" QT_QPA_PLATFORM=xcb "$build/tests/instructions/instruction_view_tests" \
  InstructionScreen::test_backgroundLetsPressesThroughAndMovesItsVerses >/dev/null

echo "screenshots in $out:"
ls -1 "$out"
