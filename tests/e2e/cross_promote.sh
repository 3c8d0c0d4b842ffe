#!/usr/bin/env bash
# `orvo autoplay --cross-promote-url` at a loopback server (serve_folder, beside the executable) that
# serves the bundled sample catalogues: the run fills the cache and shows the end-screen banner from
# the unlock episode on; with the server gone, the next run still shows it from the cache. A base
# address that is not http, https or file is refused. Usage: cross_promote.sh ORVO_EXECUTABLE CONTENT_DIR
set -euo pipefail
orvo=$1
content=$2
server="$(dirname "$orvo")/serve_folder"
data=$(mktemp -d)
trap 'rm -f "$data/port"; sleep 0.2; rm -rf "$data"' EXIT

fail() { echo "cross-promote e2e: $*" >&2; exit 1; }

"$server" "$content/crosspromote" "$data/port" "$data/requests" 120 &
for _ in $(seq 100); do [ -f "$data/port" ] && break; sleep 0.05; done
[ -f "$data/port" ] || fail "the loopback server did not start"
base="http://127.0.0.1:$(cat "$data/port")/"

run=$("$orvo" autoplay --data-dir "$data/game" --content "$content" --seed 5 --episodes 4 \
        --cross-promote-url "$base" --remote CrossPromoteLevel=2) || fail "the first run failed: $run"
echo "$run"
grep -q "cross-promotion banner shown: 3, series list opened: 3" <<<"$run" || fail "the banner did not show from episode 2 on"
for file in Zorrenvale_Static.json Zorrenvale_Trends.json moonlit_banner.png velkane_list.png; do
  [ -f "$data/game/URLAssets/$file" ] || fail "$file is not in the cache"
done
grep -q "^/Zorrenvale_Trends.json$" "$data/requests" || fail "the server was not asked for the trends catalogue"
grep -q "^/moonlit_banner.png$" "$data/requests" || fail "the server was not asked for the banner sheet"

rm -f "$data/port"  # the server stops
sleep 0.3
again=$("$orvo" autoplay --data-dir "$data/game" --content "$content" --seed 5 --episodes 2 \
          --cross-promote-url "$base" --remote CrossPromoteLevel=2) || fail "the run without the server failed: $again"
echo "$again"
grep -q "cross-promotion banner shown: 2" <<<"$again" || fail "the cached catalogue did not show the banner"
grep -q "DownloadGitAssets: Zorrenvale_Trends.json:" "$data/game/orvo.log" || fail "the failed download was not logged"

if "$orvo" autoplay --data-dir "$data/other" --content "$content" --episodes 1 --cross-promote-url "ftp://x/" 2>"$data/err"; then
  fail "an ftp base address was accepted"
fi
grep -q "must be an http://, https:// or file:// address" "$data/err" || fail "the refusal did not say why"
echo "cross-promote e2e: ok"
