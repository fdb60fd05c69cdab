#!/usr/bin/env bash
# The host window and a lower-third output window publish their pictures as the NDI sources
# "BibleKelvora-FULL" and "BibleKelvora-LOWERTHIRD" to the runtime named by BK_NDI_RUNTIME (the
# test runtime, which checks every record and writes each source's counts and last frame): the
# host's frames show the selected answer plate in gold after the host's key, and follow the
# window to 800x600. Expects BK_FAKE_RUNTIME.
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib.sh"
source "$here/ndi_lib.sh"
e2e_setup
shots=${BK_SHOTS:-$E2E_DIR}
export BK_NDI_RUNTIME="$BK_FAKE_RUNTIME" BK_FAKE_NDI_OUT="$E2E_DIR/ndi" BK_FAKE_NDI_EVERY=10
unset NDI_RUNTIME_DIR_V6 NDI_RUNTIME_DIR_V5
mkdir -p "$BK_FAKE_NDI_OUT"

"$BK_BIN" --bk-seed=4242 >"$E2E_DIR/host.txt" 2>&1 &
host=$!
E2E_PIDS+=("$host")
id=$(wait_for_window '^bible_kelvora$')
wait_report BibleKelvora-FULL frames -ge 20
[ "$(report_value BibleKelvora-FULL width) $(report_value BibleKelvora-FULL height)" = "1280 720" ] ||
  fail "host frames are not 1280x720"
expect_clean_records BibleKelvora-FULL

# CONTINUE on the welcome screen, then key 1 selects answer A: its plate turns gold.
enter_game "$id"
sleep 3
fresh_frame BibleKelvora-FULL "$shots/ndi_host_before.png"
read -r r g b a <<<"$(rgba "$shots/ndi_host_before.png" 400 380)"
near "$r" 255 40 && near "$g" 210 40 && fail "plate A is gold before it is selected ($r $g $b)"
xdotool key --window "$id" 1
sleep 1
fresh_frame BibleKelvora-FULL "$shots/ndi_host_selected.png"
read -r r g b a <<<"$(rgba "$shots/ndi_host_selected.png" 400 380)"
near "$r" 255 30 && near "$g" 210 30 && near "$b" 74 40 && [ "$a" = 255 ] ||
  fail "plate A is ($r $g $b $a) in the frame, not the palette's gold (255 210 74)"

# The frames follow the window's size.
xdotool windowsize "$id" 800 600
wait_report BibleKelvora-FULL width = 800 10
wait_report BibleKelvora-FULL height = 600 10
fresh_frame BibleKelvora-FULL "$shots/ndi_host_800x600.png"
[ "$(frame_size "$shots/ndi_host_800x600.png")" = "800 600" ] || fail "frame is $(frame_size "$shots/ndi_host_800x600.png")"
expect_clean_records BibleKelvora-FULL

# The lower third is a source of its own, in its own process.
"$BK_BIN" --bk-output=lowerthird --bk-seed=4242 >"$E2E_DIR/lowerthird.txt" 2>&1 &
lower=$!
E2E_PIDS+=("$lower")
wait_report BibleKelvora-LOWERTHIRD frames -ge 20
fresh_frame BibleKelvora-LOWERTHIRD "$shots/ndi_lowerthird.png"
[ "$(frame_size "$shots/ndi_lowerthird.png")" = "1280 720" ] || fail "lower third frame is $(frame_size "$shots/ndi_lowerthird.png")"
expect_clean_records BibleKelvora-LOWERTHIRD
[ "$(report_value BibleKelvora-FULL created)" = 1 ] || fail "the host's source was created more than once"

# Closing a window stops its source; the process ends with 0.
close_window "$id"
rc=0
wait "$host" || rc=$?
[ "$rc" = 0 ] || { cat "$E2E_DIR/host.txt"; fail "host exit code $rc"; }
wait_report BibleKelvora-FULL destroyed = 1 5
grep -q "NDI is off" "$E2E_DIR/host.txt" && fail "the host said NDI is off with a runtime present"
lower_id=$(wait_for_window '^bible_kelvora$')
close_window "$lower_id"
rc=0
wait "$lower" || rc=$?
[ "$rc" = 0 ] || fail "lower third exit code $rc"
echo "ndi frames: ok"
