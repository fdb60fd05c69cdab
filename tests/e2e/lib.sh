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

# grab <id> <file.png>
grab() { import -window "$1" "$2"; }

# pixel <file.png> <x> <y>: the pixel as "r,g,b"
pixel() { convert "$1" -format "%[fx:int(255*u.p{$2,$3}.r)],%[fx:int(255*u.p{$2,$3}.g)],%[fx:int(255*u.p{$2,$3}.b)]" info:; }

close_window() { "$BK_CLOSE" "$1"; }

fail() { echo "FAIL: $*" >&2; exit 1; }
