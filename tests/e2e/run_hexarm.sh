#!/bin/bash
# Runs the real hexarm headless under the virtual clock with an input script, and checks its
# exit status and its log.
#   run_hexarm.sh <hexarm> <script> sfx-on|sfx-off [+line that must appear | -line that must not] ...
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
disable=00000000
[ "$sfx" = sfx-off ] && disable=00000001
printf '[Software\\x5CHexarm\\x5CAurivolant]\nDISABLESFX=dword:%s\n' "$disable" >"$HEXARM_CONFIG_DIR/registry.ini"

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
check_log "$log" "$@" || failed=1
if [ "$failed" -ne 0 ]; then
  echo "---- log ----"
  cat "$log"
fi
exit $failed
