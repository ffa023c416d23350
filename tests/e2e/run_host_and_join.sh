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
if [ "$(id -u)" != 0 ] || ! command -v ip >/dev/null 2>&1; then
  echo "SKIPPED: the two-host run needs root and 'ip' (iproute2) for network namespaces"
  exit 77
fi
ns_host="hxhost_$$" ns_join="hxjoin_$$" if_host="hxh$$" if_join="hxj$$"
work=$(mktemp -d)
cleanup() {
  ip netns del "$ns_host" 2>/dev/null
  ip netns del "$ns_join" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 1' INT TERM
if ! ip netns add "$ns_host" 2>/dev/null; then
  echo "SKIPPED: 'ip netns' is unavailable here"
  exit 77
fi
ip netns add "$ns_join" || exit 1
ip link add "$if_host" type veth peer name "$if_join" || exit 1
ip link set "$if_host" netns "$ns_host" || exit 1
ip link set "$if_join" netns "$ns_join" || exit 1
setup() {  # namespace interface address
  ip -n "$1" link set lo up &&
    ip -n "$1" addr add "$3/24" brd + dev "$2" &&
    ip -n "$1" link set "$2" up &&
    ip -n "$1" route add default dev "$2"
}
setup "$ns_host" "$if_host" 10.214.0.1 || exit 1
setup "$ns_join" "$if_join" 10.214.0.2 || exit 1

# A game folder and a settings folder for each side; sound effects off.
prepare() {  # side
  mkdir -p "$work/$1/game" "$work/$1/config"
  for entry in "$content"/*; do
    case $(basename "$entry") in
      VELDRAKON_Log.txt | Setting.cfg) ;;
      *) ln -s "$entry" "$work/$1/game/" ;;
    esac
  done
  printf '[Software\\x5CHexarm\\x5CAurivolant]\nDISABLESFX=dword:00000001\n' >"$work/$1/config/registry.ini"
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
