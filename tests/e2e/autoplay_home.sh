#!/usr/bin/env bash
# `orvo autoplay --home` end to end on the bundled content, in a fresh temporary data folder: the robot
# visits the hub once the end screen offers the way there, plays every makeover card, and goes on with
# the story; a second run on the same folder finds no card left (the cleared flaws were saved). Without
# --home the robot keeps to the story. Usage: autoplay_home.sh ORVO_EXECUTABLE CONTENT_DIR
set -euo pipefail
orvo=$1
content=$2
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT

fail() { echo "autoplay --home e2e: $*" >&2; exit 1; }

first=$("$orvo" autoplay --home --data-dir "$data/a" --content "$content" --seed 5 --episodes 8) ||
  fail "the first run failed: $first"
echo "$first"
grep -q "episode 8/8 done" <<<"$first" || fail "the first run did not play 8 episodes: $first"
grep -q "makeovers played: 3$" <<<"$first" || fail "the first run did not play every makeover card: $first"
grep -q "every episode ended normally" <<<"$first" || fail "the first run did not end normally: $first"

second=$("$orvo" autoplay --home --data-dir "$data/a" --content "$content" --seed 5 --episodes 2) ||
  fail "the second run failed: $second"
grep -q "makeovers played: 0$" <<<"$second" || fail "a cleared flaw came back after a restart: $second"
grep -q "every episode ended normally" <<<"$second" || fail "the second run did not end normally: $second"

plain=$("$orvo" autoplay --data-dir "$data/b" --content "$content" --seed 5 --episodes 8) || fail "without --home: $plain"
grep -q "makeovers played: 0$" <<<"$plain" || fail "the robot went to the hub without --home: $plain"
