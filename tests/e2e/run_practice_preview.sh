#!/bin/bash
# The practice screen of a real hexarm run in a working folder of its own, its frames captured:
# run_hexarm.sh's checks, then the frames'.
#   run_practice_preview.sh <hexarm> <frame checker> <script> <content folder> [run_hexarm.sh checks] ...
set -u
hexarm=$1 checker=$2 script=$3 content=$4
shift 4
here=$(cd "$(dirname "$0")" && pwd)
source "$here/game_folder.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
link_game_folder "$content" "$work"
last=3000 step=25
mkdir -p "$work/frames"
export HEXARM_CAPTURE="$work/frames:$(seq -s, $step $step $last)"
cd "$work" || exit 1
"$here/run_hexarm.sh" "$hexarm" "$script" sfx-off "$@" || exit 1
"$checker" "$work/frames" $last $step
