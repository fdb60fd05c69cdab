#!/usr/bin/env bash
# Resident memory of the host window over repeated trips out of a game and back in: Escape (the
# contestant leaves), EXIT on the result screen, then CONTINUE, SKIP TO END and START QUIZ NOW on
# the spoken instructions. Prints VmRSS after each trip, to tell a one-time cache (growth that
# stops) from a leak per trip (growth that goes on).
#
#   reentry_rss.sh [trips] [build dir]     (default 20 trips, build/ of this checkout)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
trips=${1:-20}
build=$(cd "${2:-$root/build}" && pwd)
if [ -z "${DISPLAY:-}" ]; then
  exec bash "$root/tests/e2e/xvfb.sh" bash "$0" "$trips" "$build"
fi
export BK_BIN="$build/bin/bible_kelvora" BK_CLOSE="$build/tests/e2e/x11_close_window"
source "$root/tests/e2e/lib.sh"
source "$root/tests/e2e/game_lib.sh"
e2e_setup

click_exit() {
  local probe x y
  probe=$(mktemp --suffix=.png -p "$E2E_DIR")
  for _ in $(seq 40); do
    grab "$BK_ID" "$probe" 2>/dev/null || true
    read -r x y <<<"$(exit_point "$probe")"
    [ "$x" != 0 ] && break
    sleep 0.25
  done
  [ "$x" != 0 ] || fail "no result screen"
  click_at "$x" "$y"
}

host_start 5151
continue_to_game
echo "trip rss_kb"
echo "0 $(rss_kb "$BK_PID")"
for ((t = 1; t <= trips; t++)); do
  press Escape
  wait_snap '.gameEnded == true' 15 || fail "the game did not end"
  click_exit
  sleep 1.5
  continue_to_game
  sleep 1
  echo "$t $(rss_kb "$BK_PID")"
done
