#!/bin/sh
# Two real peers on two hosts: network namespaces joined by a veth pair, a server in one and a
# client in the other. Broadcasts stay inside the namespaces, so the peers run without the
# loopback guard. Skipped (77) when namespaces cannot be made here.
set -u
PEER="$1"
if [ "$(id -u)" != 0 ]; then
  echo "SKIPPED: the LAN test needs root to make network namespaces"
  exit 77
fi
if ! command -v ip >/dev/null 2>&1; then
  echo "SKIPPED: the LAN test needs 'ip' (iproute2) for network namespaces"
  exit 77
fi
NS_S="hxlan_s_$$"
NS_C="hxlan_c_$$"
IF_S="hxs$$"
IF_C="hxc$$"
cleanup() {
  [ -n "${SPID:-}" ] && kill "$SPID" 2>/dev/null
  ip netns del "$NS_S" 2>/dev/null
  ip netns del "$NS_C" 2>/dev/null
}
trap cleanup EXIT
trap 'exit 1' INT TERM
if ! ip netns add "$NS_S" 2>/dev/null; then
  echo "SKIPPED: 'ip netns' is unavailable here"
  exit 77
fi
ip netns add "$NS_C" || exit 1
ip link add "$IF_S" type veth peer name "$IF_C" || exit 1
ip link set "$IF_S" netns "$NS_S" || exit 1
ip link set "$IF_C" netns "$NS_C" || exit 1
setup() {  # namespace interface address
  ip -n "$1" link set lo up &&
  ip -n "$1" addr add "$3/24" brd + dev "$2" &&
  ip -n "$1" link set "$2" up &&
  ip -n "$1" route add default dev "$2"
}
setup "$NS_S" "$IF_S" 10.213.0.1 || exit 1
setup "$NS_C" "$IF_C" 10.213.0.2 || exit 1

timeout 40 ip netns exec "$NS_S" env -u HEXARM_NET_LOOPBACK "$PEER" server &
SPID=$!
timeout 40 ip netns exec "$NS_C" env -u HEXARM_NET_LOOPBACK "$PEER" client 10.213.0.1
CRC=$?
wait "$SPID"
SRC=$?
SPID=""
echo "client exit $CRC, server exit $SRC"
[ "$CRC" = 0 ] && [ "$SRC" = 0 ]
