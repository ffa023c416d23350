#!/bin/bash
# A real hexarm run with its first frames captured: run_hexarm.sh's checks, then the frames'.
#   run_logo_splash.sh <hexarm> <frame checker> <script> <capture folder> [run_hexarm.sh checks] ...
set -u
hexarm=$1 checker=$2 script=$3 folder=$4
shift 4
frames=40
rm -rf "$folder"
mkdir -p "$folder"
list=$(seq -s, 1 $frames)
export HEXARM_CAPTURE="$folder:$list"
"$(dirname "$0")/run_hexarm.sh" "$hexarm" "$script" sfx-off "$@" || exit 1
"$checker" "$folder" $frames 367 90
