#!/usr/bin/env bash
# xvfb.sh <command> [args...]: runs the command under a new virtual X server of its own, the one
# that the end-to-end tests, the tools and the benchmarks start when there is no display. The
# screen is 1920x1080x24 unless BK_XVFB_SCREEN says otherwise (for example 3840x1480x24).
# The server picks a free display number itself (-displayfd) and reports it once it accepts
# clients, so any number of these can start at the same moment: the tests run side by side.
# -noreset: by default Xvfb resets when its last client leaves, and a program that connects during
# the reset is refused ("could not connect to display") and aborts; the tests close the program
# and start it again, so they would hit that now and then.
set -uo pipefail

run=$(mktemp -d)
Xvfb -displayfd 3 -screen 0 "${BK_XVFB_SCREEN:-1920x1080x24}" -noreset -nolisten tcp \
  3>"$run/display" 2>"$run/xvfb.log" &
xvfb=$!
stop() {
  kill "$xvfb" 2>/dev/null
  wait "$xvfb" 2>/dev/null
  rm -rf "$run"
}
trap stop EXIT
trap 'exit 143' TERM INT

for _ in $(seq 300); do
  [ -s "$run/display" ] && break
  if ! kill -0 "$xvfb" 2>/dev/null; then
    echo "xvfb.sh: Xvfb did not start:" >&2
    cat "$run/xvfb.log" >&2
    exit 1
  fi
  sleep 0.05
done
[ -s "$run/display" ] || { echo "xvfb.sh: Xvfb gave no display within 15 s" >&2; exit 1; }
DISPLAY=:$(tr -d '[:space:]' <"$run/display")
export DISPLAY

"$@"
