#!/usr/bin/env bash
# Runs a program under a private PulseAudio server whose only sink is a null sink named
# "nullsink", in a private runtime folder and home, and stops the server afterwards.
# Usage: with_pulse.sh PROGRAM [ARGUMENTS...]
set -euo pipefail

run=$(mktemp -d)
export XDG_RUNTIME_DIR="$run/runtime" HOME="$run/home"
mkdir -p "$XDG_RUNTIME_DIR" "$HOME"
chmod 700 "$XDG_RUNTIME_DIR"
unset PULSE_SERVER

pulseaudio --daemonize=no --exit-idle-time=-1 -n --load="module-null-sink sink_name=nullsink" \
  --load=module-native-protocol-unix --log-target=stderr --log-level=error &
pulse=$!
stop() {
  kill "$pulse" 2>/dev/null || true
  wait "$pulse" 2>/dev/null || true
  rm -rf "$run"
}
trap stop EXIT

for _ in $(seq 100); do
  pactl info >/dev/null 2>&1 && break
  kill -0 "$pulse" 2>/dev/null || { echo "with_pulse.sh: pulseaudio exited before it was ready" >&2; exit 1; }
  sleep 0.1
done
pactl info >/dev/null 2>&1 || { echo "with_pulse.sh: pulseaudio not ready after 10 s" >&2; exit 1; }

"$@"
