#!/usr/bin/env bash
# Start-up of the host window against the smallest Qt Quick window, started the same way in the
# same run under Xvfb with the same HOME (a warm-up run of each first, so caches are warm):
#  - first frame: from just before exec until the window is mapped and shows a non-flat picture
#    (first_frame_probe polls the X server every 2 ms);
#  - memory: VmRSS from /proc after the first question is shown (the host window: CONTINUE,
#    SKIP TO END and START QUIZ NOW, then the question in the published snapshot, then 1.5 s to
#    settle; the minimal window: its first frame, then the same 1.5 s).
# Usage: startup_bench.sh [build dir] [runs]   (default: build, 3 runs; the figures are medians)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
runs=${2:-3}
if [ -z "${DISPLAY:-}" ]; then
  exec bash "$root/tests/e2e/xvfb.sh" bash "$0" "$build" "$runs"
fi

export BK_BIN="$build/bin/bible_kelvora" BK_CLOSE="$build/tests/e2e/x11_close_window"
PROBE="$build/bench/startup/first_frame_probe"
MINIMAL="$build/bench/startup/startup_min_window"
for f in "$BK_BIN" "$BK_CLOSE" "$PROBE" "$MINIMAL"; do
  [ -x "$f" ] || { echo "missing $f: build the targets bible_kelvora x11_close_window first_frame_probe startup_min_window" >&2; exit 2; }
done
source "$root/tests/e2e/lib.sh"
source "$root/tests/e2e/game_lib.sh"
e2e_setup

# end_program <pid>: the program is the probe's child, not ours: poll until it is gone
# (killed after 10 s), so the next run never meets its window.
end_program() {
  for _ in $(seq 100); do [ -e "/proc/$1" ] || return 0; sleep 0.1; done
  kill "$1" 2>/dev/null || true
}

# The probe leaves the program running when its window never drew.
probe_failed() {
  local p; p=$(awk '/^pid/{print $2}' <<<"$1")
  [ -z "$p" ] || { kill "$p" 2>/dev/null; end_program "$p"; }
}

# measure_host: prints "<first frame ms> <rss kB>"
measure_host() {
  local out ms pid
  out=$("$PROBE" bible_kelvora 60 "$BK_BIN" --bk-seed=4242 2>>"$E2E_DIR/programs.log") || { probe_failed "$out"; return 1; }
  ms=$(awk '/first_frame_ms/{print $2}' <<<"$out"); pid=$(awk '/^pid/{print $2}' <<<"$out")
  BK_ID=$(awk '/^window/{print $2}' <<<"$out"); BK_SEED=4242
  SNAP="$HOME/Documents/bk_sync/seed_4242.json"; rm -f "$SNAP"
  sleep 1.5 # the welcome screen's intro
  # enter_game stops its shell when a button never shows: a subshell, so the window is closed here.
  if ! (enter_game "$BK_ID") ||
    ! wait_snap '.uiScreen == "game" and .level == 1 and (.prompt | length) > 0' 30 2>/dev/null; then
    close_window "$BK_ID"; end_program "$pid"; return 1
  fi
  sleep 1.5
  echo "$ms $(rss_kb "$pid")"
  close_window "$BK_ID"; end_program "$pid"
}

measure_minimal() {
  local out ms pid rss
  out=$("$PROBE" bk_minimal_window 60 "$MINIMAL" 2>>"$E2E_DIR/programs.log") || { probe_failed "$out"; return 1; }
  ms=$(awk '/first_frame_ms/{print $2}' <<<"$out"); pid=$(awk '/^pid/{print $2}' <<<"$out")
  sleep 1.5
  rss=$(rss_kb "$pid")
  kill "$pid"; end_program "$pid"
  echo "$ms $rss"
}

median() { sort -n | awk '{a[NR]=$1} END{print (NR%2) ? a[(NR+1)/2] : (a[NR/2]+a[NR/2+1])/2}'; }

echo "warm-up runs..." >&2
measure_minimal >/dev/null || true; measure_host >/dev/null || true
hf=(); hr=(); mf=(); mr=()
for i in $(seq "$runs"); do
  if m=$(measure_minimal) && h=$(measure_host) && [ -n "$m" ] && [ -n "$h" ]; then
    read -r f r <<<"$m"; mf+=("$f"); mr+=("$r")
    read -r f r <<<"$h"; hf+=("$f"); hr+=("$r")
    echo "run $i: minimal ${mf[-1]} ms ${mr[-1]} kB | host ${hf[-1]} ms ${hr[-1]} kB" >&2
  else
    echo "run $i failed and is left out" >&2
  fi
done
[ ${#hf[@]} -gt 0 ] || { echo "no run succeeded" >&2; exit 1; }
runs=${#hf[@]}
MF=$(printf '%s\n' "${mf[@]}" | median); MR=$(printf '%s\n' "${mr[@]}" | median)
HF=$(printf '%s\n' "${hf[@]}" | median); HR=$(printf '%s\n' "${hr[@]}" | median)
awk -v mf="$MF" -v mr="$MR" -v hf="$HF" -v hr="$HR" -v n="$runs" 'BEGIN {
  printf "startup (median of %d warm runs)      minimal window   host window   ratio (target <= 1.5)\n", n
  printf "first frame after process start   %10.1f ms   %8.1f ms   %5.2f\n", mf, hf, hf / mf
  printf "VmRSS after the first question    %10.1f MB   %8.1f MB   %5.2f\n", mr / 1024, hr / 1024, hr / mr
}'
# One line for scripts: the medians as name=value.
echo "figures: runs=$runs first_frame_minimal_ms=$MF first_frame_host_ms=$HF rss_minimal_kb=$MR rss_host_kb=$HR"
