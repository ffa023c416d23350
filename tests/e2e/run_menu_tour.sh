#!/bin/bash
# The menu tour of a real hexarm run in a working folder of its own (so its log, its settings
# file and its frames are its own): run_hexarm.sh's checks, then the engine log's, the settings
# file's and the frames'.
#   run_menu_tour.sh <hexarm> <frame checker> <script> <content folder> [run_hexarm.sh checks] ...
set -u
hexarm=$1 checker=$2 script=$3 content=$4
shift 4
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for entry in "$content"/*; do
  case $(basename "$entry") in
    VELDRAKON_Log.txt | Setting.cfg) ;;
    *) ln -s "$entry" "$work/" ;;
  esac
done
last=6000 step=10
mkdir -p "$work/frames"
export HEXARM_CAPTURE="$work/frames:$(seq -s, $step $step $last)"
cd "$work" || exit 1
"$here/run_hexarm.sh" "$hexarm" "$script" sfx-off "$@" || exit 1
failed=0
if grep -q "(ERROR)" VELDRAKON_Log.txt; then
  echo "the engine logged errors:"
  grep "(ERROR)" VELDRAKON_Log.txt | sort | uniq -c
  failed=1
fi
size=$(stat -c %s Setting.cfg 2>/dev/null || echo none)
if [ "$size" != 194 ]; then
  echo "Setting.cfg after the screens saved: $size bytes, expected 194"
  failed=1
fi
"$checker" "$work/frames" $last $step || failed=1
exit $failed
