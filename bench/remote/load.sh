#!/usr/bin/env bash
# Load on the remote-control server in a process of its own over a stand-in show that ticks every
# second: 20 WebSocket clients, 200 state requests and 10 intents per second for the given time
# (remote_load). Prints the request latencies, failures, how late the ticks arrived and the CPU
# the server's process used; the last line is "figures: name=value ...".
#
# Usage: bench/remote/load.sh [build folder] [seconds]
# Targets: p95 latency <= 10 ms, 0 failed requests, no tick more than 50 ms late.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
seconds=${2:-30}
load="$build/bench/remote/remote_load"
[ -x "$load" ] || { echo "build remote_load first" >&2; exit 1; }

port=$((20000 + RANDOM % 20000))
token=$(od -An -N16 -tx1 /dev/urandom | tr -d ' \n')
"$load" --serve --port "$port" --token "$token" &
server=$!
trap 'kill "$server" 2>/dev/null || true; wait 2>/dev/null || true' EXIT
sleep 1
ticks=$(getconf CLK_TCK)
c0=$(awk '{ print $14 + $15 }' "/proc/$server/stat")
t0=$(date +%s%N)
out=$("$load" --port "$port" --token "$token" --seconds "$seconds")
t1=$(date +%s%N)
c1=$(awk '{ print $14 + $15 }' "/proc/$server/stat")
cores=$(awk -v c=$((c1 - c0)) -v hz="$ticks" -v ns=$((t1 - t0)) 'BEGIN { printf "%.3f", c / hz / (ns / 1e9) }')
echo "$out" | sed '$d'
echo "server process: $cores cores"
echo "$(echo "$out" | tail -n1) server_cores=$cores"
