#!/bin/bash
# A real hexarm run with every tenth frame captured over its start-up splash: run_hexarm.sh's
# checks, then the frames'.
#   run_start_splash.sh <hexarm> <frame checker> <script> <capture folder> [run_hexarm.sh checks] ...
set -u
hexarm=$1 checker=$2 script=$3 folder=$4
shift 4
last=1200 step=10
rm -rf "$folder"
mkdir -p "$folder"
export HEXARM_CAPTURE="$folder:$(seq -s, $step $step $last)"
"$(dirname "$0")/run_hexarm.sh" "$hexarm" "$script" sfx-off "$@" || exit 1
"$checker" "$folder" $last $step
