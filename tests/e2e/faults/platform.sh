#!/usr/bin/env bash
# Missing or broken pieces of the machine; in each case the host goes from the welcome screen
# through the instructions to the game and plays a question (select, lock, reveal, next), and the
# program ends with 0 when its window is closed:
# - a broken NDI runtime (BK_NDI_RUNTIME names a library that lacks NDIlib_send_destroy): the
#   program runs and says once that NDI is off, and why;
# - no speech engine (the program started from a folder whose qt.conf names a plugin folder
#   without text-to-speech plugins): the instructions still reach the quiz;
# - no audio device (no PulseAudio server): the game plays silently.
# Expects BK_FAKE_RUNTIME_INCOMPLETE. Screenshots and the console of each case go to $BK_SHOTS when set.
source "$(dirname "$0")/fault_lib.sh"
fault_setup
BK_SEED=4242
SNAP="$HOME/Documents/bk_sync/seed_4242.json"
INDEX="$HOME/Documents/bk_sync/latest_seed.txt"
export BK_NDI_RUNTIME="$E2E_DIR/no/such/runtime.so" NDI_RUNTIME_DIR_V6="$E2E_DIR/no" NDI_RUNTIME_DIR_V5="$E2E_DIR/no"

# play_one <name> [program]: a whole question with the host's keys, then the window is closed.
play_one() {
  local name=$1 bin=${2:-$BK_BIN} id pid c rc=0
  rm -rf "$HOME/Documents/bk_sync"
  "$bin" --bk-seed=4242 >"$E2E_DIR/$name.txt" 2>&1 &
  pid=$!
  E2E_PIDS+=("$pid")
  id=$(window_of "$pid")
  xdotool windowfocus --sync "$id" 2>/dev/null || true
  sleep 1.5
  enter_game "$id"
  # Whether the text-to-speech plugin was loaded for the instructions.
  TTS_MAPPED=$(grep -c texttospeech "/proc/$pid/maps" || true)
  wait_snap '.uiScreen == "game" and .level == 1 and (.prompt | length) > 0' 30 || fail "$name: no game"
  sleep 1
  c=$(snap .correctIndex)
  xdotool windowfocus --sync "$id" 2>/dev/null || true
  xdotool key --delay 150 $((c + 1))
  wait_snap ".selectedIndex == $c" || fail "$name: the key did not select the right answer"
  xdotool key l
  wait_snap '.revealState == "locked"' || fail "$name: L did not lock"
  sleep 0.5
  xdotool key f
  wait_snap '.revealState == "revealed" and .isCorrect == true' || fail "$name: F did not reveal"
  sleep 1.5
  grab "$id" "$shots/${name}_revealed.png"
  xdotool key n
  wait_snap '.level == 2 and .revealState == "idle"' || fail "$name: N did not go to level 2"
  kill -0 "$pid" || fail "$name: the program ended"
  close_window "$id"
  wait "$pid" || rc=$?
  [ "$rc" = 0 ] || { cat "$E2E_DIR/$name.txt"; fail "$name: exit code $rc"; }
  cp "$E2E_DIR/$name.txt" "$shots/${name}_console.txt"
}

# --- A broken NDI runtime.
export BK_NDI_RUNTIME="$BK_FAKE_RUNTIME_INCOMPLETE"
unset NDI_RUNTIME_DIR_V6 NDI_RUNTIME_DIR_V5
play_one broken_ndi
export BK_NDI_RUNTIME="$E2E_DIR/no/such/runtime.so" NDI_RUNTIME_DIR_V6="$E2E_DIR/no" NDI_RUNTIME_DIR_V5="$E2E_DIR/no"
# Started normally, the program loads the text-to-speech plugin (the next case goes without it).
plugins=$(qtpaths6 --query QT_INSTALL_PLUGINS 2>/dev/null || qtpaths --query QT_INSTALL_PLUGINS)
[ ! -d "$plugins/texttospeech" ] || [ "$TTS_MAPPED" -gt 0 ] || fail "the text-to-speech plugin is not used even normally"
# With the sound server of the setup, no sound error is met.
grep -q "pa_context_connect() failed\|Failed to connect" "$E2E_DIR/broken_ndi.txt" && fail "sound failed with a sound server"
said=$(grep -c "NDI is off" "$E2E_DIR/broken_ndi.txt" || true)
[ "$said" = 1 ] || { cat "$E2E_DIR/broken_ndi.txt"; fail "'NDI is off' was said $said times, not once"; }
grep "NDI is off" "$E2E_DIR/broken_ndi.txt" | grep -q "NDIlib_send_destroy" ||
  fail "the reason does not name the missing function: $(grep 'NDI is off' "$E2E_DIR/broken_ndi.txt")"

# --- No speech engine: the same program from a folder of its own, whose qt.conf keeps every
# path of the Qt installation but names a plugin folder without text-to-speech plugins.
[ -d "$plugins/texttospeech" ] || echo "note: this system has no text-to-speech plugins anyway"
mkdir -p "$E2E_DIR/nospeech/plugins"
for p in "$plugins"/*; do
  [ "$(basename "$p")" = texttospeech ] || ln -s "$p" "$E2E_DIR/nospeech/plugins/"
done
ln "$BK_BIN" "$E2E_DIR/nospeech/bible_kelvora" 2>/dev/null || cp "$BK_BIN" "$E2E_DIR/nospeech/bible_kelvora"
q() { qtpaths6 --query "$1" 2>/dev/null || qtpaths --query "$1"; }
cat >"$E2E_DIR/nospeech/qt.conf" <<CONF
[Paths]
Prefix=$(q QT_INSTALL_PREFIX)
ArchData=$(q QT_INSTALL_ARCHDATA)
Data=$(q QT_INSTALL_DATA)
Libraries=$(q QT_INSTALL_LIBS)
LibraryExecutables=$(q QT_INSTALL_LIBEXECS)
Binaries=$(q QT_INSTALL_BINS)
Plugins=$E2E_DIR/nospeech/plugins
QmlImports=$(q QT_INSTALL_QML)
Translations=$(q QT_INSTALL_TRANSLATIONS)
CONF
export BK_DATA_DIR
BK_DATA_DIR=$(dirname "$BK_BIN")/data
play_one no_speech "$E2E_DIR/nospeech/bible_kelvora"
[ "$TTS_MAPPED" = 0 ] || fail "the text-to-speech plugin was loaded despite qt.conf"
unset BK_DATA_DIR

# --- No audio device: the PulseAudio server of the setup is stopped, and no other is reachable.
if [ "${#E2E_PIDS[@]}" -gt 0 ]; then kill "${E2E_PIDS[0]}"; wait "${E2E_PIDS[0]}" 2>/dev/null || true; fi
export PULSE_SERVER="unix:$E2E_DIR/no-pulse-server"
pactl info >/dev/null 2>&1 && fail "a PulseAudio server is still reachable"
play_one no_audio
grep -q "pa_context_connect() failed\|Failed to connect" "$E2E_DIR/no_audio.txt" ||
  fail "the program did not meet the missing sound server"

echo "platform faults: ok"
