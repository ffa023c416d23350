"""Checks the two peers' logs of one networked match: both end with the same mechs, the players'
(standing still by then) in the same places, the joined player moved and fired (and the host saw it fire), nobody left.
  check_logs.py <host log> <client log> <host's mech pixels> <client's> <pixels in one only>"""
import re
import sys

LINE = re.compile(r"^(sample|final) t=(\S+) id=(\d+) x=(\S+) y=(\S+) active=(\d) health=(-?\d+) cmd=(\w+) local=(\d)")
TOLERANCE_PIXELS = 8.0
PLAYERS = (420,)
# A mech covers some 200 pixels of the 640 x 480 window. The two sides may place a mech up to
# the tolerance apart (their last samples fall on different frames), which moves its sprite by
# a few pixels, so the masks must agree on at least half of them.
MIN_MECH_PIXELS = 100
MAX_SHARE_IN_ONE = 0.5


def read(path):
    rows = []
    with open(path) as f:
        for line in f:
            m = LINE.match(line)
            if m:
                kind, t, ident, x, y, active, health, cmd, local = m.groups()
                rows.append((kind, float(t), int(ident), float(x), float(y), int(active), int(health), int(cmd, 16),
                             int(local)))
    return rows


def fail(text):
    print("FAIL: " + text)
    sys.exit(1)


# Through the lossy relay a lost update (a push, an echoed fire) is not sent again; the check
# there is that both sides keep the same mechs in the same states and nobody is dropped.
lossy = len(sys.argv) > 6 and sys.argv[6] == "lossy"
host, client = read(sys.argv[1]), read(sys.argv[2])
host_pixels, client_pixels, in_one = (int(v) for v in sys.argv[3:6])
host_final = {r[2]: r for r in host if r[0] == "final"}
client_final = {r[2]: r for r in client if r[0] == "final"}
if len(host_final) != 4:
    fail("the host ends with %d mechs, not its own, two bots and the client's" % len(host_final))
if set(host_final) != set(client_final):
    fail("the mechs differ: host %s, client %s" % (sorted(host_final), sorted(client_final)))
joiner = [r[2] for r in client if r[0] == "final" and r[8] == 1][0]
for ident, h in host_final.items():
    c = client_final[ident]
    # Bots fight on between the two sides' last samples: they compare by their ids only.
    if ident not in PLAYERS and ident != joiner:
        continue
    if h[5] != c[5]:
        fail("mech %d is active %d on the host and %d on the client" % (ident, h[5], c[5]))
    if lossy:
        continue
    if h[5] and (abs(h[3] - c[3]) > TOLERANCE_PIXELS or abs(h[4] - c[4]) > TOLERANCE_PIXELS):
        fail("mech %d stands at (%.1f, %.1f) on the host and (%.1f, %.1f) on the client" % (ident, h[3], h[4], c[3], c[4]))
if not client_final[joiner][5] or 420 not in host_final or not host_final[420][5]:
    fail("the players' mechs are not both in play")
first = [r for r in client if r[2] == joiner and r[5] == 1][0]
moved = abs(first[3] - client_final[joiner][3]) + abs(first[4] - client_final[joiner][4])
if moved < 20:
    fail("the joined player did not move (%.1f pixels)" % moved)
def saw_fire(path):
    with open(path) as f:
        return any(line.startswith("fire seen") for line in f)


if lossy:
    print("same mechs in the same states on both sides through the lossy link")
    sys.exit(0)
if not saw_fire(sys.argv[1]):
    fail("the host never saw the joined player fire")
if not saw_fire(sys.argv[2]):
    fail("the host never granted the joined player its fire")
if min(host_pixels, client_pixels) < MIN_MECH_PIXELS:
    fail("the kept frames show too few mech pixels: %d and %d" % (host_pixels, client_pixels))
if in_one > MAX_SHARE_IN_ONE * max(host_pixels, client_pixels):
    fail("the kept frames' mechs differ in %d of %d pixels" % (in_one, max(host_pixels, client_pixels)))
print("same mechs on both sides; the joiner moved %.0f pixels and fired; the frames' mechs differ in %d of %d pixels"
      % (moved, in_one, max(host_pixels, client_pixels)))
