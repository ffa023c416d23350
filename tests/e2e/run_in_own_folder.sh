#!/bin/bash
# Runs hexarm in a working folder of its own (so "Setting.cfg" and the log start fresh) once per
# script, one run after another in the same folder, then checks the saved settings.
#   run_in_own_folder.sh <hexarm> <content folder> <expected Setting.cfg bytes: "offset=text" or
#     "offset:byte", comma-separated, or -> <script> [run_hexarm.sh checks] [-- <script> ...]
set -u
hexarm=$1 content=$2 expected=$3
shift 3
here=$(cd "$(dirname "$0")" && pwd)
source "$here/game_folder.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
link_game_folder "$content" "$work"
cd "$work" || exit 1
while [ $# -gt 0 ]; do
  script=$1
  shift
  checks=()
  while [ $# -gt 0 ] && [ "$1" != -- ]; do
    checks+=("$1")
    shift
  done
  [ $# -gt 0 ] && shift
  "$here/run_hexarm.sh" "$hexarm" "$script" sfx-off "${checks[@]}" || exit 1
done
[ "$expected" = - ] && exit 0
failed=0
IFS=, read -ra fields <<<"$expected"
for field in "${fields[@]}"; do
  if [[ $field == *=* ]]; then
    offset=${field%%=*} text=${field#*=}
    got=$(dd if=Setting.cfg bs=1 skip="$offset" count=${#text} 2>/dev/null | tr -d '\0')
    next=$(od -An -tu1 -j $((offset + ${#text})) -N1 Setting.cfg | tr -d ' ')
    if [ "$got" != "$text" ] || [ "$next" != 0 ]; then
      echo "Setting.cfg at $offset: \"$got\" (then $next), expected \"$text\" and its zero"
      failed=1
    fi
  else
    offset=${field%%:*} byte=${field#*:}
    got=$(od -An -tu1 -j "$offset" -N1 Setting.cfg | tr -d ' ')
    if [ "$got" != "$byte" ]; then
      echo "Setting.cfg byte $offset: $got, expected $byte"
      failed=1
    fi
  fi
done
exit $failed
