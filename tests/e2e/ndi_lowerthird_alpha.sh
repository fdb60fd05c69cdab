#!/usr/bin/env bash
# The lower third is keyed over video: in its NDI frames the window's background is fully
# transparent (alpha 0) while its plates keep their colours. Expects BK_FAKE_RUNTIME.
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib.sh"
source "$here/ndi_lib.sh"
e2e_setup
shots=${BK_SHOTS:-$E2E_DIR}
export BK_NDI_RUNTIME="$BK_FAKE_RUNTIME" BK_FAKE_NDI_OUT="$E2E_DIR/ndi" BK_FAKE_NDI_EVERY=10
mkdir -p "$BK_FAKE_NDI_OUT"

"$BK_BIN" --bk-output=lowerthird --bk-seed=4242 >"$E2E_DIR/lowerthird.txt" 2>&1 &
pid=$!
E2E_PIDS+=("$pid")
id=$(wait_for_window '^bible_kelvora$')
wait_report BibleKelvora-LOWERTHIRD frames -ge 20
fresh_frame BibleKelvora-LOWERTHIRD "$shots/ndi_lowerthird_alpha.png"
# The upper part of the window shows nothing but the background.
for point in "20 20" "640 40" "1260 60" "320 150"; do
  read -r r g b a <<<"$(rgba "$shots/ndi_lowerthird_alpha.png" $point)"
  [ "$a" = 0 ] || fail "background pixel ($point) is ($r $g $b $a): not transparent"
done
# Something is drawn: not every pixel is transparent.
opaque=$(convert "$shots/ndi_lowerthird_alpha.png" -alpha extract -threshold 50% -format "%[fx:int(mean*w*h)]" info:)
[ "$opaque" -gt 1000 ] || fail "the lower third frame is empty ($opaque opaque pixels)"
close_window "$id"
rc=0
wait "$pid" || rc=$?
[ "$rc" = 0 ] || fail "exit code $rc"
echo "lower third alpha: ok"
