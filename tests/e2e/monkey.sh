#!/usr/bin/env bash
# The `orvo monkey` executable end to end on the bundled content: a short run passes and says so, the
# same seed repeats the run, a run in a given data folder keeps it, a run in its own temporary folder
# leaves nothing behind, and bad options are refused. Usage: monkey.sh ORVO_EXECUTABLE CONTENT_DIR
set -euo pipefail
orvo=$1
content=$2
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT

fail() { echo "monkey e2e: $*" >&2; exit 1; }

mkdir -p "$data/tmp"
a=$(TMPDIR="$data/tmp" "$orvo" monkey --content "$content" --taps 300 --seed 9) || fail "the first run failed: $a"
echo "$a"
grep -q "^orvo monkey: seed 9, 300 tap(s)" <<<"$a" || fail "the summary does not name the seed and the taps"
grep -q "every check held after every tap" <<<"$a" || fail "the run did not say every check held"
grep -q "Dialogue UI: Continue" <<<"$a" || fail "the summary lists no tapped button"
[ -z "$(ls -A "$data/tmp")" ] || fail "the temporary data folder was left behind: $(ls "$data/tmp")"

b=$("$orvo" monkey --content "$content" --taps 300 --seed 9 --data-dir "$data/b") || fail "the second run failed: $b"
[ "$a" = "$b" ] || fail "the same seed did not repeat the run"
[ -f "$data/b/prefs.db" ] && [ -f "$data/b/orvo.log" ] || fail "the given data folder was not kept"

"$orvo" monkey --help | grep -q -- "--taps N .*(default: 1000)" || fail "--help does not list --taps with its default"
if "$orvo" monkey --content "$content" --taps 0 >/dev/null 2>&1; then fail "--taps 0 was accepted"; fi
if "$orvo" monkey --content "$content" --taps many >/dev/null 2>&1; then fail "--taps many was accepted"; fi
echo "monkey e2e: ok"
