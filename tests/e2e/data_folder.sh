#!/usr/bin/env bash
# The data folder end to end, with the real executable:
#   - a folder that cannot be written (a folder where the log file goes, a file where the folder goes,
#     a read-only folder) stops the start with a clear error and a failure status, never an abort;
#   - a second copy of the game on a folder in use is refused, naming the folder, and a killed copy
#     frees it;
#   - on a file system that fills up (a small tmpfs; needs root) the run fails naming the full disk,
#     and what was saved before stays intact for the next run.
# Usage: data_folder.sh ORVO_EXECUTABLE CONTENT_DIR
set -euo pipefail
orvo=$1
content=$2
work=$(mktemp -d)
mounts=()
holder=""
cleanup() {
  if [ -n "$holder" ]; then kill -9 "$holder" 2>/dev/null || true; wait "$holder" 2>/dev/null || true; fi
  exec 3>&- 2>/dev/null || true
  for m in "${mounts[@]+"${mounts[@]}"}"; do umount -l "$m" 2>/dev/null || true; done
  chmod -R u+rwx "$work" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

fail() { echo "data folder e2e: $*" >&2; exit 1; }

# run NAME ARGS...: the executable's status in $status and its output (both streams) in $out.
run() {
  set +e
  out=$("$orvo" "$@" --content "$content" 2>&1)
  status=$?
  set -e
}

# expect_refused WHAT TEXT ARGS...: a failure status that is not a crash, and TEXT in the message.
expect_refused() {
  local what=$1 text=$2
  shift 2
  run "$@"
  [ "$status" -ne 0 ] || fail "$what: the game started: $out"
  [ "$status" -lt 128 ] || fail "$what: the game crashed (status $status): $out"
  grep -qF -- "$text" <<<"$out" || fail "$what: the message does not say \"$text\": $out"
  echo "$what: refused: $(head -n 1 <<<"$out")"
}

# ---- folders that cannot be written ----------------------------------------------------------------
mkdir -p "$work/logdir/orvo.log"
expect_refused "a folder in place of the log file" "$work/logdir/orvo.log" autoplay --data-dir "$work/logdir" --episodes 1
echo "not a folder" >"$work/plain"
expect_refused "a file in place of the data folder" "cannot be written" autoplay --data-dir "$work/plain" --episodes 1

mkdir -p "$work/ro"
if [ "$(id -u)" = 0 ]; then
  if mount -t tmpfs -o size=1m,ro tmpfs "$work/ro"; then
    mounts+=("$work/ro")
    rodir="$work/ro"
  else
    echo "data folder e2e: SKIPPED the read-only folder: as root it needs a read-only mount, and mounting failed"
    rodir=""
  fi
else
  chmod 555 "$work/ro"
  rodir="$work/ro"
fi
if [ -n "$rodir" ]; then
  expect_refused "a read-only data folder" "cannot be written" autoplay --data-dir "$rodir" --episodes 1
  expect_refused "a folder to make in a read-only one" "cannot be written" play --data-dir "$rodir/orvo"
fi

# ---- one running game per data folder --------------------------------------------------------------
shared="$work/shared"
mkfifo "$work/input"
"$orvo" play --data-dir "$shared" --content "$content" <"$work/input" >"$work/play.out" 2>&1 &
holder=$!
exec 3>"$work/input"  # the playing copy's input stays open: it plays on
for _ in $(seq 100); do
  if [ -e "$shared/orvo.lock" ] && ! flock -n "$shared/orvo.lock" true; then break; fi
  sleep 0.1
done
kill -0 "$holder" 2>/dev/null || fail "the first copy did not start: $(cat "$work/play.out")"
expect_refused "a second copy (autoplay) on a folder in use" "$shared' is in use: another copy of the game uses it" \
  autoplay --data-dir "$shared" --episodes 1
expect_refused "a second copy (play) on a folder in use" "another copy of the game uses it" play --data-dir "$shared"
kill -9 "$holder"
wait "$holder" 2>/dev/null || true
holder=""
exec 3>&-
run autoplay --data-dir "$shared" --episodes 1 --seed 3
[ "$status" -eq 0 ] || fail "the folder of a killed copy is still refused: $out"
echo "a killed copy frees its folder: ok"

# ---- a file system that fills up -------------------------------------------------------------------
if [ "$(id -u)" != 0 ]; then
  echo "data folder e2e: SKIPPED the full disk: mounting a small file system needs root"
  echo "data folder e2e: ok"
  exit 0
fi
disk="$work/disk"
mkdir -p "$disk"
if ! mount -t tmpfs -o size=4m tmpfs "$disk"; then
  echo "data folder e2e: SKIPPED the full disk: mounting a tmpfs failed"
  echo "data folder e2e: ok"
  exit 0
fi
mounts+=("$disk")
run autoplay --data-dir "$disk/orvo" --episodes 3 --seed 3
[ "$status" -eq 0 ] || fail "the first run on the small disk failed: $out"
grep -q "episode 3/3 done: Tessaron Ep03" <<<"$out" || fail "the first run did not play Ep01-Ep03: $out"

# Fill the disk, leaving a little room: the game opens its saved game and plays, and the disk fills up
# under it.
dd if=/dev/zero of="$disk/filler" bs=4096 2>/dev/null || true
truncate -s -36864 "$disk/filler"
run autoplay --data-dir "$disk/orvo" --episodes 3 --seed 3
echo "$out" | tail -n 4
[ "$status" -ne 0 ] || fail "a run on a full disk reported success: $out"
[ "$status" -lt 128 ] || fail "a run on a full disk crashed (status $status): $out"
grep -q "the disk is full" <<<"$out" || fail "the full disk is not named: $out"
grep -q "every episode ended normally" <<<"$out" && fail "a run that could not save says every episode ended normally: $out"

# Room again: the next run goes on from what was saved, nothing taken for damaged.
rm -f "$disk/filler"
run autoplay --data-dir "$disk/orvo" --episodes 1 --seed 3
[ "$status" -eq 0 ] || fail "the run after the full disk failed: $out"
grep -q "damaged" <<<"$out" && fail "the saved game was damaged by the full disk: $out"
head -n 1 <<<"$out" | grep -Eq "episode 1/1 done: Tessaron Ep0[4-9]" || fail "the progress saved before was lost: $out"
echo "a full disk loses nothing saved before: ok"
echo "data folder e2e: ok"
