#!/usr/bin/env bash
# Performance summary: runs every benchmark of bench/ in turn against an existing build and
# prints one table: benchmark, figure, target, met / NOT met. It builds nothing: when a needed
# target is missing it names the targets and the build command and stops.
#
#   bench/summary.sh [build dir]        (default: build/ of this tree)
#
# - bank_load_bench, snapshot_bench, question_import_bench, ndi_pixel_order_bench: Google Benchmark, JSON written to a
#   file (--benchmark_out), figures read with jq (CPU time; the median where there are repetitions).
# - bench/ndi/pipeline.sh, bench/startup/startup_bench.sh, output_latency: their last line,
#   "figures: name=value ...". The two scripts start xvfb-run themselves when DISPLAY is unset;
#   output_latency is run under xvfb-run here in that case.
# Every ratio and share is computed here from the measured values. The whole run takes about
# 3 to 4 minutes; the pipeline runs 10 s per measurement instead of its default 20 s.
# Each program's full output is kept in <build dir>/bench-summary/ for a closer look.
#
# Exit status: 0 every target met, 1 a target not met or a benchmark that gave no figure,
# 2 a needed target or tool missing.
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
[ -d "$build" ] && build=$(cd "$build" && pwd)

pipeline_seconds=10 # per measured run (the script's own default is 20)
startup_runs=3
publications=100

# target:file in the build folder
needed=(
  bank_load_bench:bench/bank_load_bench
  snapshot_bench:bench/snapshot_bench
  question_import_bench:bench/question_import_bench
  ndi_pixel_order_bench:bench/ndi/ndi_pixel_order_bench
  output_latency:bench/output_latency/output_latency
  startup_min_window:bench/startup/startup_min_window
  first_frame_probe:bench/startup/first_frame_probe
  bible_kelvora:bin/bible_kelvora
  x11_close_window:tests/e2e/x11_close_window
  fake_ndi_runtime:tests/ndi/runtime/fake_ndi_runtime.so
)
missing=()
for entry in "${needed[@]}"; do
  [ -f "$build/${entry#*:}" ] || missing+=("${entry%%:*}")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "missing in $build: ${missing[*]}" >&2
  [ -d "$build" ] || echo "configure it first: cmake -S $root -B $build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo" >&2
  echo "build them with: cmake --build $build --parallel 2 --target ${missing[*]}" >&2
  exit 2
fi
tools=(jq awk timeout)
[ -n "${DISPLAY:-}" ] || tools+=(xvfb-run)
for tool in "${tools[@]}"; do
  command -v "$tool" >/dev/null || { echo "missing tool: $tool (scripts/packages.txt lists the packages)" >&2; exit 2; }
done

out="$build/bench-summary"
rm -rf "$out" && mkdir -p "$out"
rows="$out/rows.txt"
: >"$rows"
started=$(date +%s)

echo "Performance summary of $build"
echo "$(nproc) cores, load average at start: $(cut -d' ' -f1-3 /proc/loadavg)"
echo "Run lengths: pipeline ${pipeline_seconds} s per measurement (shortened from 20 s), start-up median of" \
  "$startup_runs runs, output latency over $publications publications, Google Benchmark defaults otherwise."
echo "Full outputs: $out/"
echo

# row <benchmark> <figure> <detail> <target> <verdict>
row() { printf '%s|%s|%s|%s|%s\n' "$1" "$2" "$3" "$4" "$5" >>"$rows"; }

# verdict <value> <op> <limit>: "met" or "NOT met"; "failed" when the value is missing.
verdict() {
  if [ -z "$1" ] || [ "$1" = "-" ]; then echo "failed"; return; fi
  awk -v v="$1" -v l="$3" -v op="$2" 'BEGIN {
    ok = (op == "<=") ? v <= l : (op == "<") ? v < l : (op == ">=") ? v >= l : 0
    print ok ? "met" : "NOT met" }'
}

# calc <awk expression over a, b> <a> <b>: prints the value; nothing when a or b is missing or
# the result is not a number (a division by zero).
calc() {
  [ -n "$2" ] && [ -n "$3" ] && [ "$2" != "-" ] && [ "$3" != "-" ] || return 0
  awk -v a="$2" -v b="$3" "BEGIN { s = sprintf(\"%.6g\", $1); if (s !~ /inf|nan/) print s }" 2>/dev/null
}

# fmt <printf format> <value>: "-" for a missing value.
fmt() { if [ -z "$2" ] || [ "$2" = "-" ]; then echo "-"; else awk -v v="$2" "BEGIN { printf \"$1\", v }"; fi; }

# seconds_of <json> <run name> [aggregate]: CPU seconds of one benchmark (its single run, or the
# named aggregate of its repetitions); nothing when it is absent or reported an error.
seconds_of() {
  jq -r --arg n "$2" --arg agg "${3:-}" '
    [.benchmarks[]
     | select((.run_name | sub("/repeats:[0-9]+$"; "")) == $n and (.error_occurred // false | not))
     | select(if $agg == "" then .run_type == "iteration" else .aggregate_name == $agg end)
     | .cpu_time * ({"ns": 1e-9, "us": 1e-6, "ms": 1e-3, "s": 1}[.time_unit])]
    | first // empty' "$1" 2>/dev/null
}

# figure <output file> <name>: a value of the "figures:" line.
figure() {
  grep '^figures:' "$1" 2>/dev/null | tail -n1 | tr ' ' '\n' | awk -F= -v k="$2" '$1 == k { print $2 }'
}

# step <name> <timeout s> <command...>: runs it with its output kept in <name>.txt.
step() {
  local name=$1 limit=$2 t0 rc
  shift 2
  printf '%-24s ' "$name"
  t0=$(date +%s)
  timeout --kill-after=10 "$limit" "$@" >"$out/$name.txt" 2>&1
  rc=$?
  printf '%4d s%s\n' "$(($(date +%s) - t0))" \
    "$([ $rc = 0 ] || echo "  exit status $rc$([ $rc = 124 ] && echo ' (timed out)'), see $out/$name.txt")"
}

# Under Xvfb when there is no display.
x11=()
[ -n "${DISPLAY:-}" ] || x11=(bash "$root/tests/e2e/xvfb.sh")

echo "Running:"

# Question bank: load + filter + sort beside the bare parse of the same bytes, and the scaling.
json="$out/bank_load_bench.json"
step bank_load_bench 240 "$build/bench/bank_load_bench" --benchmark_filter='BM_(BareParse|LoadFilterSort)/' \
  --benchmark_out="$json" --benchmark_out_format=json
for bank in 0:packaged 2:100k; do
  parse=$(seconds_of "$json" "BM_BareParse/${bank%%:*}")
  lfs=$(seconds_of "$json" "BM_LoadFilterSort/${bank%%:*}")
  ratio=$(calc 'a / b' "$lfs" "$parse")
  row bank_load_bench "load+filter+sort / bare parse, ${bank#*:} bank: $(fmt '%.2fx' "$ratio")" \
    "($(fmt '%.1f' "$(calc 'a * 1000' "$lfs" 1)") ms / $(fmt '%.1f' "$(calc 'a * 1000' "$parse" 1)") ms)" \
    "<= 1.5x" "$(verdict "$ratio" '<=' 1.5)"
done
lfs_3k=$(seconds_of "$json" "BM_LoadFilterSort/1")
lfs_100k=$(seconds_of "$json" "BM_LoadFilterSort/2")
scale=$(calc 'a / b' "$lfs_100k" "$lfs_3k")
row bank_load_bench "load+filter+sort, 100k / 3k bank: $(fmt '%.1fx' "$scale")" "" "<= 40x" "$(verdict "$scale" '<=' 40)"
scale=$(calc 'a / b' "$(seconds_of "$json" "BM_BareParse/2")" "$(seconds_of "$json" "BM_BareParse/1")")
row bank_load_bench "bare parse alone, 100k / 3k bank: $(fmt '%.1fx' "$scale")" "" "(reference)" "info"

# A host's CSV of 100,000 questions, every verse filled from the King James text.
json="$out/question_import_bench.json"
step question_import_bench 120 "$build/bench/question_import_bench" --benchmark_out="$json" --benchmark_out_format=json
import_s=$(seconds_of "$json" "BM_ImportCsv/100000/iterations:3")
peak_mb=$(jq -r '[.benchmarks[] | select(.run_name == "BM_ImportCsv/100000/iterations:3") | .peak_added_mb] | first // empty' \
  "$json" 2>/dev/null)
row question_import_bench "CSV import, 100,000 rows with verse filling: $(fmt '%.2f' "$import_s") s" \
  "(peak memory added $(fmt '%.0f' "$peak_mb") MB)" "<= 2 s" "$(verdict "$import_s" '<=' 2)"

# Snapshot publication: 21 a second (the countdown's one and a burst of 20 host actions).
json="$out/snapshot_bench.json"
step snapshot_bench 120 "$build/bench/snapshot_bench" --benchmark_out="$json" --benchmark_out_format=json
publication=$(seconds_of "$json" BM_Publication)
share=$(calc 'a * b * 100' "$publication" 21)
row snapshot_bench "21 publications/s: $(fmt '%.3f' "$share") % of one core" \
  "($(fmt '%.1f' "$(calc 'a * 1e6' "$publication" 1)") us each)" "< 2 %" "$(verdict "$share" '<' 2)"

# Colour-order conversion of a 1280x720 frame beside memcpy (medians of its 5 repetitions).
json="$out/ndi_pixel_order_bench.json"
step ndi_pixel_order_bench 120 "$build/bench/ndi/ndi_pixel_order_bench" --benchmark_out="$json" \
  --benchmark_out_format=json
copy=$(seconds_of "$json" BM_Memcpy1280x720 median)
convert=$(seconds_of "$json" BM_RgbaToBgra1280x720 median)
ratio=$(calc 'a / b' "$convert" "$copy")
row ndi_pixel_order_bench "RGBA->BGRA / memcpy, 1280x720: $(fmt '%.2fx' "$ratio")" \
  "($(fmt '%.0f' "$(calc 'a * 1e6' "$convert" 1)") us / $(fmt '%.0f' "$(calc 'a * 1e6' "$copy" 1)") us)" \
  "<= 1.3x" "$(verdict "$ratio" '<=' 1.3)"

# NDI pipeline: host and two output windows at once with the test runtime.
step ndi_pipeline 150 "$root/bench/ndi/pipeline.sh" "$build" "$pipeline_seconds"
for w in full:host contestant:contestant lowerthird:"lower third"; do
  fps=$(figure "$out/ndi_pipeline.txt" "fps_${w%%:*}")
  row ndi/pipeline.sh "fps received, ${w#*:} window: $(fmt '%.1f' "$fps")" "" ">= 56" "$(verdict "$fps" '>=' 56)"
done
cores=$(figure "$out/ndi_pipeline.txt" cores)
row ndi/pipeline.sh "CPU, three windows with NDI: $(fmt '%.2f' "$cores") cores" \
  "($(fmt '%.2f' "$(figure "$out/ndi_pipeline.txt" cores_ndi_off)") with NDI off)" "<= 1 core" \
  "$(verdict "$cores" '<=' 1)"

# Host write to output frame, with the file watcher and by polling only.
step output_latency 150 "${x11[@]}" "$build/bench/output_latency/output_latency" "$publications"
for reader in watcher:"file watcher" polling:"polling only"; do
  key=${reader%%:*}
  p95=$(figure "$out/output_latency.txt" "${key}_p95_ms")
  shown=$(figure "$out/output_latency.txt" "${key}_shown")
  text="p95 write->frame, ${reader#*:}: $(fmt '%.1f' "$p95") ms"
  detail="(p50 $(fmt '%.1f' "$(figure "$out/output_latency.txt" "${key}_p50_ms")") ms, ${shown:--}/$publications shown)"
  if [ "$key" = watcher ]; then
    row output_latency "$text" "$detail" "<= 40 ms" "$(verdict "$p95" '<=' 40)"
  else
    row output_latency "$text" "$detail" "(about 120 ms)" "$([ -n "$p95" ] && echo info || echo failed)"
  fi
done

# Start-up: the host window against the smallest Qt Quick window.
step startup_bench 300 "$root/bench/startup/startup_bench.sh" "$build" "$startup_runs"
frame_host=$(figure "$out/startup_bench.txt" first_frame_host_ms)
frame_min=$(figure "$out/startup_bench.txt" first_frame_minimal_ms)
ratio=$(calc 'a / b' "$frame_host" "$frame_min")
row startup_bench.sh "first frame, host / minimal: $(fmt '%.2fx' "$ratio")" \
  "($(fmt '%.0f' "$frame_host") ms / $(fmt '%.0f' "$frame_min") ms)" "<= 1.5x" "$(verdict "$ratio" '<=' 1.5)"
rss_host=$(figure "$out/startup_bench.txt" rss_host_kb)
rss_min=$(figure "$out/startup_bench.txt" rss_minimal_kb)
ratio=$(calc 'a / b' "$rss_host" "$rss_min")
row startup_bench.sh "VmRSS after 1st question, host / minimal: $(fmt '%.2fx' "$ratio")" \
  "($(fmt '%.1f' "$(calc 'a / 1024' "$rss_host" 1)") MB / $(fmt '%.1f' "$(calc 'a / 1024' "$rss_min" 1)") MB)" "<= 1.5x" \
  "$(verdict "$ratio" '<=' 1.5)"

echo
echo "Results ($(($(date +%s) - started)) s in all, load average now: $(cut -d' ' -f1-3 /proc/loadavg)):"
# The figure and its detail share one column.
awk -F'|' '
  { b[NR] = $1; f[NR] = ($3 == "") ? $2 : $2 " " $3; t[NR] = $4; v[NR] = $5
    if (length(b[NR]) > wb) wb = length(b[NR]); if (length(f[NR]) > wf) wf = length(f[NR])
    if (length(t[NR]) > wt) wt = length(t[NR]) }
  END {
    if (wb < 9) wb = 9; if (wt < 6) wt = 6
    printf "%-*s  %-*s  %-*s  %s\n", wb, "benchmark", wf, "figure", wt, "target", "result"
    for (i = 1; i <= NR; ++i) printf "%-*s  %-*s  %-*s  %s\n", wb, b[i], wf, f[i], wt, t[i], v[i]
  }' "$rows"

if grep -q -e '|NOT met$' -e '|failed$' "$rows"; then exit 1; fi
exit 0
