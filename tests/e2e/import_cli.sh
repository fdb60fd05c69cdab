#!/usr/bin/env bash
# The command-line import, without a display: the fixture of 20 questions with 3 bad rows
# imports 17 and names lines 17, 18 and 20 (exit 1); the same file again finds only
# duplicates (exit 2); a clean file imports whole (exit 0); a missing file, a bad set name and
# a damaged set import nothing (exit 2) and leave the damaged file as it was.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
fixture="$here/fixtures/sermon_questions.csv"
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
export HOME="$dir/home" XDG_CONFIG_HOME="$dir/home/.config" XDG_DATA_HOME="$dir/home/.local/share"
unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM
sets="$XDG_DATA_HOME/bible_kelvora/question_sets"
fail() { echo "FAIL: $*" >&2; exit 1; }

# run <expected exit> <args...>: runs the import, keeps its output in $out.
run() {
  local expected=$1 rc=0
  shift
  out=$("$BK_BIN" "$@" 2>&1) || rc=$?
  echo "$ bible_kelvora $*  (exit $rc)"
  echo "$out"
  [ "$rc" -eq "$expected" ] || fail "exit $rc, expected $expected"
}

run 1 --bk-import-questions "$fixture" --bk-set-name Sermon
grep -q '^17 questions imported into "Sermon", 3 rows rejected.$' <<<"$out" || fail "report header"
grep -q '^Line 17: answer "E" is not A, B, C or D$' <<<"$out" || fail "line 17"
grep -q '^Line 18: unknown book "Hezekiah"$' <<<"$out" || fail "line 18"
grep -q '^Line 20: John 3:99 does not exist' <<<"$out" || fail "line 20"
[ "$(jq length "$sets/Sermon.json")" -eq 17 ] || fail "the set does not hold 17 questions"
jq -e '.[] | select(.bibleRef == "Psalms 23:1") | .kjvVerseText == "The LORD is my shepherd; I shall not want."' \
  "$sets/Sermon.json" >/dev/null || fail "the verse was not filled from the King James text"

run 2 --bk-import-questions="$fixture" --bk-set-name=Sermon
grep -q '^Line 2: duplicate of a question already in the set$' <<<"$out" || fail "duplicates"
[ "$(jq length "$sets/Sermon.json")" -eq 17 ] || fail "a duplicate import changed the set"

head -n 16 "$fixture" >"$dir/clean.csv"
run 0 --bk-import-questions "$dir/clean.csv" --bk-set-name "Children's round"
[ "$(jq length "$sets/Children's round.json")" -eq 15 ] || fail "the clean set"

run 2 --bk-import-questions "$dir/missing.csv" --bk-set-name Other
grep -q 'cannot be opened' <<<"$out" || fail "missing file"
run 2 --bk-import-questions "$fixture" --bk-set-name "a/b"
run 2 --bk-import-questions
printf '[{"prompt":' >"$sets/Broken.json"
run 2 --bk-import-questions "$fixture" --bk-set-name Broken
[ "$(cat "$sets/Broken.json")" = '[{"prompt":' ] || fail "the damaged set was changed"
echo "import cli: ok"
