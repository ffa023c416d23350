#!/usr/bin/env bash
# The settings dialog of the real hexarm on an X server (Xvfb): centred on the 1024 x 768
# screen in the size of its skin (mech2.bmp, 780 x 720), shaped by the skin (the screen shows
# no pure green of its colour key: the skin's bottom right corner, outside its shape, shows what
# lies behind), and a click on Start reaches the game, which F12 then ends; a SIGTERM while the
# dialog shows ends the program without the game. Skips (exit 77)
# without Xvfb, xdotool, xwininfo or ImageMagick's import.
# Usage: xvfb_pregame.sh <hexarm>   (run in the content folder)
set -euo pipefail
hexarm=$1
for tool in Xvfb xdotool xwininfo import; do
  command -v "$tool" >/dev/null || { echo "skipped: $tool is not installed (scripts/install-deps)"; exit 77; }
done

here=$(cd "$(dirname "$0")" && pwd)
source "$here/xvfb_windows.sh"
start_xvfb 1024x768 || { echo "skipped: Xvfb could not start"; exit 77; }
log=$(mktemp)
app=""
cleanup() {
  [ -n "$app" ] && kill -9 "$app" 2>/dev/null || true
  stop_xvfb
  rm -f "$log"
}
trap cleanup EXIT
export SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy
unset HEXARM_INPUT_SCRIPT HEXARM_VIRTUAL_CLOCK HEXARM_CAPTURE
mkdir -p "$HEXARM_CONFIG_DIR"
"$here/write_registry.sh" "$HEXARM_CONFIG_DIR/registry.ini" 1

"$hexarm" 2>"$log" >/dev/null &
app=$!
dialog=$(pregame_dialog 30) || { echo "the settings dialog did not appear" >&2; cat "$log" >&2; exit 1; }
sleep 1
info=$(xwininfo -id "$dialog")
x=$(sed -n 's/ *Absolute upper-left X: *//p' <<<"$info")
y=$(sed -n 's/ *Absolute upper-left Y: *//p' <<<"$info")
w=$(sed -n 's/ *Width: *//p' <<<"$info")
h=$(sed -n 's/ *Height: *//p' <<<"$info")
failed=0
if [ "$x,$y,$w,$h" != "122,24,780,720" ]; then
  echo "the dialog stands at $x,$y size ${w}x$h, expected 122,24 size 780x720" >&2
  failed=1
fi
# The colour of the screen at a point, as "r,g,b".
pixel() {
  import -window root -crop "1x1+$1+$2" -depth 8 txt:- 2>/dev/null | sed -n 's/.*(\([0-9]*\),\([0-9]*\),\([0-9]*\).*/\1,\2,\3/p' | head -1
}
# The top left corner lies under the log window, which stands at the screen's origin.
corner=$(pixel $((x + w - 1)) $((y + h - 1)))
# The Start button's face, left of its label, whose letters may cover the button's centre.
inside=$(pixel $((x + 190)) $((y + 636)))
if ! xwininfo -shape -id "$dialog" | grep -q "Window shape extents"; then
  echo "the dialog's window has no shape on the X server" >&2
  failed=1
fi
if [ "$corner" = "0,255,0" ]; then
  echo "the dialog is not shaped: its skin's key colour shows at its corner ($((x + w - 1)), $((y + h - 1)))" >&2
  xwininfo -shape -id "$dialog" >&2
  failed=1
fi
[ -n "$inside" ] && [ "$inside" != "$corner" ] || {
  echo "the skin does not show inside its shape (at Start: $inside, corner: $corner)" >&2
  failed=1
}
# The display test (Video page, Full Screen, Test, OK in the warning): the dialog, a shaped
# window, is made as large as the screen and then its own size again, and must stand where it
# stood, with the question after the sample on the screen.
click_at() { xdotool mousemove "$1" "$2"; sleep 0.3; xdotool click 1; sleep 0.7; }
# A window of the program by its title: "x y width height", once it shows (waited for up to
# the seconds given, 10 by default).
window_place() {
  local until=$((SECONDS + ${2:-10}))
  while [ "$SECONDS" -le "$until" ]; do
    local line
    line=$(xwininfo -root -tree | grep -F "\"$1\"" | head -1) || true  # none yet
    if [ -n "$line" ]; then
      sed -E 's/.* ([0-9]+)x([0-9]+)\+(-?[0-9]+)\+(-?[0-9]+) .*/\3 \4 \1 \2/' <<<"$line"
      return 0
    fi
    sleep 0.1
  done
  return 1
}
click_at $((x + 234)) $((y + 259))  # the Video tab
click_at $((x + 192)) $((y + 461))  # Full Screen
click_at $((x + 338)) $((y + 602))  # Test
if read -r bx by _ _ < <(window_place "Changing Display"); then
  click_at $((bx + 209)) $((by + 159))  # OK
  # The sample runs for 5 seconds between two changes of the display.
  if read -r qx qy qw qh < <(window_place "Set Active?" 40); then
    [ "$qx" -ge 0 ] && [ "$qy" -ge 0 ] && [ $((qx + qw)) -le 1024 ] && [ $((qy + qh)) -le 768 ] || {
      echo "after the display test its question stands off the screen, at $qx,$qy" >&2
      failed=1
    }
    read -r dx dy _ _ < <(window_place "Hexarm - Pregame")
    [ "$dx,$dy" = "$x,$y" ] || { echo "after the display test the dialog stands at $dx,$dy, not $x,$y" >&2; failed=1; }
    click_at $((qx + 100)) $((qy + 110))  # Yes
  else
    echo "the display test asked nothing after its sample" >&2
    failed=1
  fi
else
  echo "the display test did not warn before changing the display" >&2
  failed=1
fi
click_at $((x + 192)) $((y + 461))  # Full Screen off again
# Start: its centre in the dialog's client area.
xdotool mousemove $((x + 226)) $((y + 636)); sleep 0.3
xdotool click 1
for _ in $(seq 300); do
  grep -qF "Initializing DirectInput..." "$log" && break
  sleep 0.1
done
grep -qF "Initializing DirectInput..." "$log" || { echo "Start did not reach the game" >&2; failed=1; }
sleep 1
xdotool key F12
for _ in $(seq 100); do kill -0 "$app" 2>/dev/null || break; sleep 0.1; done
kill -0 "$app" 2>/dev/null && { echo "F12 did not end the game" >&2; failed=1; }
[ "$failed" -eq 0 ] || { cat "$log" >&2; exit 1; }

# A termination signal while the dialog shows ends the program, status 0, without the game.
"$hexarm" 2>"$log" >/dev/null &
app=$!
pregame_dialog 30 >/dev/null || { echo "the settings dialog did not appear again" >&2; cat "$log" >&2; exit 1; }
sleep 1
kill -TERM "$app"
for _ in $(seq 100); do kill -0 "$app" 2>/dev/null || break; sleep 0.1; done
if kill -0 "$app" 2>/dev/null; then
  echo "SIGTERM in the settings dialog did not end the program" >&2
  failed=1
else
  status=0
  wait "$app" || status=$?
  app=""
  [ "$status" -eq 0 ] || { echo "after SIGTERM in the settings dialog hexarm exited with $status" >&2; failed=1; }
fi
grep -qF "Initializing DirectInput..." "$log" && { echo "SIGTERM in the settings dialog went on to the game" >&2; failed=1; }
[ "$failed" -eq 0 ] || { cat "$log" >&2; exit 1; }
echo "on $DISPLAY: the dialog stood at $x,$y (${w}x$h) shaped by its skin (corner $corner, Start $inside), Start reached the game, and SIGTERM in the dialog ended the program"
