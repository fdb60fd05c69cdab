#!/usr/bin/env bash
# Without any NDI runtime the program starts, shows its window once it is drawn, plays (CONTINUE, then key 1
# selects answer A, seen on screen) and says once that NDI is off.
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib.sh"
e2e_setup
shots=${BK_SHOTS:-$E2E_DIR}
export BK_NDI_RUNTIME="$E2E_DIR/no/such/runtime.so" NDI_RUNTIME_DIR_V6="$E2E_DIR/no" NDI_RUNTIME_DIR_V5="$E2E_DIR/no"
unset LD_LIBRARY_PATH
ldconfig -p 2>/dev/null | grep -q 'libndi\.so' && { echo "an NDI runtime is installed on this system; skipped"; exit 0; }

"$BK_BIN" --bk-seed=4242 >"$E2E_DIR/out.txt" 2>&1 &
pid=$!
E2E_PIDS+=("$pid")
id=$(wait_for_window '^bible_kelvora$')
# The window is mapped fully transparent and made opaque once its first frame is drawn.
for _ in $(seq 50); do
  opacity=$(xprop -id "$id" _NET_WM_WINDOW_OPACITY 2>/dev/null | awk '{ print $NF }')
  [ "$opacity" = 4294967295 ] && break
  [ "$opacity" = 0 ] || fail "window opacity is '$opacity' after it was mapped"
  sleep 0.1
done
[ "$opacity" = 4294967295 ] || fail "the window stayed transparent"
sleep 2
enter_game "$id"
sleep 3
xdotool key --window "$id" 1
sleep 1
grab "$id" "$shots/ndi_off_selected.png"
read -r r g b <<<"$(pixel "$shots/ndi_off_selected.png" 400 380 | tr , ' ')"
[ "$r" -ge 215 ] && [ "$g" -ge 170 ] && [ "$b" -le 130 ] || fail "plate A is ($r $g $b) on screen, not gold"
close_window "$id"
rc=0
wait "$pid" || rc=$?
[ "$rc" = 0 ] || { cat "$E2E_DIR/out.txt"; fail "exit code $rc"; }
said=$(grep -c "NDI is off" "$E2E_DIR/out.txt" || true)
[ "$said" = 1 ] || { cat "$E2E_DIR/out.txt"; fail "'NDI is off' was said $said times, not once"; }
grep "NDI is off" "$E2E_DIR/out.txt" | grep -q "NDI start failed (ndi_start_failed): NDI runtime not found" ||
  fail "the reason is missing: $(grep 'NDI is off' "$E2E_DIR/out.txt")"
echo "ndi off: ok"
