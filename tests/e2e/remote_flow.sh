#!/usr/bin/env bash
# The remote control as a new user meets it: the host turns the server on in Settings → Remote
# with the mouse and saves; from then on a whole game is played with curl alone: from the welcome
# screen into a game, three right answers (the first with the 50:50), a wrong one, the failed
# screen and RETRY. Screenshots of the host window and of a contestant output window follow
# each step, and a WebSocket client records every state it is sent. Also: no token → 401, an
# unknown command → 404, a command out of turn → 409 with its reason, and the token never in the
# log. Screenshots go to $BK_SHOTS when set.
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib.sh"
e2e_setup
shots=${BK_SHOTS:-$E2E_DIR/shots}
mkdir -p "$shots"
sync_file="$HOME/Documents/bk_sync/seed_4242.json"
conf="$XDG_CONFIG_HOME/BibleKelvora/bible_kelvora.conf"
base=http://127.0.0.1:7590
events="$E2E_DIR/events.jsonl"
step=0

# shot <name>: the host window and, once it is open, the output window.
shot() {
  step=$((step + 1))
  grab "$id" "$shots/remote_$(printf %02d $step)_$1_host.png"
  if [ -n "${out_id:-}" ]; then grab "$out_id" "$shots/remote_$(printf %02d $step)_$1_output.png"; fi
}
# intent <name> [expected status]: POSTs the command; fails unless the answer has that status.
intent() {
  local code
  code=$(curl -s -o "$E2E_DIR/reply.json" -w '%{http_code}' -X POST -H "Authorization: Bearer $token" \
    "$base/api/v1/intent/$1")
  [ "$code" = "${2:-200}" ] || fail "$1 answered $code: $(cat "$E2E_DIR/reply.json")"
}
# state_is <python condition on the state s> [seconds]: waits for GET /api/v1/state to satisfy it.
state_is() {
  local limit=${2:-20}
  for _ in $(seq $((limit * 5))); do
    curl -s -H "Authorization: Bearer $token" "$base/api/v1/state" >"$E2E_DIR/state.json" || true
    python3 - "$E2E_DIR/state.json" "$1" <<'PY' 2>/dev/null && return 0
import json, sys
s = json.load(open(sys.argv[1], encoding="utf-8"))
sys.exit(0 if eval(sys.argv[2]) else 1)
PY
    sleep 0.2
  done
  cat "$E2E_DIR/state.json" >&2
  fail "the state does not satisfy: $1"
}
field() { python3 -c 'import json,sys; print(json.load(open(sys.argv[1]))[sys.argv[2]])' "$E2E_DIR/state.json" "$1"; }
letter() { echo abcd | cut -c$(($1 + 1)); }
# answer_right: selects, locks and reveals the right answer and waits for the reveal.
answer_right() {
  local level right
  level=$(field level) right=$(field correctIndex)
  intent "select-$(letter "$right")"
  intent lock
  state_is 's["revealState"] == "locked"'
  intent reveal
  state_is 's["revealState"] == "revealed" and s["isCorrect"]' 20
  shot "level${level}_right"
  intent next
  state_is "s['level'] == $((level + 1)) and s['revealState'] == 'idle'" 20
}

# --- The server is off until the host turns it on in the settings.
start_host "$sync_file"
curl -s -m 2 "$base/api/v1/state" >/dev/null && fail "a server listens before it was turned on"
click 726 411 1.5                     # SETTINGS
click 757 104 1.2                     # the Remote tab
shot settings_remote_off
click 350 226                         # Remote control server: on
click 1177 40 1.5                     # SAVE SETTINGS
shot settings_remote_on
sleep 1.5                             # the save animation and the message go
for _ in 1 2 3 4 5 6; do xdotool mousemove --window "$id" 640 400 click 5; sleep 0.1; done
sleep 0.8
shot settings_remote_listening        # the status, the address and its QR code
read -r qr_x qr_y <<<"$(largest_patch_centre "$shots/remote_$(printf %02d $step)_settings_remote_listening_host.png" '#FFFFFF' 4000)"
[ "${qr_x:-0}" != 0 ] || fail "no QR code on the Remote tab once the server listens"
token=$(python3 - "$conf" <<'PY'
import json, sys, configparser
c = configparser.ConfigParser(interpolation=None)
c.read(sys.argv[1], encoding="utf-8")
r = json.loads(json.loads(c["General"]["bk_remote_v1"]))
assert r["enabled"] is True and r["port"] == 7590 and r["allowLan"] is False, r
print(r["token"])
PY
) || fail "the remote settings were not stored"
[[ "$token" =~ ^[0-9a-f]{32}$ ]] || fail "the token is not 32 hexadecimal digits: $token"
for _ in 1 2 3 4 5 6; do xdotool mousemove --window "$id" 640 400 click 4; sleep 0.1; done
sleep 0.8
click 34 40 1                         # back to the welcome screen

# --- Access checks.
code=$(curl -s -o /dev/null -w '%{http_code}' "$base/api/v1/state")
[ "$code" = 401 ] || fail "no token answered $code"
code=$(curl -s -o /dev/null -w '%{http_code}' "$base/api/v1/state?token=${token}x")
[ "$code" = 401 ] || fail "a wrong token answered $code"
intent no-such-command 404
state_is 's["screen"] == "welcome" and s["dialog"] == "none"'

python3 "$here/ws_watch.py" "ws://127.0.0.1:7590/api/v1/events?token=$token" "$events" \
  2>>"$E2E_DIR/ws.txt" &
E2E_PIDS+=($!)
sleep 1

# --- Into a game without the spoken instructions, an output window beside the host window.
intent lock 409
intent start-quiz
state_is 's["screen"] == "game" and s["prompt"] != "" and s["level"] == 1' 30
intent start-quiz 409
grep -q '"wrong-phase"' "$E2E_DIR/reply.json" || fail "start-quiz in a game: $(cat "$E2E_DIR/reply.json")"
"$BK_BIN" --bk-output=contestant >>"$E2E_DIR/output.txt" 2>&1 &
E2E_PIDS+=($!)
for _ in $(seq 100); do
  out_id=$(xdotool search --onlyvisible --name '^bible_kelvora$' 2>/dev/null | grep -vx "$id" | head -n1 || true)
  [ -n "$out_id" ] && break
  sleep 0.2
done
[ -n "$out_id" ] || fail "the output window did not open"
# Beside the host window on the 1920x1080 screen: neither covers the other, so each grab shows
# its own window.
xdotool windowsize --sync "$out_id" 620 350
xdotool windowmove --sync "$out_id" 1295 10
sleep 2
shot game_started

# --- Question 1 with the 50:50, then two more right answers.
intent lock 409
grep -q '"nothing-selected"' "$E2E_DIR/reply.json" || fail "lock without a selection: $(cat "$E2E_DIR/reply.json")"
intent fifty-fifty
state_is 'len(s["disabledOptions"]) == 2 and not s["lifeline5050Available"]' 20
shot fifty_fifty
answer_right
answer_right
answer_right

# --- A wrong answer on question 4: the failed screen, then RETRY.
state_is 's["level"] == 4'
right=$(field correctIndex)
wrong=$(((right + 1) % 4))
intent "select-$(letter "$wrong")"
intent lock
state_is 's["revealState"] == "locked"'
intent reveal
state_is 's["screen"] == "failed" and s["wrongRevealed"]' 30
sleep 2 # the failed screen's entrance
shot failed
intent retry
state_is 's["screen"] == "game" and s["level"] == 1 and s["revealState"] == "idle"' 30
sleep 1.5
shot retried

# --- The WebSocket client saw each state on the way, and the countdown's ticks.
python3 - "$events" <<'PY' || fail "the WebSocket client did not see the game"
import json, sys
msgs = [json.loads(l) for l in open(sys.argv[1], encoding="utf-8") if l.strip()]
states = [m for m in msgs if m["type"] == "state"]
ticks = [m for m in msgs if m["type"] == "tick"]
assert states and states[0]["screen"] == "welcome", states[:1]
screens = []
for s in states:
    if not screens or screens[-1] != s["screen"]:
        screens.append(s["screen"])
assert screens == ["welcome", "game", "failed", "game"], screens
assert {s["level"] for s in states if s["screen"] == "game"} >= {1, 2, 3, 4}
assert any(len(s["disabledOptions"]) == 2 for s in states)
assert any(s["revealState"] == "revealed" and s["isCorrect"] for s in states)
assert ticks and all(isinstance(t["secondsLeft"], int) for t in ticks), ticks[:3]
print(f"{len(states)} states, {len(ticks)} ticks, screens {screens}")
PY

grep -q "$token" "$E2E_DIR/out.txt" && fail "the token is in the program's log"
stop_host
