#!/usr/bin/env bash
# The story selection and the unlock gate through the `orvo autoplay` executable, each run in a fresh
# temporary data folder: --drama Velkane plays the first drama until the story selection unlocks, picks
# Velkane there from the hub and plays its two episodes, leaving it current with its progress saved and
# the first drama's progress kept; a name the game does not know is refused saying which dramas there
# are; and with the remote switch on, the gate at episode 9 is passed.
# Usage: story_selection.sh ORVO_EXECUTABLE CONTENT_DIR
set -euo pipefail
orvo=$1
content=$2
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT

fail() { echo "story selection e2e: $*" >&2; exit 1; }

run=$("$orvo" autoplay --data-dir "$data/a" --content "$content" --seed 5 --drama Velkane --episodes 2) ||
  fail "the Velkane run failed: $run"
echo "$run"
grep -q "episode 1/2 done: Velkane Ep01" <<<"$run" || fail "Velkane Ep01 was not played"
grep -q "episode 2/2 done: Velkane Ep02" <<<"$run" || fail "Velkane Ep02 was not played"
grep -q "on the way to Velkane: Tessaron Ep06 done" <<<"$run" || fail "the way to Velkane was not the first drama's"
grep -q "Velkane: 2 episode(s) played" <<<"$run" || fail "the summary does not count Velkane's episodes"
grep -q "every episode ended normally" <<<"$run" || fail "the Velkane run did not end normally"

# Velkane stayed current (it starts over after its last episode), and Tessaron goes on where it was.
again=$("$orvo" autoplay --data-dir "$data/a" --content "$content" --seed 5 --episodes 1) ||
  fail "the run after it failed: $again"
grep -q "episode 1/1 done: Velkane Ep01" <<<"$again" || fail "Velkane was not left current: $again"
back=$("$orvo" autoplay --data-dir "$data/a" --content "$content" --seed 5 --drama Tessaron --episodes 1) ||
  fail "the way back to Tessaron failed: $back"
grep -q "episode 1/1 done: Tessaron Ep07" <<<"$back" || fail "Tessaron's progress was not kept: $back"

if bad=$("$orvo" autoplay --data-dir "$data/b" --content "$content" --seed 5 --drama Nowhere 2>&1); then
  fail "an unknown drama was accepted: $bad"
fi
grep -q "no drama named 'Nowhere'; its dramas are Tessaron, Velkane" <<<"$bad" || fail "the refusal is unclear: $bad"

gate=$("$orvo" autoplay --data-dir "$data/c" --content "$content" --seed 3 --episodes 9 --remote EpUnlock=EpUnlockOn) ||
  fail "the run past episode 9 failed: $gate"
grep -q "episode 9/9 done: Tessaron Ep09" <<<"$gate" || fail "Ep09 was not played: $gate"
grep -Eq "episode gates: (1 unlocked with gems, 0|0 unlocked with gems, 1) passed by video" <<<"$gate" ||
  fail "the gate at episode 9 was not passed once: $gate"
echo "story selection e2e: ok"
