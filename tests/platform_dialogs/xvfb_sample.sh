#!/usr/bin/env bash
# The sample dialog on a real X server (Xvfb), clicked and typed into with xdotool, must end
# with what the headless run gives. Skips (exit 77) when Xvfb or xdotool is missing or Xvfb
# cannot start. Usage: xvfb_sample.sh <sample_dialog>
set -euo pipefail
sample=$1
expected='name=Ada loud=1 colour=Blue level=8'
for tool in Xvfb xdotool; do
  command -v "$tool" >/dev/null || { echo "skipped: $tool is not installed (scripts/install-deps)"; exit 77; }
done

# Xvfb picks a free display number itself and writes it once it accepts clients, so runs
# started side by side never share a server.
display=""
fd_file=$(mktemp)
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$fd_file" >/dev/null 2>&1 &
xvfb=$!
for _ in $(seq 100); do
  [ -s "$fd_file" ] && break
  kill -0 "$xvfb" 2>/dev/null || break
  sleep 0.1
done
[ -s "$fd_file" ] && display=":$(head -1 "$fd_file")"
rm -f "$fd_file"
[ -n "$display" ] || { echo "skipped: Xvfb could not start"; exit 77; }
out=$(mktemp)
cleanup() { kill "$xvfb" 2>/dev/null || true; rm -f "$out"; }
trap cleanup EXIT
export DISPLAY=$display SDL_VIDEODRIVER=x11
unset HEXARM_INPUT_SCRIPT HEXARM_VIRTUAL_CLOCK

"$sample" >"$out" &
app=$!
# The dialog stands at 40, 40 dialog units: its client area starts at (60, 65) on the screen.
ox=60 oy=65
for _ in $(seq 100); do
  xdotool search --name '^Sample$' >/dev/null 2>&1 && break
  sleep 0.1
done
sleep 0.5
at() { xdotool mousemove $((ox + $1)) $((oy + $2)); sleep 0.2; }
at 143 23; xdotool click 1; sleep 0.2
xdotool type --delay 50 Ada; sleep 0.2
xdotool key Tab; sleep 0.2
xdotool key space; sleep 0.2
at 169 52; xdotool click 1; sleep 0.3
xdotool type b; sleep 0.2
xdotool key Return; sleep 0.3
at 200 82; xdotool click 1; sleep 0.2
xdotool key Right; sleep 0.2
xdotool key Return
for _ in $(seq 100); do kill -0 "$app" 2>/dev/null || break; sleep 0.1; done
if kill -0 "$app" 2>/dev/null; then
  kill "$app"
  echo "the sample dialog did not end" >&2
  exit 1
fi
wait "$app" || true
got=$(head -n 1 "$out")
if [ "$got" != "$expected" ]; then
  echo "on X the sample dialog printed \"$got\", expected \"$expected\"" >&2
  exit 1
fi
echo "on X: $got"
