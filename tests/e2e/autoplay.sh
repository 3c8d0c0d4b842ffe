#!/usr/bin/env bash
# The `orvo autoplay` executable end to end on the bundled content, in a fresh temporary data folder:
# three episodes, then a second run that must go on at the fourth and play the drama to its end, and
# a random run that repeats by its seed; plain lines into a pipe and a progress bar on a terminal; the
# drama played past its eleventh level (the rating prompt) in one random run. Usage: autoplay.sh ORVO_EXECUTABLE CONTENT_DIR
set -euo pipefail
orvo=$1
content=$2
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT

fail() { echo "autoplay e2e: $*" >&2; exit 1; }

first=$("$orvo" autoplay --data-dir "$data/a" --content "$content" --seed 3 --episodes 3) || fail "the first run failed: $first"
echo "$first"
grep -q "episode 3/3 done: Tessaron Ep03" <<<"$first" || fail "the first run did not play Ep01-Ep03"
grep -q "every episode ended normally" <<<"$first" || fail "the first run did not end normally"
if grep -q $'\e' <<<"$first"; then fail "a terminal's escape sequence went into a pipe"; fi

second=$("$orvo" autoplay --data-dir "$data/a" --content "$content" --seed 3) || fail "the second run failed: $second"
echo "$second"
head -n 1 <<<"$second" | grep -Eq "episode 1 done: Tessaron Ep04B? " || fail "the second run did not go on at Ep04"
grep -q "episode 6 done: Tessaron Ep09" <<<"$second" || fail "the second run did not reach the drama's end"
grep -q "Tessaron: 6 episode(s) played, drama level 10" <<<"$second" || fail "the levels did not carry over"

a=$("$orvo" autoplay --data-dir "$data/b" --content "$content" --seed 8 --choice random --episodes 4)
b=$("$orvo" autoplay --data-dir "$data/c" --content "$content" --seed 8 --choice random --episodes 4)
[ "$(grep -v 'simulated s' <<<"$a")" = "$(grep -v 'simulated s' <<<"$b")" ] || fail "a random run did not repeat by its seed"

if "$orvo" autoplay --data-dir "$data/d" --content "$content" --choice sometimes >/dev/null 2>&1; then
  fail "a bad --choice was accepted"
fi
# On a terminal (a pseudo-terminal by script(1)) the bar stands under the episode lines.
if command -v script >/dev/null; then
  shown=$(script -qec "'$orvo' autoplay --data-dir '$data/e' --content '$content' --seed 3 --episodes 2" /dev/null) ||
    fail "the run on a terminal failed: $shown"
  grep -q '\[#*-*\] [0-9]/2 episodes, 0:00:[0-9][0-9] simulated' <<<"$shown" || fail "no progress bar on a terminal: $shown"
  grep -q "episode 2/2 done: Tessaron Ep02" <<<"$shown" || fail "no episode lines on a terminal: $shown"
fi

long=$("$orvo" autoplay --data-dir "$data/f" --content "$content" --seed 1 --choice random --episodes 30) ||
  fail "thirty random episodes did not all end normally: $(tail -n 3 <<<"$long")"

if bogus=$("$orvo" bogus 2>&1); then fail "an unknown subcommand was accepted"; fi
grep -q "autoplay" <<<"$bogus" || fail "an unknown subcommand does not list the subcommands: $bogus"
if "$orvo" autoplay --data-dir "$data/g" --offline >/dev/null 2>&1; then fail "autoplay --offline was accepted"; fi
echo "autoplay e2e: ok"
