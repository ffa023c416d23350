#!/bin/bash
# On a real X server (Xvfb): the start-up splash shows its first logo in the game's window, Esc
# typed there ends the splash long before its 15 seconds and the menu follows; SIGTERM then
# ends the program with status 0. The screenshot of the logo stays in the screenshot folder.
#   xvfb_start_splash.sh <hexarm> <content folder> <screenshot folder>
set -u
hexarm=$1 content=$2 shots=$3
mkdir -p "$shots"
source "$(dirname "$0")/xvfb_session.sh" "$content"
fail() {
  echo "$1"
  cat "$work/log"
  exit 1
}

(cd "$work/game" && HEXARM_NO_LOGO_SPLASH=1 HEXARM_CONFIG_DIR="$work/config" SDL_AUDIODRIVER=dummy \
  exec "$hexarm" >"$work/log" 2>&1) &
hex=$!
await 30 has_window || fail "no Hexarm window appeared"
win=$(window_id)
eval "$(xdotool getwindowgeometry --shell "$win")"  # X, Y, WIDTH, HEIGHT

# The first logo's grey gear ring, left of its dark middle at (512, 349), once half lit.
ring_lit() {
  local r g b
  read -r r g b <<<"$(pixel 460 349)"
  [ "${r:-0}" -gt 60 ] && [ "${g:-0}" -gt 60 ] && [ "${b:-0}" -gt 60 ]
}
if ! await 10 ring_lit; then
  import -window root "$shots/splash-no-logo.png"
  fail "the first logo never showed (screenshot in $shots)"
fi
import -window root -crop "${WIDTH}x${HEIGHT}+$X+$Y" "$shots/splash-first-logo.png"
menu_built && fail "the menu was built while the first logo showed"
xdotool windowfocus --sync "$win" 2>/dev/null
xdotool key Escape
# The first logo holds until about 4.4 s and the splash runs to 15.2 s by itself.
await 5 menu_built || fail "Esc in the splash did not bring the menu"

# The window ignores a close met by the message pump right after a load (the menu's was the
# last), as it ignores every close during one; a slow first menu frame (a sanitizer build) can
# hold the first SIGTERM there, so it is sent again once a second.
gone() { ! kill -0 "$hex" 2>/dev/null; }
terminated() {
  for _ in $(seq 15); do
    kill -TERM "$hex" 2>/dev/null
    await 1 gone && return 0
  done
  return 1
}
terminated || fail "SIGTERM in the menu did not end the program"
wait "$hex"
status=$?
hex=
[ "$status" -eq 0 ] || fail "hexarm exited with $status"
echo "the first logo showed on $display; Esc went to the menu; SIGTERM ended the program"
