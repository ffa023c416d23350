#!/bin/sh
# Two real peers on two hosts: network namespaces joined by a veth pair, a server in one and a
# client in the other. Broadcasts stay inside the namespaces, so the peers run without the
# loopback guard. Skipped (77) when namespaces cannot be made here.
set -u
PEER="$1"
. "$(dirname "$0")/namespaces.sh"
NS_S="hxlan_s_$$"
NS_C="hxlan_c_$$"
cleanup() {
  [ -n "${SPID:-}" ] && kill "$SPID" 2>/dev/null
  ip netns del "$NS_S" 2>/dev/null
  ip netns del "$NS_C" 2>/dev/null
}
trap cleanup EXIT
trap 'exit 1' INT TERM
namespace_pair "$NS_S" "hxs$$" 10.213.0.1 "$NS_C" "hxc$$" 10.213.0.2 || exit $?

timeout 40 ip netns exec "$NS_S" env -u HEXARM_NET_LOOPBACK "$PEER" server &
SPID=$!
timeout 40 ip netns exec "$NS_C" env -u HEXARM_NET_LOOPBACK "$PEER" client 10.213.0.1
CRC=$?
wait "$SPID"
SRC=$?
SPID=""
echo "client exit $CRC, server exit $SRC"
[ "$CRC" = 0 ] && [ "$SRC" = 0 ]
