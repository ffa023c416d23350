#!/bin/bash
# On a real X server (Xvfb): the game's window shows the menu after the splashes, the pointer
# that xdotool moves lights the button under it, and a click on Quit ends the program.
#   xvfb_menu.sh <hexarm> <content folder> <screenshot folder>
set -u
hexarm=$1 content=$2 shots=$3
mkdir -p "$shots"
source "$(dirname "$0")/xvfb_session.sh" "$content"

(cd "$work/game" && HEXARM_CONFIG_DIR="$work/config" SDL_AUDIODRIVER=dummy exec "$hexarm" >"$work/log" 2>&1) &
hex=$!

await 30 has_window || { echo "no Hexarm window appeared"; cat "$work/log"; exit 1; }
win=$(window_id)
await 90 menu_built || { echo "the menu was never built"; cat "$work/log"; exit 1; }

eval "$(xdotool getwindowgeometry --shell "$win")"  # X, Y, WIDTH, HEIGHT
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
expect_clean_end "a click on Quit did not end the program"
echo "the menu showed on $display with the button under the pointer lit; Quit ended the program"
