#!/usr/bin/env bash
# Whole-program measurement of the NDI path: the host window and two output windows (contestant
# and lower third) run at once under Xvfb, each sending its frames to the test runtime. Prints,
# per window, the frames per second the runtime received and the CPU the process used, for a
# run with the runtime and, as the baseline in the same session, a run of the same three
# windows with NDI off (no runtime: no capture at all).
#
# Usage: bench/ndi/pipeline.sh [build folder] [seconds]   (run it under xvfb-run, or it starts one)
# Targets: >= 56 fps per window, <= 1 core for the three windows together.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
seconds=${2:-20}
if [ -z "${DISPLAY:-}" ]; then
  exec bash "$root/tests/e2e/xvfb.sh" "$0" "$build" "$seconds"
fi
bin="$build/bin/bible_kelvora"
runtime="$build/tests/ndi/runtime/fake_ndi_runtime.so"
[ -x "$bin" ] && [ -f "$runtime" ] || { echo "build bible_kelvora and fake_ndi_runtime first" >&2; exit 1; }

work=$(mktemp -d)
pids=()
cleanup() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" XDG_RUNTIME_DIR="$work/runtime"
mkdir -p "$HOME/Documents" "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
export QT_MEDIA_BACKEND=gstreamer
ticks=$(getconf CLK_TCK)

cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }
value() { awk -v k="$2" '$1 == k { print $2 }' "$1" 2>/dev/null || true; }

# run <label> <with runtime: 1|0>
run() {
  local label=$1 with=$2 names=(BibleKelvora-FULL BibleKelvora-CONTESTANT BibleKelvora-LOWERTHIRD)
  local args=("--bk-seed=777" "--bk-output=contestant --bk-seed=777" "--bk-output=lowerthird --bk-seed=777")
  local out="$work/$label" i
  mkdir -p "$out"
  pids=()
  for i in 0 1 2; do
    if [ "$with" = 1 ]; then
      BK_NDI_RUNTIME="$runtime" BK_FAKE_NDI_OUT="$out" BK_FAKE_NDI_EVERY=30 BK_FAKE_NDI_PNG=0 \
        "$bin" ${args[$i]} >"$out/log$i.txt" 2>&1 &
    else
      BK_NDI_RUNTIME="$work/none.so" NDI_RUNTIME_DIR_V6= NDI_RUNTIME_DIR_V5= "$bin" ${args[$i]} >"$out/log$i.txt" 2>&1 &
    fi
    pids+=($!)
  done
  sleep 6 # start-up, first frames
  local t0 t1 c0=() c1=() f0=() n0=() f1=() n1=()
  t0=$(date +%s%N)
  for i in 0 1 2; do
    c0[$i]=$(cpu_ticks "${pids[$i]}")
    f0[$i]=$(value "$out/${names[$i]}.txt" frames); n0[$i]=$(value "$out/${names[$i]}.txt" last_frame_ns)
  done
  sleep "$seconds"
  t1=$(date +%s%N)
  for i in 0 1 2; do
    c1[$i]=$(cpu_ticks "${pids[$i]}")
    f1[$i]=$(value "$out/${names[$i]}.txt" frames); n1[$i]=$(value "$out/${names[$i]}.txt" last_frame_ns)
  done
  local wall total=0 cores
  wall=$(( (t1 - t0) / 1000000 ))
  for i in 0 1 2; do
    cores=$(awk -v c=$(( c1[i] - c0[i] )) -v hz="$ticks" -v ms="$wall" 'BEGIN { printf "%.3f", c / hz / (ms / 1000) }')
    total=$(awk -v a="$total" -v b="$cores" 'BEGIN { printf "%.3f", a + b }')
    if [ "$with" = 1 ] && [ -n "${f1[$i]}" ] && [ -n "${f0[$i]}" ] && [ "${n1[$i]}" != "${n0[$i]}" ]; then
      fps=$(awk -v f=$(( f1[i] - f0[i] )) -v ns=$(( n1[i] - n0[i] )) 'BEGIN { printf "%.1f", f / (ns / 1e9) }')
    else
      fps="-"
    fi
    printf '%-10s %-26s fps %6s  cpu %s cores\n' "$label" "${names[$i]}" "$fps" "$cores"
    echo "$fps" >"$work/$label.fps$i"
  done
  printf '%-10s %-26s            cpu %s cores\n' "$label" "all three" "$total"
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  wait 2>/dev/null || true
  pids=()
  echo "$total" >"$work/$label.total"
}

echo "Three windows for ${seconds}s on $(nproc) cores:"
run ndi 1
run ndi_off 0
awk -v a="$(cat "$work/ndi.total")" -v b="$(cat "$work/ndi_off.total")" \
  'BEGIN { printf "NDI path: %.3f cores for the three windows (%.3f with NDI off, so %.3f for capture and send)\n", a, b, a - b }'
# One line for scripts: the same figures as name=value ("-" for a window whose frames were not counted).
echo "figures: seconds=$seconds fps_full=$(cat "$work/ndi.fps0") fps_contestant=$(cat "$work/ndi.fps1")" \
  "fps_lowerthird=$(cat "$work/ndi.fps2") cores=$(cat "$work/ndi.total") cores_ndi_off=$(cat "$work/ndi_off.total")"
