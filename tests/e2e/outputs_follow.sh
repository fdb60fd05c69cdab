#!/usr/bin/env bash
# The output windows as a host uses them: from the settings' Output tab the host starts the
# contestant view with real clicks; a second "bible_kelvora" window appears (its own process,
# started with the output mode and the host's seed) and its answer plates follow the host's keys:
# gold for the selection, a gold glow on lock, green for a right answer, red and green for a wrong
# one, then the end card. The lower third, started from the game's gear, replaces the contestant
# window; STOP OUTPUT closes it and START OUTPUT brings it back; its tiles follow the host and
# Escape brings its end card. When the host window closes, the output keeps its last picture and
# runs on. Screenshots go to $E2E_OUT when set.
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib.sh"
source "$here/game_lib.sh"
game_setup

# Dark palette colours of the plates.
GOLD='#FFD24A' GREEN='#18B84A' RED='#D13A3A'
# The two windows side by side on the 1920x1080 screen: neither covers the other, so a grab
# and a click reach the window meant.
W=940 H=540 OUT_X=975 OUT_Y=10

# --- Helpers on pictures of the output window.
OUT_N=0
# oshot <name>: a numbered screenshot of the output window, its file in SHOT.
oshot() {
  OUT_N=$((OUT_N + 1))
  SHOT=$(printf '%s/out%02d_%s.png' "$SHOT_DIR" "$OUT_N" "$1")
  grab "$OUT_ID" "$SHOT"
}
# patch_box <png> <colour> [least area] [fuzz %]: "x0 y0 x1 y1 area" of the largest connected
# area of that colour; fails when there is none of that size.
patch_box() {
  convert "$1" -fill black -fuzz "${4:-8}%" +opaque "$2" -fill white -opaque "$2" \
    -define connected-components:verbose=true -connected-components 8 null: 2>/dev/null |
    awk -v least="${3:-1500}" '$NF ~ /255,255,255|gray\(255\)|white/ { if ($4 > best) { best = $4; g = $2 } }
      END { if (g == "" || best < least) exit 1
            split(g, p, /[x+]/); printf "%d %d %d %d %d\n", p[3], p[4], p[3] + p[1], p[4] + p[2], best }'
}
# share <png> "<x0 y0 x1 y1>" <colour> [fuzz %]: per cent of the box's pixels of that colour.
share() {
  local x0 y0 x1 y1
  read -r x0 y0 x1 y1 _ <<<"$2"
  convert "$1" -crop "$((x1 - x0))x$((y1 - y0))+$x0+$y0" +repage -fuzz "${4:-8}%" \
    -fill black +opaque "$3" -fill white -opaque "$3" -colorspace gray -format '%[fx:int(100*mean)]' info:
}
# warmth <png> "<x0 y0 x1 y1>": mean red level (0..255) of the box, a glow's trace on black.
warmth() {
  local x0 y0 x1 y1
  read -r x0 y0 x1 y1 _ <<<"$2"
  convert "$1" -crop "$((x1 - x0))x$((y1 - y0))+$x0+$y0" +repage -format '%[fx:int(255*mean.r)]' info:
}
# wait_patch <name> <colour> [seconds] [least area]: screenshots until a plate of that colour shows;
# sets SHOT and BOX.
wait_patch() {
  local i
  for ((i = 0; i < ${3:-6} * 4; i++)); do
    oshot "$1"
    if BOX=$(patch_box "$SHOT" "$2" "${4:-1500}"); then return 0; fi
    rm -f "$SHOT"; OUT_N=$((OUT_N - 1)); sleep 0.25
  done
  oshot "$1"
  fail "$1: no $2 plate in the output window ($SHOT)"
}
no_patch() { ! patch_box "$1" "$2" "${3:-1500}" >/dev/null; }
# end_card <png> <least plate area>: the lost game's card: its red cancel mark, small and centred,
# and no answer plate of any colour.
end_card() {
  local mark x0 x1
  mark=$(patch_box "$1" "$RED" 800) || fail "no red mark on the end card ($1)"
  read -r x0 _ x1 _ _ <<<"$mark"
  (( x1 - x0 < 100 && (x0 + x1) / 2 > W / 2 - 20 && (x0 + x1) / 2 < W / 2 + 20 )) || fail "the red patch $mark is no end card mark ($1)"
  no_patch "$1" "$GREEN" "$2" && no_patch "$1" "$GOLD" "$2" || fail "plates are left on the end card ($1)"
}
# same_column <box> <box>: each box's middle lies within the other's width (the plates' fills
# are gradients, so one colour's patch may cover more of a plate than another's).
same_column() {
  local a b
  read -r -a a <<<"$1"; read -r -a b <<<"$2"
  (( (a[0] + a[2]) / 2 > b[0] && (a[0] + a[2]) / 2 < b[2] && (b[0] + b[2]) / 2 > a[0] && (b[0] + b[2]) / 2 < a[2] ))
}
# left_of / above <box> <box>: the first box lies wholly left of / above the second.
left_of() { local a b; read -r -a a <<<"$1"; read -r -a b <<<"$2"; (( ${a[2]} <= ${b[0]} )); }
above() { local a b; read -r -a a <<<"$1"; read -r -a b <<<"$2"; (( ${a[3]} <= ${b[1]} )); }
# placed <box of i> <i> <box of j> <j>: the boxes sit as options i and j sit in the 2x2 grid
# (A B over C D).
placed() {
  local bi=$1 i=$2 bj=$3 j=$4
  if ((i % 2 < j % 2)); then left_of "$bi" "$bj" || return 1
  elif ((i % 2 > j % 2)); then left_of "$bj" "$bi" || return 1
  else same_column "$bi" "$bj" || return 1; fi
  if ((i / 2 < j / 2)); then above "$bi" "$bj" || return 1
  elif ((i / 2 > j / 2)); then above "$bj" "$bi" || return 1; fi
}

# --- Helpers on the output window and its process.
# Windows are told apart by their process: the X server may give a new window the id of one
# that has just closed.
# new_output_window: the visible "bible_kelvora" window of neither the host nor $OLD_PID.
new_output_window() {
  local id pid
  for _ in $(seq 200); do
    for id in $(xdotool search --onlyvisible --name '^bible_kelvora$' 2>/dev/null || true); do
      pid=$(xdotool getwindowpid "$id" 2>/dev/null || true)
      if [ -n "$pid" ] && [ "$pid" != "$BK_PID" ] && [ "$pid" != "${OLD_PID:-}" ]; then echo "$id"; return 0; fi
    done
    sleep 0.1
  done
  fail "no output window appeared"
}
# window_gone <pid>: waits until no window of that process is shown.
window_gone() {
  for _ in $(seq 100); do
    [ -z "$(xdotool search --onlyvisible --pid "$1" 2>/dev/null || true)" ] && return 0
    sleep 0.1
  done
  return 1
}
# running <pid>: the process exists and has not ended (a zombie has ended).
running() { [ -r "/proc/$1/stat" ] && [ "$(awk '{print $3}' "/proc/$1/stat")" != Z ]; }
# output_appears <mode word> [seed]: finds the new output window, checks its process's arguments
# (the seed, when given, is the one the host's game published) and places it right of the host.
# Sets OUT_ID and OUT_PID.
output_appears() {
  OUT_ID=$(new_output_window)
  OUT_PID=$(xdotool getwindowpid "$OUT_ID")
  E2E_PIDS+=("$OUT_PID") # started detached by the host: not this shell's child
  local args
  args=$(tr '\0' ' ' <"/proc/$OUT_PID/cmdline")
  [[ "$args" =~ \ --bk-output=$1\ --bk-seed=${2:-[0-9]+}\ $ ]] || fail "output process runs with: $args"
  xdotool windowsize --sync "$OUT_ID" "$W" "$H"
  xdotool windowmove --sync "$OUT_ID" "$OUT_X" "$OUT_Y"
  xdotool windowfocus --sync "$BK_ID" 2>/dev/null || xdotool windowfocus "$BK_ID"
  sleep 1.5
}
# output_ends: the output window goes away and its process ends.
output_ends() {
  window_gone "$OUT_PID" || { shot output_kept; fail "the window of output process $OUT_PID is still shown"; }
  for _ in $(seq 50); do running "$OUT_PID" || return 0; sleep 0.1; done
  fail "the output process $OUT_PID still runs"
}

# --- Helpers on the host's settings (the compact header of a window shorter than 600).
click() { xdotool mousemove --window "$BK_ID" "$1" "$2" click 1; sleep "${3:-0.6}"; }
OUTPUT_TAB="175 153" DROPDOWN="470 335" CONTESTANT_ITEM="225 424" LOWERTHIRD_ITEM="175 468"
START_BTN="260 451" STOP_BTN="680 451" BACK="34 37" GEAR="880 30"
# status_running: the status box's indicator is the filled green dot.
status_running() { patch_box "$SHOT_DIR/$(printf %02d "$SHOT_N")_$1.png" "$GREEN" 80 10 >/dev/null; }

host_start 4242 "$W" "$H"
shot welcome

# --- The contestant view, started from the welcome screen's SETTINGS.
click 556 304 1.5 # SETTINGS
click $OUTPUT_TAB 1
shot output_tab
click $DROPDOWN
shot dropdown
click $CONTESTANT_ITEM
click $START_BTN 1
# No game has published yet: the output starts on a clock seed and finds the host's later.
output_appears contestant
shot contestant_started
status_running contestant_started || fail "the status box does not show a running output"
oshot waiting
click $BACK 1
continue_to_game
shot game
check_index

# Level 1: a wrong option, then the right one, lock, reveal.
c=$(snap .correctIndex); w=$((3 - c)) # the option diagonally across
oshot idle; no_patch "$SHOT" "$GOLD" || fail "a plate is gold before any selection"
press $((w + 1)); wait_snap ".selectedIndex == $w"
wait_patch "selected_wrong" "$GOLD"; box_w=$BOX
press $((c + 1)); wait_snap ".selectedIndex == $c"
wait_patch "selected_right" "$GOLD"; box_c=$BOX
placed "$box_w" "$w" "$box_c" "$c" || fail "the gold plates ($box_w, $box_c) do not sit as options $w and $c"
[ "$(share "$SHOT" "$box_w" "$GOLD")" -lt 5 ] || fail "option $w stayed gold"
read -r x0 y0 x1 y1 _ <<<"$box_c"
# The strip outside the plate, away from the other row: black but for a glow.
if ((c / 2 == 0)); then ring="$x0 $((y0 - 12)) $x1 $((y0 - 2))"; else ring="$x0 $((y1 + 2)) $x1 $((y1 + 12))"; fi
[ "$(warmth "$SHOT" "$ring")" -lt 20 ] || fail "a glow round the plate before the lock"
press l; wait_snap '.revealState == "locked"'
# The lock flash glows gold for less than a second, then the plate stays gold without it.
glowing() { [ "$(warmth "$SHOT" "$ring")" -gt 30 ]; }
for _ in 1 2 3 4 5 6; do oshot lock_glow; glowing && break; rm -f "$SHOT"; OUT_N=$((OUT_N - 1)); done
glowing || fail "no gold glow round the locked plate ($SHOT)"
for _ in $(seq 12); do sleep 0.25; oshot locked; glowing || break; rm -f "$SHOT"; OUT_N=$((OUT_N - 1)); done
locked=$SHOT
[ "$(warmth "$locked" "$ring")" -lt 20 ] || fail "the lock glow did not end ($locked)"
patch_box "$locked" "$GOLD" >/dev/null || fail "the locked plate is not gold"
press f; wait_snap '.revealState == "revealed" and .isCorrect == true'
wait_patch "revealed_right" "$GREEN"
same_column "$BOX" "$box_c" || fail "the green plate $BOX is not option $c's column ($box_c)"
no_patch "$SHOT" "$GOLD" || fail "a gold plate is left after the reveal"
sleep 1.5
press n; wait_snap '.level == 2 and .revealState == "idle"'
sleep 1
oshot level2; next=$SHOT
no_patch "$next" "$GREEN" && no_patch "$next" "$GOLD" || fail "the next question kept a coloured plate"

# Level 2: a wrong answer shows red on the choice and green on the right option.
c=$(snap .correctIndex); w=$((3 - c))
press $((w + 1)); wait_snap ".selectedIndex == $w"
wait_patch "level2_selected" "$GOLD"
press l; sleep 1.2; press f
wait_snap '.revealState == "revealed" and .isCorrect == false'
sleep 2.5 # the red flash, then the right option's green flash
wait_patch "revealed_wrong" "$RED"; box_red=$BOX
box_green=$(patch_box "$SHOT" "$GREEN") || fail "no green plate after a wrong answer ($SHOT)"
placed "$box_red" "$w" "$box_green" "$c" || fail "red $box_red and green $box_green do not sit as options $w and $c"
wait_snap '.uiScreen == "failed"' 20 || fail "the game did not end after a wrong answer"
sleep 1.5
oshot end_card; end_card "$SHOT" 1500
shot host_failed

# --- A new game, and the lower third started from the game's gear replaces the contestant view.
click_patch "$BK_ID" "$GREEN" "RETRY" 20
wait_snap '.uiScreen == "game" and .level == 1 and .revealState == "idle"' 30 || fail "RETRY did not start a game"
sleep 1
click $GEAR 1.5
click $OUTPUT_TAB 1
shot output_tab_running
status_running output_tab_running || fail "the status box lost the running output"
click $DROPDOWN
shot dropdown_running
click $LOWERTHIRD_ITEM
OLD_ID=$OUT_ID OLD_PID=$OUT_PID
click $START_BTN 1
OUT_ID=$OLD_ID OUT_PID=$OLD_PID output_ends
output_appears lowerthird "$BK_SEED"
shot lowerthird_started
status_running lowerthird_started || fail "the status box does not show the lower third running"
oshot lowerthird_first
# STOP OUTPUT closes it, START OUTPUT brings it back.
click $STOP_BTN 1
shot stopped
status_running stopped && fail "the status box still shows a running output"
output_ends
OLD_PID=$OUT_PID
click $START_BTN 1
output_appears lowerthird "$BK_SEED"
shot restarted
status_running restarted || fail "the status box does not show the restarted output"
click $BACK 1.5
wait_snap '.uiScreen == "game" and .revealState == "idle"' || fail "no game after the settings"

# The lower third's tiles follow the host.
c=$(snap .correctIndex)
press $((c + 1)); wait_snap ".selectedIndex == $c"
wait_patch "lt_selected" "$GOLD" 6 800; box_c=$BOX
press l; sleep 1.2; press f
wait_snap '.revealState == "revealed" and .isCorrect == true'
sleep 0.8
wait_patch "lt_revealed_right" "$GREEN" 6 800
same_column "$BOX" "$box_c" || fail "the lower third's green tile $BOX is not option $c's column ($box_c)"
sleep 1.5
press Escape
wait_snap '.uiScreen == "failed"' || fail "Escape did not end the game"
sleep 2
oshot lt_end_card; before=$SHOT
end_card "$before" 800

# --- The host closes; the output keeps its last picture and runs on.
close_window "$BK_ID"
rc=0; wait "$BK_PID" || rc=$?
[ "$rc" = 0 ] || fail "the host ended with code $rc"
sleep 2
oshot after_host_closed; after=$SHOT
running "$OUT_PID" || fail "the output process ended with the host"
diff=$(compare -metric AE "$before" "$after" null: 2>&1 || true)
[ "$diff" = 0 ] || fail "the output's picture changed after the host closed ($diff pixels differ)"
close_window "$OUT_ID"
for _ in $(seq 50); do running "$OUT_PID" || break; sleep 0.1; done
running "$OUT_PID" && fail "the output window closed but its process runs on"
echo "outputs follow: ok ($SHOT_N host and $OUT_N output screenshots in $SHOT_DIR)"
