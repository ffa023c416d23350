# Starts an X server of its own, finds the program's windows there and passes its settings
# dialog; sourced by the scripts that run the real hexarm under Xvfb (xdotool installed).

xvfb_pid="" xvfb_folder=""

# Starts Xvfb with one screen of the given size (WIDTHxHEIGHT) on a display number it picks
# itself, and exports DISPLAY once the server accepts clients; false when it cannot start.
start_xvfb() {
  xvfb_folder=$(mktemp -d)
  Xvfb -displayfd 3 -screen 0 "$1x24" -nolisten tcp 3>"$xvfb_folder/display" 2>"$xvfb_folder/log" &
  xvfb_pid=$!
  for _ in $(seq 100); do
    [ -s "$xvfb_folder/display" ] && break
    kill -0 "$xvfb_pid" 2>/dev/null || break
    sleep 0.1
  done
  [ -s "$xvfb_folder/display" ] || { tail -5 "$xvfb_folder/log"; return 1; }
  export DISPLAY=:$(head -1 "$xvfb_folder/display")
}

stop_xvfb() {
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
  [ -n "$xvfb_folder" ] && rm -rf "$xvfb_folder"
  xvfb_pid="" xvfb_folder=""
}

# The settings dialog's window id, waited for up to the given seconds (default 30; 0 looks once).
pregame_dialog() {
  local id
  for _ in $(seq 0 $((${1:-30} * 10))); do
    id=$(xdotool search --onlyvisible --name '^Hexarm - Pregame$' 2>/dev/null | head -n 1)
    [ -n "$id" ] && { echo "$id"; return 0; }
    sleep 0.1
  done
  return 1
}

# Clicks Start in the settings dialog (its skin for screens wider than 800 pixels puts Start at
# (226, 636) of the window), so the game opens with the stored settings.
pass_pregame_dialog() {
  local id
  id=$(pregame_dialog "${1:-30}") || return 1
  sleep 0.5  # laid out on its skin
  eval "$(xdotool getwindowgeometry --shell "$id")"
  xdotool mousemove $((X + 226)) $((Y + 636))
  sleep 0.2
  xdotool click 1
}

# The game's window: the widest visible window titled "Hexarm" (the start-up log window has
# the same title), waited for up to the given seconds (default 30; 0 looks once).
game_window() {
  local id best best_width
  for _ in $(seq 0 $((${1:-30} * 10))); do
    best="" best_width=0
    for id in $(xdotool search --onlyvisible --name '^Hexarm$' 2>/dev/null); do
      eval "$(xdotool getwindowgeometry --shell "$id" 2>/dev/null)"
      [ "${WIDTH:-0}" -gt "$best_width" ] && best=$id best_width=$WIDTH
    done
    # The log window alone is narrower than any game window.
    [ "$best_width" -ge 640 ] && { echo "$best"; return 0; }
    sleep 0.1
  done
  return 1
}
