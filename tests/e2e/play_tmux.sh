#!/usr/bin/env bash
# `orvo play` end to end in a real terminal (a tmux pane of 100 x 40), from fresh data folders:
#   1. Ep01 played through by mouse clicks alone: the terminal's mouse reports (X10 encoding, what the
#      pane's terminal type announces) are sent to the pane; each click lands on a numbered control as
#      the screen draws it, until the next episode begins.
#   2. Ep01 played through by numbers, with bad lines and escape sequences refused and tapping nothing,
#      Escape reaching the game as the back key (its toast shows), Ctrl-Z then fg bringing the game
#      back paused with its menu open, and the shop's list paged down by the Down key to its wheel.
# Skipped (exit 0 with a message) when tmux is missing. Usage: play_tmux.sh ORVO_EXECUTABLE CONTENT_DIR
set -euo pipefail
orvo=$1
content=$2
export LC_ALL=C.UTF-8
if ! command -v tmux >/dev/null 2>&1; then
  echo "play e2e: skipped: tmux is not installed (scripts/setup installs it)"
  exit 0
fi

work=$(mktemp -d)
# One tmux server per part: a new session on a server that is still shutting down fails.
socket="orvo-e2e-$$-0"
tm() { tmux -L "$socket" "$@"; }
cleanup() { tm kill-server >/dev/null 2>&1 || true; rm -rf "$work"; }
trap cleanup EXIT
fail() {
  echo "play e2e: $*" >&2
  echo "---- the pane:" >&2
  tm capture-pane -p -t play >&2 2>/dev/null || true
  for log in "$work"/*/orvo.log; do [ -f "$log" ] && { echo "---- $log (last lines):" >&2; tail -n 15 "$log" >&2; }; done
  exit 1
}

columns=100
rows=40
play_rows=$((rows - 4))  # the status lines take the last four rows

# A pane running an interactive shell, so that Ctrl-Z and fg work as at a real prompt.
parts=0
start_pane() {
  tm kill-server >/dev/null 2>&1 || true
  parts=$((parts + 1))
  socket="orvo-e2e-$$-$parts"
  tm -f /dev/null new-session -d -s play -x "$columns" -y "$rows" "env PS1='$ ' bash --norc --noprofile -i"
  tm set-option -t play status off >/dev/null
  sleep 0.3
}
launch() {  # DATA_DIR
  tm send-keys -t play -l "'$orvo' play --data-dir '$1' --content '$content' --seed 5"
  tm send-keys -t play Enter
}

screen() { tm capture-pane -p -t play; }
play_area() { screen | head -n "$play_rows"; }

# The numbered controls on the screen, one per line: "NUMBER COLUMN ROW LABEL" (COLUMN: the middle of the
# marker and its label, where a click lands on the control).
controls() {
  local row=0 line rest prefix number label width
  while IFS= read -r line; do
    rest=$line
    prefix=""
    while [[ $rest =~ ^(.*)\[([0-9]+)\]\ ([^[]*)$ ]] || [[ $rest =~ ^(.*)\[([0-9]+)\]\ (.*)$ ]]; do
      prefix=${BASH_REMATCH[1]}
      number=${BASH_REMATCH[2]}
      label=${BASH_REMATCH[3]%%  *}
      label=${label%% }
      width=$(( ${#number} + 3 + ${#label} ))
      echo "$number $(( ${#prefix} + width / 2 )) $row $label"
      rest=$prefix
    done
    row=$((row + 1))
  done < <(play_area)
}

# The control to take next: the first one that is not the wallet's shop or the pause button.
next_control() { controls | sort -n | awk '$4 != "+" && $4 != "||" && $4 != "Pause" { print; exit }'; }

click() {  # COLUMN ROW: button 1 down and up there, as the terminal reports a click (X10 encoding)
  local x=$(( $1 + 33 )) y=$(( $2 + 33 ))
  tm send-keys -t play -H 1b 5b 4d 20 "$(printf '%x' $x)" "$(printf '%x' $y)" 1b 5b 4d 23 "$(printf '%x' $x)" "$(printf '%x' $y)"
}

wait_for() {  # TEXT SECONDS
  local i
  for ((i = 0; i < $2 * 10; i++)); do
    screen | grep -qF -- "$1" && return 0
    sleep 0.1
  done
  return 1
}

# Waits until a numbered control shows.
wait_for_control() {  # SECONDS
  local i
  for ((i = 0; i < $1 * 10; i++)); do
    play_area | grep -qE '\[[0-9]+\] ' && return 0
    sleep 0.1
  done
  return 1
}

# Waits until the play area differs from BEFORE (at most SECONDS); the new area in $changed.
wait_change() {  # BEFORE SECONDS
  local i
  for ((i = 0; i < $2 * 10; i++)); do
    changed=$(play_area)
    [ "$changed" != "$1" ] && return 0
    sleep 0.1
  done
  return 1
}

# Plays until the next episode's plot prompt shows, taking each control with `take`.
next_episode="Tuesday, 7 p.m."
taken=0
play_through() {  # take-function
  local control before
  taken=0
  wait_for_control 60 || fail "no control came up after the start"
  while ! screen | grep -qF "$next_episode"; do
    control=$(next_control)
    if [ -z "$control" ]; then
      sleep 0.2
      continue
    fi
    before=$(play_area)
    "$1" $control
    taken=$((taken + 1))
    [ $taken -le 400 ] || fail "Ep01 did not end after 400 taps"
    wait_change "$before" 10 || true
    screen | grep -qE "== |GuideMask|CurrencyPanel|GameSettingsPanel|Star[1-5]" && fail "an internal name is on the screen"
  done
  echo "play e2e: Ep01 played through in $taken taps ($2)"
}

take_by_click() { click "$2" "$3"; }
take_by_number() {
  tm send-keys -t play -l -- "$1"
  tm send-keys -t play Enter
}

# ---- 1. by mouse clicks alone -------------------------------------------------------------------------
start_pane
launch "$work/mouse"
play_through take_by_click "mouse clicks"
tm send-keys -t play q
sleep 0.5
grep -q "pointer at" "$work/mouse/orvo.log" || fail "the log shows no pointer taps"
if grep -q "\[info\] Tapped \[" "$work/mouse/orvo.log"; then fail "a number was typed in the mouse run"; fi

# ---- 2. by numbers, with bad input refused -------------------------------------------------------------
start_pane
launch "$work/numbers"
wait_for_control 60 || fail "no control came up"
wait_for "Continue" 30 || fail "the first line did not come"
sleep 1
before=$(play_area)
for bad in "-3" "3x" "+3" "0x3" "3 4" "99999"; do
  tm send-keys -t play -l -- "$bad"
  tm send-keys -t play Enter
  wait_for "Not a number on the screen" 10 || wait_for "There is no control 99999" 10 || fail "'$bad' was not refused"
done
# Delete, Page Up, Page Down and F5 type nothing, nor do Up and Down (no list here to scroll): Enter
# after them is an empty entry.
tm send-keys -t play DC PPage NPage F5 Up Down Enter
sleep 0.3
screen | tail -n 1 | grep -qE '^> +number' || fail "an escape sequence typed something"
[ "$(play_area)" = "$before" ] || fail "a refused line tapped something"

# Escape is the device's back key: the game's toast shows.
tm send-keys -t play Escape
wait_for "Before playing this game" 10 || fail "Escape did not reach the game as the back key"

# Ctrl-Z gives the terminal back; fg brings the game back paused, with its menu open.
tm send-keys -t play C-z
wait_for "Stopped" 10 || fail "Ctrl-Z did not suspend the game"
tm send-keys -t play -l "fg"
tm send-keys -t play Enter
wait_for "Restart" 10 || fail "after fg the pause menu is not open"
wait_for "] Continue" 10 || fail "the pause menu's Continue is not offered"
control=$(controls | awk '$4 == "Continue" { print $1; exit }')
[ -n "$control" ] || fail "the pause menu has no Continue"
take_by_number "$control"
sleep 0.5

# The wallet's "+" opens the shop; Down pages its list until the lucky wheel's Spin is offered; Close.
plus=$(controls | awk '$4 == "+" { print $1; exit }')
[ -n "$plus" ] || fail "the wallet's + is not offered"
take_by_number "$plus"
wait_for "Gems for a video" 10 || fail "the shop did not open"
sleep 1
play_area | grep -qF "] Spin" && fail "the wheel's Spin is offered before the list was scrolled"
for ((i = 0; i < 8; i++)); do
  play_area | grep -qF "] Spin" && break
  tm send-keys -t play Down
  sleep 0.3
done
play_area | grep -qF "] Spin" || fail "Down did not bring the wheel's Spin into view"
close=$(controls | awk '$4 == "Close" { print $1; exit }')
[ -n "$close" ] || fail "the shop has no Close"
take_by_number "$close"
sleep 1

play_through take_by_number "numbers"
tm send-keys -t play q
sleep 0.5
log="$work/numbers/orvo.log"
grep -q "orvo play: suspended" "$log" || fail "the suspension is not in the log"
grep -q "orvo play: continued" "$log" || fail "the return is not in the log"
grep -q "orvo play: back key" "$log" || fail "the back key is not in the log"
grep -q "orvo play: scrolled down" "$log" || fail "the shop's scroll is not in the log"
# Every tap by number is one the script made (the pause menu's Continue, the shop's "+" and Close, and the
# episode's): the refused lines and the scrolls tapped nothing.
number_taps=$(grep -c "\[info\] Tapped \[" "$log" || true)
[ "$number_taps" -eq $((taken + 3)) ] || fail "$number_taps taps by number in the log, $((taken + 3)) made"
echo "play e2e: ok"
