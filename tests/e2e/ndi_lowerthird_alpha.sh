#!/usr/bin/env bash
# The lower third is keyed over video: while it shows the host's game, the window's background
# is fully transparent (alpha 0) in its NDI frames, and its plates are drawn. Expects
# BK_FAKE_RUNTIME.
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib.sh"
source "$here/ndi_lib.sh"
e2e_setup
shots=${BK_SHOTS:-$E2E_DIR}
export BK_NDI_RUNTIME="$BK_FAKE_RUNTIME" BK_FAKE_NDI_OUT="$E2E_DIR/ndi" BK_FAKE_NDI_EVERY=10
mkdir -p "$BK_FAKE_NDI_OUT"

# The host starts a game on session 4242 (CONTINUE on the welcome screen) ...
"$BK_BIN" --bk-seed=4242 >"$E2E_DIR/host.txt" 2>&1 &
host=$!
E2E_PIDS+=("$host")
host_id=$(wait_for_window '^bible_kelvora$')
wait_report BibleKelvora-FULL frames -ge 10
enter_game "$host_id"
sleep 3
# ... and the lower third follows it.
"$BK_BIN" --bk-output=lowerthird --bk-seed=4242 >"$E2E_DIR/lowerthird.txt" 2>&1 &
pid=$!
E2E_PIDS+=("$pid")
wait_report BibleKelvora-LOWERTHIRD frames -ge 60
fresh_frame BibleKelvora-LOWERTHIRD "$shots/ndi_lowerthird_alpha.png"
# Right of the side column and above the question block there is nothing but the background.
for point in "640 40" "1260 20" "1000 150" "1260 300" "400 380"; do
  read -r r g b a <<<"$(rgba "$shots/ndi_lowerthird_alpha.png" $point)"
  [ "$a" = 0 ] || fail "background pixel ($point) is ($r $g $b $a): not transparent"
done
# Answer plate A is drawn opaque in its own colours (not darkened by its alpha).
read -r r g b a <<<"$(rgba "$shots/ndi_lowerthird_alpha.png" 420 595)"
[ "$a" = 255 ] && [ $((r + g + b)) -gt 60 ] || fail "answer plate A is ($r $g $b $a) in the frame"
# Something is drawn: not every pixel is transparent.
opaque=$(convert "$shots/ndi_lowerthird_alpha.png" -alpha extract -threshold 50% -format "%[fx:int(mean*w*h)]" info:)
[ "$opaque" -gt 1000 ] || fail "the lower third frame is empty ($opaque opaque pixels)"
for id in $(xdotool search --onlyvisible --name '^bible_kelvora$'); do close_window "$id"; done
for p in "$pid" "$host"; do
  rc=0
  wait "$p" || rc=$?
  [ "$rc" = 0 ] || fail "exit code $rc"
done
echo "lower third alpha: ok"
