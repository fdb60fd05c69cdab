#!/usr/bin/env bash
# The settings screen in the real program, driven with the mouse and keys: from the welcome
# screen the host sets 5 questions, turns the draw by level off, the New Testament, chapters 1 to
# 3, the Naira and a safe haven at level 3 (not 5), saves, and starts a game; the game's sync file then shows 5 levels,
# ₦ amounts and the safe haven at 3. Settings opened from the game screen apply when they close
# (symbol moved behind the amounts), and a second run of the program loads the same settings.
# Screenshots go to $BK_SHOTS when set.
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib.sh"
e2e_setup
shots=${BK_SHOTS:-$E2E_DIR/shots}
mkdir -p "$shots"
sync_file="$HOME/Documents/bk_sync/seed_4242.json"
conf="$XDG_CONFIG_HOME/BibleKelvora/bible_kelvora.conf"

shot() { grab "$id" "$shots/settings_$1.png"; }
start() { start_host "$sync_file"; }
stop() { stop_host; }
# check_sync <python condition on the payload p>: waits up to 10 s for the game's snapshot.
check_sync() {
  for _ in $(seq 50); do
    if [ -s "$sync_file" ] && python3 - "$sync_file" "$1" <<'PY' 2>/dev/null
import json, sys
p = json.load(open(sys.argv[1], encoding="utf-8"))["payload"]
sys.exit(0 if eval(sys.argv[2]) else 1)
PY
    then return 0; fi
    sleep 0.2
  done
  cat "$sync_file" 2>/dev/null
  fail "the game's snapshot does not satisfy: $1"
}
# Coordinates in the 1280x720 window.
open_tab() { click "$1" 104 0.8; }
GENERAL=60 BIBLE=290 CURRENCY=400 LADDER=510

# --- First run: set everything from the welcome screen.
start
click 726 411 1.5                     # SETTINGS
shot general_dark
click 750 234; click 750 290          # Questions per game: 5 questions
click 354 350                         # Harder as the ladder climbs: off
open_tab $BIBLE
click 750 234; click 750 378          # Testament: New Testament
click 370 378; keys ctrl+a; typed "1x"   # the letter is dropped
click 908 378; keys ctrl+a; typed "3"
shot bible
open_tab $CURRENCY
click 570 355; keys ctrl+a; typed "ngn"  # the dropdown follows the typed code...
click 750 269; click 750 325          # ...and choosing its entry fills NGN and ₦
shot currency
open_tab $LADDER
click 1100 485; click 1100 641        # level 3 on, level 5 off
click 600 563; keys ctrl+a; typed "7a.b,5x00"   # level 4: only digits and commas stay
shot ladder
click 1177 40 1.0                     # SAVE SETTINGS
shot saved
shows_save_animation "$shots/settings_saved.png" || fail "no save animation after a successful save"
sleep 1.5
python3 - "$conf" <<'PY' || fail "the stored settings are not the ones chosen"
import json, sys, configparser
c = configparser.ConfigParser(interpolation=None)
c.read(sys.argv[1], encoding="utf-8")
def unq(v): return json.loads(v)  # QSettings writes the JSON text as a quoted string
s = json.loads(unq(c["General"]["bk_app_settings_v1"]))
l = json.loads(unq(c["General"]["bk_prize_ladder_v1"]))
assert s["questionsPerGame"] == 5, s
assert s["gradedDraw"] is False and list(s)[-1] == "gradedDraw", s
assert s["bibleScope"] == {"testament": "new", "books": [], "chapterStart": 1, "chapterEnd": 3}, s
assert s["currency"] == {"code": "NGN", "symbol": "\u20a6", "symbolPrefix": True}, s
assert [x["level"] for x in l["levels"] if x["isSafeHaven"]] == [3, 10], l
assert [x["amount"] for x in l["levels"][:5]] == [0, 1000, 2000, 7500, 10000], l
PY
click 34 40 1                         # back to the welcome screen
enter_game "$id"; sleep 3             # a new game with the saved settings
check_sync 'p["playableLevels"] == 5 and p["prizeLevels"][2] == "\u20a62,000" and 3 in p["guaranteedLevels"] and 5 not in p["guaranteedLevels"]'
shot game_after_save

# --- Settings opened from the game apply when they close; light theme and a small window.
click 1249 38 0.8                     # theme: light
click 1201 38 1.5                     # settings from the game screen
shot general_light
open_tab $CURRENCY
click 354 409                         # Symbol Position: after the amount
shot currency_light
click 1177 40 2.5
xdotool windowsize "$id" 800 560; sleep 1
shot small_light
xdotool windowsize "$id" 1280 720; sleep 1
click 34 40 1.5                       # back to the game, which reloads
check_sync 'p["prizeLevels"][2] == "2,000\u20a6" and p["playableLevels"] == 5'
shot game_after_reload
stop

# --- Second run: the same settings are loaded.
start
click 726 411 1.5
shot second_run
click 34 40 1
enter_game "$id"; sleep 3
check_sync 'p["playableLevels"] == 5 and p["prizeLevels"][4] == "10,000\u20a6" and p["guaranteedLevels"][:1] == [3]'
stop

# --- A preferences store that cannot be written: no save animation, the stored text stays.
# A file where the configuration folder should be: QSettings cannot write, also for root.
mv "$XDG_CONFIG_HOME/BibleKelvora" "$E2E_DIR/kept"
echo "not a folder" >"$XDG_CONFIG_HOME/BibleKelvora"
start
click 726 411 1.5
click 750 234; click 750 334          # 10 questions
click 1177 40 1.0
shot save_failed
shows_save_animation "$shots/settings_save_failed.png" && fail "a failed save played the save animation"
sleep 1
shot save_failed_message
[ "$(cat "$XDG_CONFIG_HOME/BibleKelvora")" = "not a folder" ] || fail "the blocked store changed"
click 34 40 1
stop
echo "settings flow: ok"
