#!/usr/bin/env bash
# The program opens its window titled "bible_kelvora" at (10, 10) with a 1280x720 content area,
# draws it, and exits with code 0 when the window is closed; an output window does the same
# with its own mode.
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib.sh"
e2e_setup
shots=${BK_SHOTS:-$E2E_DIR}

"$BK_BIN" --bk-seed=4242 >"$E2E_DIR/out.txt" 2>&1 &
pid=$!
id=$(wait_for_window '^bible_kelvora$')
sleep 1
read -r x y w h <<<"$(window_geometry "$id")"
[ "$w" = 1280 ] && [ "$h" = 720 ] || fail "content area is ${w}x${h}, not 1280x720"
[ "$x" = 10 ] && [ "$y" = 10 ] || fail "window at ($x, $y), not (10, 10)"
grab "$id" "$shots/window_smoke_host.png"
bg=$(pixel "$shots/window_smoke_host.png" 5 5)
[ "$bg" != "0,0,0" ] || fail "the window is black: nothing was drawn"
close_window "$id"
rc=0
wait "$pid" || rc=$?
[ "$rc" = 0 ] || { cat "$E2E_DIR/out.txt"; fail "exit code $rc after closing the window"; }

"$BK_BIN" --bk-output=lowerthird --bk-seed=4242 >"$E2E_DIR/out2.txt" 2>&1 &
pid=$!
id=$(wait_for_window '^bible_kelvora$')
close_window "$id"
rc=0
wait "$pid" || rc=$?
[ "$rc" = 0 ] || fail "output window exit code $rc"
echo "window smoke: ok"
