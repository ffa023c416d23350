"""A UDP relay between two links on the game's port: what one side sends to the relay (or
broadcasts on its link) goes to the other side after a delay, a share of it lost on the way.
  lossy_relay.py <host address> <client address> <loss 0-1> <delay seconds> <run seconds> [seed]"""
import heapq
import random
import select
import socket
import sys
import time

PORT = 21092
host, client = sys.argv[1], sys.argv[2]
loss, delay, run = float(sys.argv[3]), float(sys.argv[4]), float(sys.argv[5])
random.seed(int(sys.argv[6]) if len(sys.argv) > 6 else 21092)
relay = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
relay.bind(("0.0.0.0", PORT))
queue, sequence, counts = [], 0, {"in": 0, "lost": 0}
end = time.monotonic() + run
while time.monotonic() < end:
    now = time.monotonic()
    wait = max(0.0, queue[0][0] - now) if queue else 0.05
    if select.select([relay], [], [], min(wait, 0.05))[0]:
        data, (source, _) = relay.recvfrom(2048)
        target = host if source == client else client if source == host else None
        if target is not None:
            counts["in"] += 1
            if random.random() < loss:
                counts["lost"] += 1
            else:
                sequence += 1
                heapq.heappush(queue, (now + delay, sequence, data, target))
    now = time.monotonic()
    while queue and queue[0][0] <= now:
        _, _, data, target = heapq.heappop(queue)
        relay.sendto(data, (target, PORT))
print("relay: %d datagrams, %d lost" % (counts["in"], counts["lost"]))
