#!/usr/bin/env bash
# The `orvo autoplay` executable end to end on the bundled content, in a fresh temporary data folder:
# three episodes, then a second run that must go on at the fourth and play the drama to its end, a
# random run that repeats by its seed, plain lines into a pipe and a progress bar on a terminal, and
# thirty episodes with video choices on for two seeds and both choice policies, past the rating prompt at
# drama level 11, with every tap on a video offer finding a video loaded, the shop's exchanges and lucky
# spins counted in the summary and the ad and revenue files written. Usage: autoplay.sh ORVO_EXECUTABLE CONTENT_DIR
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

for seed in 4 13; do
  for choice in first random; do
    dir="$data/long-$seed-$choice"
    run=$("$orvo" autoplay --data-dir "$dir" --content "$content" --seed "$seed" --choice "$choice" --episodes 30 \
            --remote RvChoice=RvChoiceOFF) || fail "30 episodes (seed $seed, $choice) failed: $run"
    grep -q "episode 30/30 done" <<<"$run" || fail "30 episodes (seed $seed, $choice) did not all end: $run"
    grep -q "Tessaron: 30 episode(s) played, drama level 31" <<<"$run" || fail "seed $seed, $choice stopped short: $run"
    grep -q "with no video loaded: 0$" <<<"$run" || fail "a video tap found no video (seed $seed, $choice): $run"
    grep -q "every episode ended normally" <<<"$run" || fail "seed $seed, $choice did not end normally: $run"
    grep -Eq "^  shop: [0-9]+ exchange\(s\), [0-9]+ lucky spin\(s\)$" <<<"$run" ||
      fail "no shop line in the summary (seed $seed, $choice): $run"
    if [ "$choice" = random ]; then
      grep -Eq "video offers tapped: [1-9]" <<<"$run" || fail "the random robot tapped no video offer (seed $seed)"
    fi
    for file in ads.jsonl revenue.jsonl; do
      [ -s "$dir/$file" ] || fail "no $file in the data folder"
      ! grep -qv '^{.*}$' "$dir/$file" || fail "$file is not JSON lines"
    done
    grep -q '"event":"rewardedVideo.available"' "$dir/ads.jsonl" || fail "ads.jsonl has no ad events"
  done
done

if "$orvo" autoplay --data-dir "$data/d" --content "$content" --fill 2 >/dev/null 2>&1; then
  fail "a fill rate above 1 was accepted"
fi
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
