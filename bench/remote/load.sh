#!/usr/bin/env bash
# Load on the remote-control server: 20 WebSocket clients, 200 state requests and 10 intents per
# second for the given time (remote_load). Prints the request latencies, failures and how late
# the countdown's ticks arrived; the last line is "figures: name=value ...".
#
#   bench/remote/load.sh [build folder] [seconds]            the server in a process of its own,
#                                                            over a stand-in show ticking every second
#   bench/remote/load.sh [build folder] [seconds] --program  the server inside the program: the host
#       window (remote control on, a game started through the API) and a contestant output, both
#       sending NDI to the test runtime; adds each window's NDI frame rate (under xvfb-run, or it
#       starts one)
#   bench/remote/load.sh [build folder] [seconds] --beside   the same two windows with the server of
#       the first form beside them, in its own process (a measure for builds whose program does
#       not yet run the server itself)
#
# Targets: p95 latency <= 10 ms, 0 failed requests, no tick more than 50 ms late; with --program
# also >= 56 fps for each window.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
seconds=${2:-30}
mode=${3:-}
windows=0
case "$mode" in --program | --beside) windows=1 ;; esac
if [ "$windows" = 1 ] && [ -z "${DISPLAY:-}" ]; then
  exec bash "$root/tests/e2e/xvfb.sh" "$0" "$build" "$seconds" "$mode"
fi
load="$build/bench/remote/remote_load"
[ -x "$load" ] || { echo "build remote_load first" >&2; exit 1; }

work=$(mktemp -d)
pids=()
cleanup() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
port=$((20000 + RANDOM % 20000))
token=$(od -An -N16 -tx1 /dev/urandom | tr -d ' \n')
value() { awk -v k="$2" '$1 == k { print $2 }' "$1" 2>/dev/null || true; }
names=(BibleKelvora-FULL BibleKelvora-CONTESTANT)

first=()
if [ "$windows" = 1 ]; then
  bin="$build/bin/bible_kelvora"
  runtime="$build/tests/ndi/runtime/fake_ndi_runtime.so"
  [ -x "$bin" ] && [ -f "$runtime" ] || { echo "build bible_kelvora and fake_ndi_runtime first" >&2; exit 1; }
  export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" XDG_RUNTIME_DIR="$work/runtime"
  export QT_MEDIA_BACKEND=gstreamer
  mkdir -p "$HOME/Documents" "$XDG_RUNTIME_DIR" "$XDG_CONFIG_HOME/BibleKelvora" && chmod 700 "$XDG_RUNTIME_DIR"
  # The remote control on, on this port and token; the countdown on, so the show ticks.
  cat >"$XDG_CONFIG_HOME/BibleKelvora/bible_kelvora.conf" <<CONF
[General]
bk_remote_v1="{\"enabled\":true,\"port\":$port,\"allowLan\":false,\"token\":\"$token\"}"
bk_app_settings_v1="{\"timerEnabled\":true,\"secondsPerQuestion\":60}"
CONF
  out="$work/ndi"
  mkdir -p "$out"
  args=("--bk-seed=777" "--bk-output=contestant --bk-seed=777")
  for i in 0 1; do
    BK_NDI_RUNTIME="$runtime" BK_FAKE_NDI_OUT="$out" BK_FAKE_NDI_EVERY=30 BK_FAKE_NDI_PNG=0 \
      "$bin" ${args[$i]} >"$work/log$i.txt" 2>&1 &
    pids+=($!)
  done
fi
if [ "$mode" = --program ]; then
  first=(--first start-quiz)
  server=${pids[0]} # the host window's process
else
  "$load" --serve --port "$port" --token "$token" 2>"$work/server.log" &
  pids+=($!)
  server=$!
fi
listening=0
for _ in $(seq 100); do
  if (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null; then listening=1; break; fi
  sleep 0.1
done
if [ "$listening" = 0 ]; then
  echo "nothing listens on port $port: the program has no remote control running (see its log)" >&2
  [ "$mode" = --program ] && grep -i remote "$work/log0.txt" >&2 || true
  exit 1
fi
[ "$windows" = 1 ] && sleep 6 # windows up, first frames sent

ticks=$(getconf CLK_TCK)
f0=() n0=() f1=() n1=()
for i in 0 1; do f0[$i]=$(value "${out:-/nonexistent}/${names[$i]}.txt" frames); n0[$i]=$(value "${out:-/nonexistent}/${names[$i]}.txt" last_frame_ns); done
c0=$(awk '{ print $14 + $15 }' "/proc/$server/stat")
t0=$(date +%s%N)
result=$("$load" --port "$port" --token "$token" --seconds "$seconds" "${first[@]}")
t1=$(date +%s%N)
c1=$(awk '{ print $14 + $15 }' "/proc/$server/stat")
cores=$(awk -v c=$((c1 - c0)) -v hz="$ticks" -v ns=$((t1 - t0)) 'BEGIN { printf "%.3f", c / hz / (ns / 1e9) }')
echo "$result" | sed '$d'
echo "server process: $cores cores"
fps=""
if [ "$windows" = 1 ]; then
  for i in 0 1; do
    f1[$i]=$(value "$out/${names[$i]}.txt" frames); n1[$i]=$(value "$out/${names[$i]}.txt" last_frame_ns)
    rate=-
    if [ -n "${f0[$i]}" ] && [ -n "${f1[$i]}" ] && [ "${n1[$i]}" != "${n0[$i]}" ]; then
      rate=$(awk -v f=$((f1[i] - f0[i])) -v ns=$((n1[i] - n0[i])) 'BEGIN { printf "%.1f", f / (ns / 1e9) }')
    fi
    echo "${names[$i]}: $rate fps"
    fps="$fps fps$i=$rate"
  done
fi
echo "$(echo "$result" | tail -n1) server_cores=$cores$fps"
