#!/bin/bash
# Two real hexarm runs on two hosts: network namespaces joined by a veth pair, each run headless
# on the real clock with a working folder and settings of its own. One hosts from its host
# screen, the other finds it by browse on its join screen and joins it. Skipped (77) where
# namespaces cannot be made.
#   run_host_and_join.sh <hexarm> <content folder> <host script> <join script>
set -u
hexarm=$1 content=$2 host_script=$3 join_script=$4
here=$(cd "$(dirname "$0")" && pwd)
source "$here/log_checks.sh"
source "$here/../net_lan/namespaces.sh"
source "$here/game_folder.sh"
ns_host="hxhost_$$" ns_join="hxjoin_$$"
work=$(mktemp -d)
cleanup() {
  ip netns del "$ns_host" 2>/dev/null
  ip netns del "$ns_join" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 1' INT TERM
namespace_pair "$ns_host" "hxh$$" 10.214.0.1 "$ns_join" "hxj$$" 10.214.0.2 || exit $?

# A game folder and a settings folder for each side: every value stored, sound effects off.
prepare() {  # side
  link_game_folder "$content" "$work/$1/game"
  mkdir -p "$work/$1/config"
  "$here/write_registry.sh" "$work/$1/config/registry.ini" 1
}
run() {  # side namespace script
  (cd "$work/$1/game" && exec ip netns exec "$2" env -u HEXARM_NET_LOOPBACK -u HEXARM_VIRTUAL_CLOCK \
    HEXARM_CONFIG_DIR="$work/$1/config" HEXARM_INPUT_SCRIPT="$3" SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy \
    timeout 90 "$hexarm" >/dev/null 2>"$work/$1.log")
}
prepare host
prepare join
run host "$ns_host" "$host_script" &
host_pid=$!
run join "$ns_join" "$join_script"
join_status=$?
wait "$host_pid"
host_status=$?
failed=0
[ "$host_status" = 0 ] || { echo "the host exited with $host_status"; failed=1; }
[ "$join_status" = 0 ] || { echo "the joining side exited with $join_status"; failed=1; }
echo "-- host"
check_log "$work/host.log" "+Begin Game on maps//Crucible.hxm with 0 bots" \
  "+Match started on maps//Crucible.hxm, players: 1, our own mech among them" "+Hexarm has joined the game" \
  "-The match could not be started." || failed=1
echo "-- joining side"
check_log "$work/join.log" "+Joining the match of 10.214.0.1" "-The match could not be started." || failed=1
if [ "$failed" != 0 ]; then
  echo "---- host log ----"
  cat "$work/host.log"
  echo "---- joining side's log ----"
  cat "$work/join.log"
fi
exit $failed
