#!/bin/bash
# The real hexarm on a real X server (its own Xvfb): the logo splash stands in the middle of
# the screen, a SIGTERM while it shows ends the program as a close does, the game's window
# (after Start in the settings dialog) stands in the middle, at rest in a window the program
# sleeps to its frame limit instead of spinning a core, and the X server going away ends the
# program without a crash.
#   real_display.sh <hexarm> [rest seconds] [rest bound in percent, or "none" to report only]
# A build with the sanitizers runs its code several times slower, so it only reports the figure.
# Exits 77 (skipped) only when Xvfb cannot start.
set -u
here=$(cd "$(dirname "$0")" && pwd)
source "$here/xvfb_windows.sh"
hexarm=$1
rest_seconds=${2:-10}
max_rest_cpu_percent=${3:-40}
screen_w=1280 screen_h=1024
# The 459 x 121 logo keeps its size on a 1280 x 1024 screen, at integer halves of both.
splash_w=459 splash_h=121 splash_x=411 splash_y=452

work=$(mktemp -d)
xvfb=
game=
cleanup() {
  [ -n "$game" ] && kill -KILL "$game" 2>/dev/null
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null && wait "$xvfb" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

if ! command -v Xvfb >/dev/null; then
  echo "SKIPPED: Xvfb is not installed (scripts/install-deps installs it)"
  exit 77
fi
if ! command -v xdotool >/dev/null; then
  echo "xdotool is not installed: scripts/install-deps installs it"
  exit 1
fi

# Xvfb picks a free display number itself and writes it once it accepts clients.
Xvfb -displayfd 3 -screen 0 ${screen_w}x${screen_h}x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb=$!
for _ in $(seq 100); do
  [ -s "$work/display" ] && break
  kill -0 "$xvfb" 2>/dev/null || break
  sleep 0.1
done
if [ ! -s "$work/display" ]; then
  echo "SKIPPED: Xvfb could not start:"
  tail -5 "$work/xvfb.log"
  exit 77
fi
export DISPLAY=:$(head -1 "$work/display")

unset SDL_VIDEODRIVER HEXARM_VIRTUAL_CLOCK HEXARM_INPUT_SCRIPT HEXARM_CAPTURE
export SDL_AUDIODRIVER=dummy
export HEXARM_CONFIG_DIR=$work/config
mkdir -p "$HEXARM_CONFIG_DIR"
# Sound effects off, every other value stored, so Start in the settings dialog goes on to the game.
"$here/write_registry.sh" "$HEXARM_CONFIG_DIR/registry.ini" 1

failed=0
fail() {
  echo "$*"
  failed=1
}

start_game() {
  "$hexarm" >/dev/null 2>"$work/log" &
  game=$!
}

# Waits up to 10 s for the game to end; its exit status, or 124 if it ran on.
ended_status() {
  for _ in $(seq 100); do
    kill -0 "$game" 2>/dev/null || break
    sleep 0.1
  done
  if kill -0 "$game" 2>/dev/null; then
    kill -KILL "$game"
    wait "$game" 2>/dev/null
    game=
    return 124
  fi
  wait "$game"
  local status=$?
  game=
  return $status
}

# The id of a visible window of the game with the given size, waited for up to 10 s.
window_of_size() {
  for _ in $(seq 100); do
    for id in $(xdotool search --onlyvisible --class hexarm 2>/dev/null); do
      eval "$(xdotool getwindowgeometry --shell "$id" 2>/dev/null)"
      if [ "${WIDTH:-}" = "$1" ] && [ "${HEIGHT:-}" = "$2" ]; then
        echo "$id"
        return 0
      fi
    done
    sleep 0.1
  done
  return 1
}

# CPU seconds (user and system, every thread) the game has used so far, in clock ticks.
cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$game/stat"; }

# 1. The logo splash: centred once it shows its picture, and ended with the program by SIGTERM.
start_game
if id=$(window_of_size $splash_w $splash_h); then
  sleep 0.5  # past the zoom, which draws the picture
  # Looked up again: the renderer chosen at the first present may have made the window anew.
  id=$(window_of_size $splash_w $splash_h) && eval "$(xdotool getwindowgeometry --shell "$id" 2>/dev/null)"
  [ "${X:-},${Y:-}" = "$splash_x,$splash_y" ] ||
    fail "the logo splash stands at ($X, $Y), expected ($splash_x, $splash_y) on a ${screen_w} x ${screen_h} screen"
else
  fail "no ${splash_w} x ${splash_h} logo splash appeared"
fi
kill -TERM "$game"
ended_status
status=$?
[ "$status" -eq 0 ] || fail "SIGTERM during the logo splash: the program ended with $status, expected 0"
grep -qF "Initializing DirectInput..." "$work/log" && fail "SIGTERM during the logo splash: the game started anyway"

# 2. At rest in the menu: a small part of one core; then SIGTERM ends the program there too.
export HEXARM_NO_LOGO_SPLASH=1
start_game
pass_pregame_dialog 10 || fail "the settings dialog did not appear"
if id=$(game_window 10); then
  # Esc ends the start-up splash; the menu is at rest once it is built and its items slid in.
  xdotool windowfocus --sync "$id" 2>/dev/null
  xdotool key --window "$id" Escape
  for _ in $(seq 300); do
    grep -A1 -F "Initializing Menu..." "$work/log" | grep -qF "...SUCCESS" && break
    sleep 0.1
  done
  sleep 3
  # Half the screen, in its middle (looked up again, as its window may have been made anew).
  id=$(game_window 10) && eval "$(xdotool getwindowgeometry --shell "$id" 2>/dev/null)"
  [ "${X:-},${Y:-},${WIDTH:-},${HEIGHT:-}" = "$((screen_w / 4)),$((screen_h / 4)),$((screen_w / 2)),$((screen_h / 2))" ] ||
    fail "the game's window stands at ($X, $Y) with size $WIDTH x $HEIGHT, expected the middle half of the screen"
  before=$(cpu_ticks)
  sleep "$rest_seconds"
  after=$(cpu_ticks)
  percent=$(awk -v t=$((after - before)) -v hz="$(getconf CLK_TCK)" -v s="$rest_seconds" \
    'BEGIN { printf "%.1f", 100 * t / hz / s }')
  echo "CPU at rest in the menu: ${percent} % of one core over ${rest_seconds} s (bound ${max_rest_cpu_percent} %)"
  [ "$max_rest_cpu_percent" = none ] || awk -v p="$percent" -v m="$max_rest_cpu_percent" 'BEGIN { exit !(p <= m) }' ||
    fail "at rest the program used ${percent} % of one core, more than ${max_rest_cpu_percent} %"
else
  fail "the game's window did not appear"
fi
kill -TERM "$game"
ended_status
status=$?
[ "$status" -eq 0 ] || fail "SIGTERM in the menu: the program ended with $status, expected 0"

# 3. The X server going away under the settings dialog, its log window and the engine: the
# program ends with Xlib's status 1 and a message, not with a crash. The server is not needed
# after this.
start_game
if pregame_dialog 10 >/dev/null; then
  kill "$xvfb"
  wait "$xvfb" 2>/dev/null
  xvfb=
  ended_status
  status=$?
  [ "$status" -eq 1 ] || fail "the X server went away: the program ended with $status, expected 1"
  grep -qF "the connection to the display is broken" "$work/log" ||
    fail "the X server went away: the program did not say so"
else
  fail "the settings dialog did not appear"
fi

if [ "$failed" -ne 0 ]; then
  echo "---- last log ----"
  cat "$work/log"
fi
exit $failed
