# Helpers of the fault tests: a host or output process with its own window, found by its process
# id, and picture checks on grabbed windows. A fault test sources this file, then calls fault_setup.
fault_lib_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$fault_lib_dir/../lib.sh"
source "$fault_lib_dir/../game_lib.sh"

# fault_setup: the private home and sound server of e2e_setup, and $shots, the folder of the
# screenshots ($BK_SHOTS when set).
fault_setup() {
  e2e_setup
  shots=${BK_SHOTS:-$E2E_DIR/shots}
  mkdir -p "$shots"
}

# start_program <name> <arguments...>: starts the program, its output in $E2E_DIR/<name>.txt;
# sets PROG_PID.
start_program() {
  local name=$1; shift
  "$BK_BIN" "$@" >>"$E2E_DIR/$name.txt" 2>&1 &
  PROG_PID=$!
  E2E_PIDS+=("$PROG_PID")
}

# window_of <pid> [seconds]: prints the id of the process's visible window once it is mapped.
window_of() {
  local pid=$1 limit=${2:-30} id
  for _ in $(seq $((limit * 10))); do
    id=$(xdotool search --all --onlyvisible --pid "$pid" --name '^bible_kelvora$' 2>/dev/null | head -n1 || true)
    if [ -n "$id" ]; then echo "$id"; return 0; fi
    kill -0 "$pid" 2>/dev/null || { echo "process $pid ended before its window appeared" >&2; return 1; }
    sleep 0.1
  done
  echo "no window of process $pid within ${limit}s" >&2
  return 1
}

# differing <a.png> <b.png>: the number of pixels that differ by more than a few percent.
# Pictures of different sizes differ everywhere.
differing() {
  local n
  [ "$(identify -format '%wx%h' "$1")" = "$(identify -format '%wx%h' "$2")" ] || { echo 99999999; return 0; }
  n=$(compare -metric AE -fuzz 8% "$1" "$2" null: 2>&1 >/dev/null | awk '{ printf "%d\n", $1 }')
  echo "${n:-99999999}"
}

# near <value> <target> <tolerance>
near() { [ $(( $1 > $2 ? $1 - $2 : $2 - $1 )) -le "$3" ]; }

# same_picture <a.png> <b.png> [pixels]: at most that many pixels differ (default 2000 of 921600).
same_picture() { [ "$(differing "$1" "$2")" -le "${3:-2000}" ]; }

# patch_area <png> <colour>: the area of the largest connected patch of that colour (0 if none).
patch_area() {
  convert "$1" -fill black -fuzz 6% +opaque "$2" -fill white -opaque "$2" \
    -define connected-components:verbose=true -connected-components 8 null: 2>/dev/null |
    awk '$NF ~ /255,255,255|gray\(255\)|white/ { if ($4 > best) best = $4 } END { print best + 0 }'
}

# wait_patch <window id> <colour> <least area> <copy.png> [seconds]: until a patch of that colour
# and size shows in the window; the last grab stays in copy.png.
wait_patch() {
  local id=$1 colour=$2 least=$3 copy=$4 limit=${5:-10}
  for _ in $(seq $((limit * 4))); do
    grab "$id" "$copy" 2>/dev/null || true
    [ "$(patch_area "$copy" "$colour")" -ge "$least" ] && return 0
    sleep 0.25
  done
  return 1
}

# stop_program <window id> <pid>: closes the window; the process must end with 0.
stop_program() {
  local rc=0
  close_window "$1"
  wait "$2" || rc=$?
  [ "$rc" = 0 ] || fail "process $2 ended with $rc after its window was closed"
}
