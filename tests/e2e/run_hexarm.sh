#!/bin/bash
# Runs the real hexarm headless under the virtual clock with an input script, and checks its
# exit status and its log.
#   run_hexarm.sh <hexarm> <script> sfx-on|sfx-off [+line that must appear | -line that must not |
#                 =line the registry file must hold afterwards | ~line it must not hold] ...
# With sfx-off the stored settings switch sound effects off, so no sound-cache thread runs and
# the script's times meet the same states on every run.
set -u
source "$(dirname "$0")/log_checks.sh"
hexarm=$1
script=$2
sfx=$3
shift 3
log=$(mktemp)
trap 'rm -f "$log"' EXIT

mkdir -p "$HEXARM_CONFIG_DIR"
disable=0
[ "$sfx" = sfx-off ] && disable=1
"$(dirname "$0")/write_registry.sh" "$HEXARM_CONFIG_DIR/registry.ini" "$disable"

export HEXARM_INPUT_SCRIPT=$script
export HEXARM_VIRTUAL_CLOCK=16
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
# Bounded in real time as well: a hang fails the run rather than the whole suite.
timeout 40 "$hexarm" 2>"$log" >/dev/null
status=$?
failed=0
if [ "$status" -ne 0 ]; then
  echo "hexarm exited with $status, expected 0"
  failed=1
fi
log_checks=()
for check in "$@"; do
  text=${check:1}
  case $check in
    ~*) grep -qxF -- "$text" "$HEXARM_CONFIG_DIR/registry.ini" && { echo "unexpected in the registry: $text"; failed=1; } ;;
    =*) grep -qxF -- "$text" "$HEXARM_CONFIG_DIR/registry.ini" || { echo "missing from the registry: $text"; failed=1; } ;;
    *) log_checks+=("$check") ;;
  esac
done
check_log "$log" "${log_checks[@]}" || failed=1
if [ "$failed" -ne 0 ]; then
  echo "---- log ----"
  cat "$log"
fi
exit $failed
