#!/bin/bash
# On a real X server (Xvfb): a practice match started from the practice screen shows the status
# panel and the radar once they have slid in, Tab shows the scoreboard, Esc the leave dialog,
# and F12 ends the program.
#   xvfb_match_overlays.sh <hexarm> <content folder> <screenshot folder>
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

# The window's picture into a file.
shoot() { import -window root -crop "${WIDTH}x${HEIGHT}+$X+$Y" +repage "$1"; }
# The green light of the round button left of a menu item whose text starts at (x, y).
lit() {
  local r g b
  read -r r g b <<<"$(pixel $(($1 - 25)) $(($2 + 12)))"
  [ "${g:-0}" -gt 170 ] && [ "${r:-255}" -lt 140 ] && [ "${b:-255}" -lt 160 ]
}
click_at() {
  xdotool mousemove --window "$win" "$(wx "$1")" "$(wy "$2")"
  sleep 0.3
  xdotool click 1
}
match_started() { grep -q "^Match started on .*our own mech among them" "$work/log"; }
# The panel's amber edge stripe (between the bars and the first weapon slot; it is narrow, so
# any column near x 993 will do) and the radar's dark green screen between its grid lines.
panel_shows() {
  local r g b x
  for x in $(seq 989 997); do
    read -r r g b <<<"$(pixel "$x" 225)"
    [ "${r:-0}" -gt 170 ] && [ "${b:-255}" -lt 110 ] && return 0
  done
  return 1
}
radar_shows() {
  local r g b
  read -r r g b <<<"$(pixel 866 37)"
  [ "${g:-0}" -gt "${r:-255}" ] && [ "${g:-0}" -gt "${b:-255}" ]
}
# How many pixels of an ideal-screen box differ between two shots.
changed() {
  local w=$(($(wx "$5") - $(wx "$3"))) h=$(($(wy "$6") - $(wy "$4")))
  compare -metric AE -fuzz 12% -extract "${w}x${h}+$(wx "$3")+$(wy "$4")" "$1" "$2" null: 2>&1 | cut -d' ' -f1
}
expect_cover() {  # shot, shot, box, what
  local n total
  n=$(changed "$1" "$2" "$3" "$4" "$5" "$6")
  total=$((($(wx "$5") - $(wx "$3")) * ($(wy "$6") - $(wy "$4"))))
  [ "${n%.*}" -gt $((total / 2)) ] || { echo "$7 did not show: $n of $total pixels changed"; return 1; }
}

# The practice item's round button (left of its text) lights under the pointer once the items
# have slid in; Begin Game stands at (512, 675) once the practice screen has slid up.
xdotool mousemove --window "$win" "$(wx 512)" "$(wy 339)"
await 20 lit 190 324 || { shoot "$shots/practice-not-lit.png"; echo "the practice item did not light"; exit 1; }
xdotool click 1
# Out of the way of the practice screen's buttons as they slide in under the pointer.
xdotool mousemove --window "$win" "$(wx 1000)" "$(wy 12)"
sleep 4
click_at 512 675
await 60 match_started || { shoot "$shots/match-not-started.png"; echo "no match started"; cat "$work/log"; exit 1; }
# They slide in once the player's mech has entered play.
overlays_show() { panel_shows && radar_shows; }
if ! await 60 overlays_show; then
  shoot "$shots/match-overlays-missing.png"
  echo "the status panel or the radar did not show (screenshot in $shots)"
  cat "$work/log"
  exit 1
fi
shoot "$shots/match.png"
xdotool key --window "$win" Tab
sleep 1
shoot "$shots/match-scoreboard.png"
xdotool key --window "$win" Tab
expect_cover "$shots/match.png" "$shots/match-scoreboard.png" 120 345 900 420 "the scoreboard" || exit 1
sleep 1
xdotool key --window "$win" Escape
sleep 1
shoot "$shots/match-leave-dialog.png"
expect_cover "$shots/match.png" "$shots/match-leave-dialog.png" 240 250 780 520 "the leave dialog" || exit 1
xdotool key --window "$win" Escape
sleep 0.5
xdotool key --window "$win" F12
expect_clean_end "F12 in the match did not end the program"
echo "the match showed its panel, radar, scoreboard and leave dialog on $display; F12 ended the program"
