#!/bin/bash
# Runs the real hexarm headless (virtual clock, F12 early) in a folder of its own that links the
# content set, and checks the engine's log file against its framing line by line; dates, build
# times, the address and the random number are matched loosely.
#   hexarm_log_run.sh <hexarm> <content folder> <script> <expected patterns>
set -u
hexarm=$1 content=$2 script=$3 patterns=$4
run=$(mktemp -d)
trap 'rm -rf "$run"' EXIT
for f in "$content"/*; do
  [ "$(basename "$f")" = VELDRAKON_Log.txt ] || ln -s "$f" "$run/"
done
mkdir -p "$HEXARM_CONFIG_DIR"
"$(dirname "$0")/../e2e/write_registry.sh" "$HEXARM_CONFIG_DIR/registry.ini" 1
cd "$run" || exit 1
HEXARM_INPUT_SCRIPT=$script HEXARM_VIRTUAL_CLOCK=16 timeout 40 "$hexarm" >/dev/null 2>&1
log=VELDRAKON_Log.txt
[ -f "$log" ] || { echo "no $log written"; exit 1; }
mapfile -t lines <"$log"
mapfile -t want <"$patterns"
# A pattern line "<any>" stands for whatever the run logged between the framing parts.
head=() tail=() seen_any=0
for p in "${want[@]}"; do
  if [ "$p" = "<any>" ]; then seen_any=1; elif [ $seen_any = 0 ]; then head+=("$p"); else tail+=("$p"); fi
done
if [ "${#lines[@]}" -lt $((${#head[@]} + ${#tail[@]})) ]; then
  echo "the log has ${#lines[@]} lines, fewer than its framing"
  cat "$log"
  exit 1
fi
check() {  # line index, pattern
  if ! [[ "${lines[$1]}" =~ ^$2$ ]]; then
    echo "line $(($1 + 1)): '${lines[$1]}' does not match '$2'"
    exit 1
  fi
}
for i in "${!head[@]}"; do check "$i" "${head[$i]}"; done
offset=$((${#lines[@]} - ${#tail[@]}))
for i in "${!tail[@]}"; do check $((offset + i)) "${tail[$i]}"; done
echo "hexarm_log_run: ${#lines[@]} lines match"
