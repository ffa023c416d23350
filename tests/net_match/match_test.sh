#!/bin/sh
# A networked match across two hosts: network namespaces joined by veth pairs, a host with two
# bots in one and a client in the other that finds it by LAN browse, joins, moves and fires.
# First on a plain link, then through a relay that loses 5 % of the datagrams and delays the
# rest by 50 ms. The bots are unarmed until the joined player has moved and fired, then fight,
# and then both sides hold them still and unarmed; once a respawn and the host's next snapshot
# have had time to pass, both sides' logs and kept frames must show the same mechs in the same
# states and places, on either link, and nobody may be dropped. Skipped (77) when namespaces
# cannot be made here.
#   match_test.sh <match_peer> <lossy_relay.py> <client input script>
set -u
PEER="$1"
RELAY="$2"
INPUT="$3"
# After the client starts: its player's last move is done (its script) and the bots fight;
# later they are held, and at the end both sides print what they see at one moment.
ARM_AFTER_SECONDS=20
HOLD_AFTER_SECONDS=34
FINAL_AFTER_SECONDS=47
RUN_SECONDS=$((FINAL_AFTER_SECONDS + 8))
if ! command -v python3 >/dev/null 2>&1; then
  echo "SKIPPED: the match test needs python3 for its relay"
  exit 77
fi
. "$(dirname "$0")/../net_lan/namespaces.sh"
OUT=$(mktemp -d)
NS_H="hxm_h_$$"
NS_C="hxm_c_$$"
NS_R="hxm_r_$$"
cleanup() {
  for p in ${PIDS:-}; do kill "$p" 2>/dev/null; done
  for ns in "$NS_H" "$NS_C" "$NS_R"; do ip netns del "$ns" 2>/dev/null; done
  if [ -n "${KEEP:-}" ]; then echo "kept: $OUT"; else rm -rf "$OUT"; fi
}
trap cleanup EXIT
trap 'exit 1' INT TERM
# A plain link between the two hosts.
namespace_pair "$NS_H" "hxa${$}0" 10.214.0.1 "$NS_C" "hxb${$}0" 10.214.0.2
made=$?
[ "$made" = 0 ] || exit "$made"
ip netns add "$NS_R" || exit 1
ip -n "$NS_R" link set lo up || exit 1

link() {  # namespace-a address-a namespace-b address-b number: a veth pair, no routes
  a="hxa$$$5"
  b="hxb$$$5"
  ip link add "$a" type veth peer name "$b" &&
    ip link set "$a" netns "$1" && ip link set "$b" netns "$3" &&
    ip -n "$1" addr add "$2/24" brd + dev "$a" && ip -n "$1" link set "$a" up &&
    ip -n "$3" addr add "$4/24" brd + dev "$b" && ip -n "$3" link set "$b" up
}

# peer namespace role log [environment]
peer() {
  ip netns exec "$1" env -u HEXARM_NET_LOOPBACK SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy \
    HEXARM_NO_LOGO_SPLASH=1 ${4:-} timeout 80 "$PEER" "$2" "$FINAL_AT" "$OUT/$3.png" "$ARM_AT" "$HOLD_AT" \
    >"$OUT/$3.log" 2>&1
}

play() {  # name
  ARM_AT=$(($(date +%s) + 1 + ARM_AFTER_SECONDS))
  HOLD_AT=$((ARM_AT + HOLD_AFTER_SECONDS - ARM_AFTER_SECONDS))
  FINAL_AT=$((ARM_AT + FINAL_AFTER_SECONDS - ARM_AFTER_SECONDS))
  peer "$NS_H" host "$1-host" &
  HPID=$!
  sleep 1
  peer "$NS_C" client "$1-client" "HEXARM_INPUT_SCRIPT=$INPUT"
  CRC=$?
  wait "$HPID"
  HRC=$?
  echo "$1: client exit $CRC, host exit $HRC"
  grep -h "found server\|left the match" "$OUT/$1-host.log" "$OUT/$1-client.log"
  if [ "$CRC" != 0 ] || [ "$HRC" != 0 ]; then
    tail -5 "$OUT/$1-host.log" "$OUT/$1-client.log"
    return 1
  fi
  # Leaving after the end is the run's own end; before it, a player was dropped.
  if { sed '/^lingering/q' "$OUT/$1-host.log"; sed '/^lingering/q' "$OUT/$1-client.log"; } |
    grep -q "has left the game"; then
    echo "$1: a player was dropped"
    return 1
  fi
  MASKS=$("$PEER" compare "$OUT/$1-host.png" "$OUT/$1-client.png")
  echo "$1: $MASKS"
  python3 "$(dirname "$0")/check_logs.py" "$OUT/$1-host.log" "$OUT/$1-client.log" \
    $(echo "$MASKS" | tr -d , | awk '/mech pixels/ {print $3, $5, $9}') "$1"
}

play plain || exit 1

# The same two hosts, now each on a link of its own to the relay, which loses and delays.
ip -n "$NS_H" link del "hxa${$}0" || exit 1
link "$NS_H" 10.214.1.1 "$NS_R" 10.214.1.2 1 || exit 1
link "$NS_C" 10.214.2.1 "$NS_R" 10.214.2.2 2 || exit 1
ip -n "$NS_H" route add default dev "hxa${$}1" && ip -n "$NS_C" route add default dev "hxa${$}2" || exit 1
ip netns exec "$NS_R" python3 "$RELAY" 10.214.1.1 10.214.2.1 0.05 0.05 $RUN_SECONDS \
  "${HEXARM_RELAY_SEED:-21092}" >"$OUT/relay.log" 2>&1 &
RPID=$!
PIDS="$RPID"
sleep 0.5
# Through the relay nobody may be dropped, and what a lost datagram left wrong is mended by the
# time the two sides are compared.
play lossy || exit 1
echo "lossy: $(grep -c '^sample' "$OUT/lossy-client.log") client samples"
wait "$RPID"
cat "$OUT/relay.log"
