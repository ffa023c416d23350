# Sourced by the runs that need two hosts: two network namespaces joined by a veth pair, each
# end with its address on a /24 and a default route through it. Broadcasts stay inside them.
#   namespace_pair <namespace 1> <interface 1> <address 1> <namespace 2> <interface 2> <address 2>
# Returns 77 when namespaces cannot be made here (not root, no 'ip'), 1 on any other failure.
namespace_pair() {
  if [ "$(id -u)" != 0 ] || ! command -v ip >/dev/null 2>&1; then
    echo "SKIPPED: two hosts need root and 'ip' (iproute2) for network namespaces"
    return 77
  fi
  if ! ip netns add "$1" 2>/dev/null; then
    echo "SKIPPED: 'ip netns' is unavailable here"
    return 77
  fi
  ip netns add "$4" || return 1
  ip link add "$2" type veth peer name "$5" || return 1
  ip link set "$2" netns "$1" || return 1
  ip link set "$5" netns "$4" || return 1
  namespace_end "$1" "$2" "$3" && namespace_end "$4" "$5" "$6"
}

namespace_end() {  # namespace interface address
  ip -n "$1" link set lo up &&
    ip -n "$1" addr add "$3/24" brd + dev "$2" &&
    ip -n "$1" link set "$2" up &&
    ip -n "$1" route add default dev "$2"
}
