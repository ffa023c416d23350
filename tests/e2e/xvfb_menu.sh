#!/bin/bash
# On a real X server (Xvfb): the game's window shows the menu after the splashes, the pointer
# that xdotool moves lights the button under it, and a click on Quit ends the program.
#   xvfb_menu.sh <hexarm> <content folder> <screenshot folder>
set -u
hexarm=$1 content=$2 shots=$3
source "$(dirname "$0")/xvfb_session.sh"
mkdir -p "$shots"
trap stop_xvfb_hexarm EXIT
start_xvfb_hexarm "$hexarm" "$content" || exit 1

# Credits: text at (372, 459); Quit: (432, 504).
xdotool mousemove --window "$win" "$(wx 512)" "$(wy 474)"
if ! await 10 lit 372 459; then
  import -window root "$shots/menu-not-lit.png"
  echo "the Credits button did not light under the pointer (screenshot in $shots)"
  exit 1
fi
shoot "$shots/menu-credits-lit.png"
xdotool mousemove --window "$win" "$(wx 512)" "$(wy 519)"
await 10 lit 432 504 || { echo "the Quit button did not light under the pointer"; exit 1; }
xdotool click 1
expect_clean_exit "a click on Quit" || exit 1
echo "the menu showed on $display with the button under the pointer lit; Quit ended the program"
