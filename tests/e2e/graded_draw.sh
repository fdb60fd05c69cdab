#!/usr/bin/env bash
# As a new user plays it: with no stored settings, a game of 15 climbs from an easy question to
# hard ones. For three seeds the host window is started fresh, the first question is shown, and
# levels 1 to 10 are answered right with the keys the published snapshot shows to be correct
# (number key, L, F, N). The first and the eleventh question, read from the snapshot, are looked
# up in the packaged question bank: level 1 ("easy") and level 11 ("hard").
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib.sh"
source "$here/game_lib.sh"
game_setup
BANK="$here/../../assets/questions_kjv.json"

# bank_entry: "<level> <difficulty>" of the bank question with the snapshot's prompt and reference.
bank_entry() {
  local prompt ref
  prompt=$(jq -r '.payload.prompt' "$SNAP")
  ref=$(jq -r '.payload.bibleRef' "$SNAP")
  jq -r --arg p "$prompt" --arg r "$ref" \
    '[.[] | select((.prompt | gsub("^\\s+|\\s+$"; "")) == $p and .bibleRef == $r)][0] | "\(.level) \(.difficulty)"' "$BANK"
}

# answer_right <level>: the correct option by its number key, lock and reveal, then next.
answer_right() {
  local level=$1 c
  wait_snap ".level == $level and .revealState == \"idle\"" || fail "level $level not shown"
  c=$(snap .correctIndex)
  press "$((c + 1))" l f
  wait_snap ".selectedIndex == $c and .revealState == \"revealed\" and .isCorrect == true" ||
    fail "option $c was not chosen, locked and revealed right at level $level"
  press n
}

for seed in 1101 2202 3303; do
  rm -rf "$XDG_CONFIG_HOME/BibleKelvora" "$HOME/Documents/bk_sync" # a new user each time
  host_start "$seed"
  continue_to_game
  [ "$(snap .playableLevels)" = 15 ] || fail "seed $seed: playableLevels $(snap .playableLevels)"
  first=$(bank_entry)
  [ "$first" = "1 easy" ] || fail "seed $seed: the first question is '$first' in the bank, not level 1 easy"
  shot "seed${seed}_level1"
  for level in $(seq 1 10); do answer_right "$level"; done
  wait_snap '.level == 11 and .revealState == "idle"' || fail "seed $seed: level 11 not shown"
  eleventh=$(bank_entry)
  [ "$eleventh" = "11 hard" ] || fail "seed $seed: the eleventh question is '$eleventh' in the bank, not level 11 hard"
  shot "seed${seed}_level11"
  close_window "$BK_ID"
  rc=0; wait "$BK_PID" || rc=$?
  [ "$rc" = 0 ] || fail "seed $seed: exit code $rc"
  echo "seed $seed: question 1 is level $first, question 11 is level $eleventh"
done
echo "graded draw: ok"
