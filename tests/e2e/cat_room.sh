#!/usr/bin/env bash
# The cat room end to end with the real executable: `orvo autoplay --home` from a fresh data folder
# adopts the cat, furnishes its room, feeds and strokes it and claims a level reward, and the saved cat
# record shows it; then, with the meters' stamps moved hours into the past (as if the game had stayed
# closed), the next visit's meal lands on decayed meters. Usage: cat_room.sh ORVO_EXECUTABLE CONTENT_DIR
set -euo pipefail
orvo=$1
content=$2
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT

fail() { echo "cat room e2e: $*" >&2; exit 1; }
count() { sed -nE "s/.*cat: ([0-9]+) feed\(s\), ([0-9]+) stroke\(s\), ([0-9]+) level reward\(s\).*/\\$1/p" <<<"$run"; }

run=$("$orvo" autoplay --home --data-dir "$data" --content "$content" --seed 5 --episodes 14) || fail "the run failed: $run"
echo "$run"
grep -q "every episode ended normally" <<<"$run" || fail "the run did not end normally"
[ "$(count 1)" -ge 1 ] || fail "the robot fed the cat no food"
[ "$(count 2)" -ge 1 ] || fail "the robot never stroked the cat"
[ "$(count 3)" -ge 1 ] || fail "the cat never reached a level reward"
# The saved record (in the database or its write-ahead log).
record=$(cat "$data"/prefs.db* | tr -d '\0' | grep -ao '"keepCatData":{[^}]*}' | tail -n 1)
echo "$record"
grep -q '"isOnceMore":true' <<<"$record" || fail "the adoption is not saved"
grep -q '"bowl":"bowl1"' <<<"$record" || fail "the first bowl is not saved"
grep -Eq '"rewardLevel1":([2-9]|[1-9][0-9])' <<<"$record" || fail "the next reward level is not saved"

if ! command -v sqlite3 >/dev/null; then
  echo "cat room e2e: no sqlite3 command; the decay across a closed game is left to the unit tests"
  exit 0
fi
# Two hours back: 50 whole periods of 144 s, so a full meter reads 50 at the next visit.
hours=2
for key in Feed Mood; do
  stamp=$(sqlite3 "$data/prefs.db" "select value from prefs where key='$key'")
  [ -n "$stamp" ] || fail "no $key stamp was stored"
  sqlite3 "$data/prefs.db" "update prefs set value='$((stamp - hours * 36000000000))' where key='$key'"
done
sqlite3 "$data/prefs.db" "update prefs set value=json_set(value, '\$.keepCatData.feedEXP', 100.0, '\$.keepCatData.moodEXP', 100.0) where key='PlayerData'"
run=$("$orvo" autoplay --home --data-dir "$data" --content "$content" --seed 6 --episodes 2) || fail "the second run failed: $run"
echo "$run"
[ "$(count 1)" -ge 1 ] || fail "the second run fed the cat no food"
feed=$(sqlite3 "$data/prefs.db" "select json_extract(value, '\$.keepCatData.feedEXP') from prefs where key='PlayerData'")
echo "feed meter after the meal: $feed"
# Undecayed, a meal onto a full meter stays at 100; decayed to 50, a meal leaves it below 100.
awk -v f="$feed" 'BEGIN { exit !(f >= 50 && f < 100) }' || fail "the meal did not land on a decayed meter ($feed)"
echo "cat room e2e: passed"
