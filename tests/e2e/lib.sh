# Shared steps of the end-to-end tests: a private home, documents and runtime folder, a
# PulseAudio null sink, and helpers to find, grab and close the program's windows.
# Expects BK_BIN (the program), BK_CLOSE (x11_close_window) and runs under xvfb-run.

set -euo pipefail

e2e_setup() {
  E2E_DIR=$(mktemp -d)
  export HOME="$E2E_DIR/home" XDG_CONFIG_HOME="$E2E_DIR/home/.config" XDG_DATA_HOME="$E2E_DIR/home/.local/share"
  export XDG_DOCUMENTS_DIR="$E2E_DIR/home/Documents"
  export XDG_RUNTIME_DIR="$E2E_DIR/runtime"
  mkdir -p "$HOME/Documents" "$XDG_CONFIG_HOME" "$XDG_RUNTIME_DIR"
  chmod 700 "$XDG_RUNTIME_DIR"
  export QT_MEDIA_BACKEND=gstreamer
  unset QT_QPA_PLATFORM
  E2E_PIDS=()
  if command -v pulseaudio >/dev/null; then
    pulseaudio --daemonize=no --exit-idle-time=-1 -n --load="module-null-sink sink_name=nullsink" \
      --load=module-native-protocol-unix --log-level=error >/dev/null 2>&1 &
    E2E_PIDS+=($!)
    for _ in $(seq 50); do pactl info >/dev/null 2>&1 && break; sleep 0.1; done
  fi
  trap e2e_teardown EXIT
}

e2e_teardown() {
  local rc=${1:-$?} f # the exit status, or the one a calling trap passes
  # A failed test shows what the programs printed (their output files go with the folder).
  if [ "$rc" -ne 0 ]; then
    for f in "$E2E_DIR"/*.txt; do
      [ -s "$f" ] && { echo "--- ${f##*/} (last 30 lines)"; tail -n 30 "$f"; } >&2
    done
  fi
  for p in "${E2E_PIDS[@]}"; do kill "$p" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$E2E_DIR"
}

# wait_for_window <title regex> [seconds]: prints the window id once it is mapped.
wait_for_window() {
  local name=$1 limit=${2:-20} id
  for _ in $(seq $((limit * 10))); do
    id=$(xdotool search --onlyvisible --name "$name" 2>/dev/null | head -n1 || true)
    if [ -n "$id" ]; then echo "$id"; return 0; fi
    sleep 0.1
  done
  echo "window '$name' did not appear within ${limit}s" >&2
  return 1
}

# window_geometry <id>: "x y width height" of the window's content area on the screen.
window_geometry() {
  xwininfo -id "$1" | awk '/Absolute upper-left X/{x=$NF} /Absolute upper-left Y/{y=$NF} /Width:/{w=$NF} /Height:/{h=$NF} END{print x, y, w, h}'
}

# The host window of a test that drives it by position: start_host <sync file> starts the
# program with seed 4242 (removing that snapshot first) and sets $pid and $id; click <x> <y>
# [pause], keys <key...> and typed <text> [ms between keys] act on it; stop_host closes it and
# checks the exit status.
start_host() {
  rm -f "$1"
  "$BK_BIN" --bk-seed=4242 >>"$E2E_DIR/out.txt" 2>&1 &
  pid=$!
  id=$(wait_for_window '^bible_kelvora$')
  sleep 1.5
}
stop_host() {
  close_window "$id"
  wait "$pid" || fail "exit code $? after closing the window"
}
click() { xdotool mousemove --window "$id" "$1" "$2" click 1; sleep "${3:-0.5}"; }
keys() { xdotool key --window "$id" "$@"; sleep 0.2; }
typed() { xdotool type --delay "${2:-60}" "$1"; sleep 0.3; }

# grab <id> <file.png>
grab() { import -window "$1" "$2"; }

# pixel <file.png> <x> <y>: the pixel as "r,g,b"
pixel() { convert "$1" -format "%[fx:int(255*u.p{$2,$3}.r)],%[fx:int(255*u.p{$2,$3}.g)],%[fx:int(255*u.p{$2,$3}.b)]" info:; }

close_window() { "$BK_CLOSE" "$1"; }

# rss_kb <pid>: the process's resident memory in kB (nothing when it is gone).
rss_kb() { awk '/^VmRSS:/{print $2}' "/proc/$1/status" 2>/dev/null; }

# shows_save_animation <file.png>: the centre of a 1280x720 window shows the settings' save
# animation (its green disc).
shows_save_animation() {
  local r g b
  IFS=, read -r r g b <<<"$(pixel "$1" 640 360)"
  [ "$g" -gt 140 ] && [ "$r" -lt 90 ] && [ "$b" -lt 120 ]
}

# exit_point <file.png>: "x y" of EXIT on a result screen of a 1280x720 window: it sits beside the
# green RETRY (or PLAY LAST QUESTION) in a row centred in the window. "0 0" when there is none.
exit_point() {
  local x y
  read -r x y <<<"$(largest_patch_centre "$1" '#18B84A' 2500)"
  if [ "${x:-0}" = 0 ]; then echo "0 0"; else echo "$((1280 - x)) $y"; fi
}

fail() { echo "FAIL: $*" >&2; exit 1; }

# largest_patch_centre <file.png> <colour> [least area]: "x y" of the largest connected area of
# that colour of at least that many pixels ("0 0" when there is none).
largest_patch_centre() {
  convert "$1" -fill black -fuzz 6% +opaque "$2" -fill white -opaque "$2" \
    -define connected-components:verbose=true -connected-components 8 null: 2>/dev/null |
    awk -v least="${3:-0}" '$NF ~ /255,255,255|gray\(255\)|white/ { if ($4 > best && $4 >= least) { best = $4; c = $3 } }
         END { if (c == "") { print "0 0"; exit } split(c, p, ","); printf "%d %d\n", p[1], p[2] }'
}

# click_patch <window id> <colour> <what> [seconds]: waits until a button-sized patch of that
# colour shows in the window, then clicks its centre (buttons are found by their fill, as a
# user finds them; confetti, icons and letters are smaller).
click_patch() {
  local id=$1 colour=$2 what=$3 limit=${4:-40} probe x y i
  probe=$(mktemp --suffix=.png)
  for ((i = 0; i < limit * 4; i++)); do
    grab "$id" "$probe" 2>/dev/null || true
    read -r x y <<<"$(largest_patch_centre "$probe" "$colour" 2500)"
    if [ "${x:-0}" != 0 ] || [ "${y:-0}" != 0 ]; then
      rm -f "$probe"
      xdotool mousemove --window "$id" "$x" "$y" click 1
      return 0
    fi
    sleep 0.25
  done
  rm -f "$probe"
  fail "$what did not appear"
}

# enter_game <window id>: from the welcome screen to the first question as a host gets there:
# CONTINUE, SKIP TO END on the spoken instructions, START QUIZ NOW on their summary.
enter_game() {
  click_patch "$1" '#00E5FF' "CONTINUE" 20
  click_patch "$1" '#A43DF5' "SKIP TO END" 60 # shown once the first step has been spoken
  sleep 0.6 # the summary's entrance
  click_patch "$1" '#FFD24A' "START QUIZ NOW" 20
}
