#!/bin/bash
# A real hexarm run with its frames captured while the settings dialog shows its sample render:
# run_hexarm.sh's checks, then the frames'.
#   run_pregame_frames.sh <hexarm> <frame checker> <script> <capture folder> [run_hexarm.sh checks] ...
set -u
hexarm=$1 checker=$2 script=$3 folder=$4
shift 4
frames=200
rm -rf "$folder"
mkdir -p "$folder"
export HEXARM_CAPTURE="$folder:$(seq -s, 1 $frames)"
"$(dirname "$0")/run_hexarm.sh" "$hexarm" "$script" sfx-off "$@" || exit 1
# The skin for screens wider than 800 pixels, mech2.bmp, is 780 x 720.
"$checker" "$folder" $frames 780 720
