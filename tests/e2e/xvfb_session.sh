# Sourced by the real-display runs: a working folder with the game folder linked from the
# content (without its log and settings file) and a config folder with every value stored and
# sound effects off, a fresh Xvfb on a free display of its own, and await. Sets work, xvfb, hex
# (the game's pid, empty until started) and DISPLAY; the exit trap stops both and removes the
# folder.
#   source xvfb_session.sh <content folder>
content=$1
session_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$session_dir/xvfb_windows.sh"
work=$(mktemp -d)
mkdir -p "$work/game" "$work/config"
for entry in "$content"/*; do
  case $(basename "$entry") in
    VELDRAKON_Log.txt | Setting.cfg) ;;
    *) ln -s "$entry" "$work/game/" ;;
  esac
done
# Complete, so that Start in the settings dialog goes on to the game.
"$session_dir/write_registry.sh" "$work/config/registry.ini" 1

# Xvfb picks a free display number itself and writes it once it accepts clients, so runs
# started side by side never share a server.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
xvfb=$!
hex=
trap '[ -n "$hex" ] && kill "$hex" 2>/dev/null; kill "$xvfb" 2>/dev/null; wait 2>/dev/null; rm -rf "$work"' EXIT
for _ in $(seq 100); do
  [ -s "$work/display" ] && break
  kill -0 "$xvfb" 2>/dev/null || break
  sleep 0.1
done
[ -s "$work/display" ] || { echo "Xvfb did not start"; tail -5 "$work/xvfb.log"; exit 1; }
display=:$(head -1 "$work/display")
export DISPLAY=$display
# The test harness selects SDL's headless driver; this run is on the X server.
export SDL_VIDEODRIVER=x11
# No session bus: SDL keeps what it reads of one for the life of the process.
export DBUS_SESSION_BUS_ADDRESS=disabled:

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

# The game's window (the settings dialog, once it shows, gets its Start clicked once), and
# whether its log says the menu was built.
window_id() { game_window 0; }
pregame_passed=
has_window() {
  [ -z "$pregame_passed" ] && pregame_dialog 0 >/dev/null && pass_pregame_dialog 0 && pregame_passed=1
  test -n "$(window_id)"
}
menu_built() { grep -A1 -F "Initializing Menu..." "$work/log" | grep -qF "...SUCCESS"; }
# With the window's geometry read into X, Y, WIDTH and HEIGHT: a point of the ideal 1024 x 768
# screen in the window, and the colour of the screen there.
wx() { echo $(($1 * WIDTH / 1024)); }
wy() { echo $(($1 * HEIGHT / 768)); }
pixel() {
  import -window root -crop "1x1+$((X + $(wx "$1")))+$((Y + $(wy "$2")))" -depth 8 txt:- 2>/dev/null |
    sed -n 's/.*(\([0-9]*\),\([0-9]*\),\([0-9]*\).*/\1 \2 \3/p' | head -1
}

# Waits up to 15 s for the game to end (the message names what should have ended it), then
# fails unless it ended with status 0 and its engine log holds no error.
expect_clean_end() {
  local status
  await 15 eval '! kill -0 "$hex" 2>/dev/null' || { echo "$1"; exit 1; }
  wait "$hex"
  status=$?
  hex=
  [ "$status" -eq 0 ] || { echo "hexarm exited with $status"; exit 1; }
  if grep -q "(ERROR)" "$work/game/VELDRAKON_Log.txt"; then
    echo "the engine logged errors:"
    grep "(ERROR)" "$work/game/VELDRAKON_Log.txt" | sort | uniq -c
    exit 1
  fi
}
