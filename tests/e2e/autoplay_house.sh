#!/usr/bin/env bash
# `orvo autoplay --home` and the house end to end on the bundled content, in a fresh temporary data
# folder: twelve episodes with the first-choice robot furnish every slot of the three rooms with the
# cheapest variants (the free door and lamp, a star for each of the others), complete the rooms one after
# the other, save the chosen variants, and charge exactly those stars; a random run also furnishes and
# ends normally. Usage: autoplay_house.sh ORVO_EXECUTABLE CONTENT_DIR
set -euo pipefail
orvo=$1
content=$2
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT

fail() { echo "autoplay house e2e: $*" >&2; exit 1; }
# The sum of the "amount"s of the analytics lines matching $2 in file $1.
amounts() { grep -- "$2" "$1" | grep -o '"amount":[0-9.]*' | cut -d: -f2 | awk '{ s += $1 } END { printf "%d", s }'; }

run=$("$orvo" autoplay --home --episodes 12 --data-dir "$data/a" --content "$content" --seed 5) || fail "the run failed: $run"
echo "$run"
grep -q "every episode ended normally" <<<"$run" || fail "the run did not end normally"
grep -q "house: 8 slot(s) furnished, 3 room(s) completed" <<<"$run" || fail "the house was not furnished"
stars=$(grep -o "stars [0-9]*" <<<"$run" | cut -d' ' -f2)

analytics="$data/a/analytics.jsonl"
deco=$(amounts "$analytics" '"flow":"Sink","currency":"Star","amount":[0-9.]*,"itemType":"Deco"')
[ "$deco" = 6 ] || fail "the house charged $deco stars, not the 6 of the variants chosen"
earned=$(amounts "$analytics" '"flow":"Source","currency":"Star"')
spent=$(amounts "$analytics" '"flow":"Sink","currency":"Star"')
[ $((earned - spent)) = "$stars" ] || fail "stars earned $earned - spent $spent is not the $stars left"
for room in infrastructure bedroom kitchen; do
  grep -q "\"itemId\":\"RewardGem_$room\"" "$analytics" || fail "the $room reward was not paid"
done

# The saved record holds the variants chosen (the store's file and its write-ahead log, as text).
saved=$({ cat "$data/a/prefs.db" "$data/a/prefs.db-wal" 2>/dev/null || true; } | grep -aoE '"decoratHouseDatas":\[([^][]|\[[^][]*\])*\]' | tail -n 1)
for pair in '"key":"door1","value":"door_plank"' '"key":"fence2","value":"fence_white"' \
            '"key":"facade","value":"facade_cream"' '"key":"bed1","value":"bed_single"' \
            '"key":"lamp3","value":"lamp_brass"' '"key":"tiles","value":"tiles_checker"'; do
  grep -q "$pair" <<<"$saved" || fail "the saved rooms lack $pair: $saved"
done

random=$("$orvo" autoplay --home --episodes 8 --choice random --data-dir "$data/b" --content "$content" --seed 11) ||
  fail "the random run failed: $random"
grep -q "every episode ended normally" <<<"$random" || fail "the random run did not end normally"
grep -Eq "house: [1-9][0-9]* slot\(s\) furnished" <<<"$random" || fail "the random robot furnished nothing: $random"
echo "autoplay house e2e: passed"
