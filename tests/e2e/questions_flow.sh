#!/usr/bin/env bash
# A host's own questions, as a new user works with them: on the settings' Questions tab the
# fixture of 20 questions with 3 bad rows is imported (the report, copied from its window,
# names lines 17, 18 and 20; nothing is written before IMPORT), the packaged bank is switched
# off and the settings saved; the game then asks a question of the set. In the editor the host
# changes an option of that question, and the next game asks it with the change.
# Screenshots go to $BK_SHOTS when set.
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib.sh"
e2e_setup
shots=${BK_SHOTS:-$E2E_DIR/shots}
mkdir -p "$shots"
fixture="$here/fixtures/sermon_questions.csv"
sync_file="$HOME/Documents/bk_sync/seed_4242.json"
set_file="$XDG_DATA_HOME/bible_kelvora/question_sets/Sermon.json"

shot() { grab "$id" "$shots/questions_$1.png"; }
# question <python expression over the snapshot payload p>: waits for the game's first
# question and prints the expression's value.
question() {
  for _ in $(seq 50); do
    if [ -s "$sync_file" ] && python3 - "$sync_file" "$1" <<'PY' 2>/dev/null; then return 0; fi
import json, sys
p = json.load(open(sys.argv[1], encoding="utf-8"))["payload"]
if p.get("uiScreen") != "game" or not p.get("prompt"): sys.exit(1)
print(eval(sys.argv[2]))
PY
    sleep 0.2
  done
  fail "no question in the game's snapshot"
}
# wait_for <colour> <what>: until a button-sized patch of that colour shows.
wait_for() {
  for _ in $(seq 40); do
    grab "$id" "$E2E_DIR/probe.png"
    [ "$(largest_patch_centre "$E2E_DIR/probe.png" "$1" 2500)" != "0 0" ] && return 0
    sleep 0.25
  done
  fail "$2 did not appear"
}

start_host "$sync_file"
click 726 411 1.5                      # SETTINGS
click 632 104 1                        # the Questions tab
click 560 420; typed "$fixture" 15        # File
click 560 506; typed "Sermon" 15          # Set name
click 170 566                          # IMPORT
wait_for '#69F0AE' "the import report"
shot report
[ -e "$set_file" ] && fail "the set was written before the host confirmed"
click 640 250; keys ctrl+a ctrl+c   # copy the report
report=$(xclip -o -selection clipboard)
echo "$report"
grep -q '^17 questions imported into "Sermon", 3 rows rejected.$' <<<"$report" || fail "report: counts"
for line in 17 18 20; do grep -q "^Line $line: " <<<"$report" || fail "report: line $line"; done
[ "$(grep -c '^Line ' <<<"$report")" -eq 3 ] || fail "report: more than 3 rejected rows"
click_patch "$id" '#69F0AE' "IMPORT 17 QUESTIONS" 5; sleep 1
[ "$(jq length "$set_file")" -eq 17 ] || fail "the set does not hold 17 questions"
shot imported
click 134 239                          # the packaged bank: off
click 1177 40 2.5                      # SAVE SETTINGS
click 34 40 1                          # back to the welcome screen
enter_game "$id"
ref=$(question 'p["bibleRef"]')
prompt=$(question 'p["prompt"]')
jq -e --arg r "$ref" --arg p "$prompt" 'any(.[]; .bibleRef == $r and .prompt == $p)' "$set_file" >/dev/null ||
  fail "the game's question ($ref) is not one of the set"
shot game
stop_host

# The editor: find the question by its prompt and change option A.
start_host "$sync_file"
click 726 411 1.5
click 632 104 1
click 1121 311 1.5                     # EDIT "Sermon"
click 240 130; typed "${prompt:0:24}" 15
click 240 240                          # the one question found
click 658 258; keys ctrl+a; typed "Changed by the editor" 15
shot editor
click_patch "$id" '#69F0AE' "SAVE QUESTION" 5; sleep 0.8
jq -e 'any(.[]; .options[0] == "Changed by the editor")' "$set_file" >/dev/null || fail "the editor did not save"
click 1190 54 1                        # CLOSE
click 34 40 1
enter_game "$id"
[ "$(question 'p["prompt"]')" = "$prompt" ] || fail "the next game asks another question"
[ "$(question 'p["options"][0]')" = "Changed by the editor" ] || fail "the next game does not show the change"
shot game_after_edit
stop_host
echo "questions flow: ok"
