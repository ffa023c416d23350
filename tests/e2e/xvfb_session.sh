# Sourced by the runs on a real X server: an Xvfb of its own, hexarm started on it in a fresh
# game folder, and the helpers that find its window and read the screen.
#   start_xvfb_hexarm <hexarm> <content folder>   sets work, display, xvfb, hex and win, and
#   X, Y, WIDTH, HEIGHT of the window; the caller's EXIT trap calls stop_xvfb_hexarm.
source "$(dirname "${BASH_SOURCE[0]}")/game_folder.sh"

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

window_id() { xdotool search --name '^Hexarm$' 2>/dev/null | head -1; }
has_window() { test -n "$(window_id)"; }
menu_built() { grep -A1 -F "Initializing Menu..." "$work/log" | grep -qF "...SUCCESS"; }

# A point of the ideal 1024 x 768 screen in the window, and the colour of the screen there.
wx() { echo $(($1 * WIDTH / 1024)); }
wy() { echo $(($1 * HEIGHT / 768)); }
pixel() {
  import -window root -crop "1x1+$((X + $(wx "$1")))+$((Y + $(wy "$2")))" txt:- 2>/dev/null |
    sed -n 's/.*(\([0-9]*\),\([0-9]*\),\([0-9]*\).*/\1 \2 \3/p' | head -1
}
# The green light of a menu item's round button, left of the item's text starting at (x, y).
lit() {
  local r g b
  read -r r g b <<<"$(pixel $(($1 - 25)) $(($2 + 12)))"
  [ "${g:-0}" -gt 170 ] && [ "${r:-255}" -lt 140 ] && [ "${b:-255}" -lt 160 ]
}
# The window's picture into a file.
shoot() { import -window root -crop "${WIDTH}x${HEIGHT}+$X+$Y" +repage "$1"; }

stop_xvfb_hexarm() {
  [ -n "${hex:-}" ] && kill "$hex" 2>/dev/null
  [ -n "${xvfb:-}" ] && kill "$xvfb" 2>/dev/null
  wait 2>/dev/null
  rm -rf "$work"
}

start_xvfb_hexarm() {
  local hexarm=$1 content=$2 n
  work=$(mktemp -d)
  hex= xvfb= display=
  link_game_folder "$content" "$work/game"
  mkdir -p "$work/config"
  printf '[Software\\x5CHexarm\\x5CAurivolant]\nDISABLESFX=dword:00000001\n' >"$work/config/registry.ini"
  for n in $(seq 90 140); do
    [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ] || { display=:$n; break; }
  done
  [ -n "$display" ] || { echo "no free X display number"; return 1; }
  Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
  xvfb=$!
  export DISPLAY=$display
  # The test harness selects SDL's headless driver; this run is on the X server.
  export SDL_VIDEODRIVER=x11
  await 10 xdpyinfo >/dev/null 2>&1 || await 10 xdotool getmouselocation >/dev/null 2>&1 || {
    echo "Xvfb did not start"
    return 1
  }
  (cd "$work/game" && HEXARM_CONFIG_DIR="$work/config" SDL_AUDIODRIVER=dummy exec "$hexarm" >"$work/log" 2>&1) &
  hex=$!
  await 30 has_window || { echo "no Hexarm window appeared"; cat "$work/log"; return 1; }
  win=$(window_id)
  await 90 menu_built || { echo "the menu was never built"; cat "$work/log"; return 1; }
  eval "$(xdotool getwindowgeometry --shell "$win")"  # X, Y, WIDTH, HEIGHT
}

# Waits for hexarm to end by itself; fails unless it exits with 0 and the engine logged no error.
expect_clean_exit() {
  gone() { ! kill -0 "$hex" 2>/dev/null; }
  await 15 gone || { echo "$1 did not end the program"; return 1; }
  wait "$hex"
  local status=$?
  hex=
  [ "$status" -eq 0 ] || { echo "hexarm exited with $status"; return 1; }
  if grep -q "(ERROR)" "$work/game/VELDRAKON_Log.txt"; then
    echo "the engine logged errors:"
    grep "(ERROR)" "$work/game/VELDRAKON_Log.txt" | sort | uniq -c
    return 1
  fi
}
