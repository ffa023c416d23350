#!/bin/bash
# On a real X server (Xvfb): after Start in the settings dialog, the game's window shows the
# menu after the splashes, the pointer that xdotool moves lights the button under it, and a
# click on Quit ends the program.
#   xvfb_menu.sh <hexarm> <content folder> <screenshot folder>
set -u
hexarm=$1 content=$2 shots=$3
here=$(cd "$(dirname "$0")" && pwd)
source "$here/xvfb_windows.sh"
work=$(mktemp -d)
mkdir -p "$work/game" "$work/config" "$shots"
for entry in "$content"/*; do
  case $(basename "$entry") in
    VELDRAKON_Log.txt | Setting.cfg) ;;
    *) ln -s "$entry" "$work/game/" ;;
  esac
done
# Sound effects off, every other value stored, so Start in the settings dialog goes on to the game.
"$here/write_registry.sh" "$work/config/registry.ini" 1

display=
for n in $(seq 90 140); do
  [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ] || { display=:$n; break; }
done
[ -n "$display" ] || { echo "no free X display number"; exit 1; }
Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb=$!
hex=
trap '[ -n "$hex" ] && kill "$hex" 2>/dev/null; kill "$xvfb" 2>/dev/null; wait 2>/dev/null; rm -rf "$work"' EXIT
export DISPLAY=$display
# The test harness selects SDL's headless driver; this run is on the X server.
export SDL_VIDEODRIVER=x11

# Polls a condition once a tenth of a second for at most the given seconds.
await() {
  local tenths=$(($1 * 10))
  shift
  for _ in $(seq "$tenths"); do
    "$@" && return 0
    sleep 0.1
  done
  return 1
}
await 10 xdpyinfo >/dev/null 2>&1 || await 10 xdotool getmouselocation >/dev/null 2>&1 || {
  echo "Xvfb did not start"
  exit 1
}

(cd "$work/game" && HEXARM_CONFIG_DIR="$work/config" SDL_AUDIODRIVER=dummy exec "$hexarm" >"$work/log" 2>&1) &
hex=$!

pass_pregame_dialog 30 || { echo "the settings dialog did not appear"; cat "$work/log"; exit 1; }
win=$(game_window 30) || { echo "no Hexarm game window appeared"; cat "$work/log"; exit 1; }
menu_built() { grep -A1 -F "Initializing Menu..." "$work/log" | grep -qF "...SUCCESS"; }
await 90 menu_built || { echo "the menu was never built"; cat "$work/log"; exit 1; }

eval "$(xdotool getwindowgeometry --shell "$win")"  # X, Y, WIDTH, HEIGHT
# A point of the ideal 1024 x 768 screen in the window, and the colour of the screen there.
wx() { echo $(($1 * WIDTH / 1024)); }
wy() { echo $(($1 * HEIGHT / 768)); }
pixel() {
  import -window root -crop "1x1+$((X + $(wx "$1")))+$((Y + $(wy "$2")))" txt:- 2>/dev/null |
    sed -n 's/.*(\([0-9]*\),\([0-9]*\),\([0-9]*\).*/\1 \2 \3/p' | head -1
}
# The green light of the round button left of an item whose text starts at (x, y).
lit() {
  local r g b
  read -r r g b <<<"$(pixel $(($1 - 25)) $(($2 + 12)))"
  [ "${g:-0}" -gt 170 ] && [ "${r:-255}" -lt 140 ] && [ "${b:-255}" -lt 160 ]
}

# Credits: text at (372, 459); Quit: (432, 504).
xdotool mousemove --window "$win" "$(wx 512)" "$(wy 474)"
if ! await 10 lit 372 459; then
  import -window root "$shots/menu-not-lit.png"
  echo "the Credits button did not light under the pointer (screenshot in $shots)"
  exit 1
fi
import -window root -crop "${WIDTH}x${HEIGHT}+$X+$Y" "$shots/menu-credits-lit.png"
xdotool mousemove --window "$win" "$(wx 512)" "$(wy 519)"
await 10 lit 432 504 || { echo "the Quit button did not light under the pointer"; exit 1; }
xdotool click 1
gone() { ! kill -0 "$hex" 2>/dev/null; }
await 15 gone || { echo "a click on Quit did not end the program"; exit 1; }
wait "$hex"
status=$?
hex=
[ "$status" -eq 0 ] || { echo "hexarm exited with $status"; exit 1; }
if grep -q "(ERROR)" "$work/game/VELDRAKON_Log.txt"; then
  echo "the engine logged errors:"
  grep "(ERROR)" "$work/game/VELDRAKON_Log.txt" | sort | uniq -c
  exit 1
fi
echo "the menu showed on $display with the button under the pointer lit; Quit ended the program"
