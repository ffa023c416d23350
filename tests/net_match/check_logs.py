"""Checks the two peers' logs of one networked match, taken while the bots were held still: both
end with the same mechs, each in play on both sides or on neither, in the same place and with
the same health; the joined player moved (and, on a plain link, fired and the host saw it fire);
the kept frames show the same mechs.
  check_logs.py <host log> <client log> <host's mech pixels> <client's> <pixels in one only> <link>"""
import re
import sys

LINE = re.compile(r"^(sample|final) t=(\S+) id=(\d+) x=(\S+) y=(\S+) active=(\d) health=(-?\d+) cmd=(\w+) local=(\d)")
TOLERANCE_PIXELS = 8.0
# A mech covers some 200 pixels of the 640 x 480 window. The two sides may place a mech up to
# the tolerance apart, which moves its sprite by a few pixels, so the masks must agree on at
# least half of them.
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


def held(path):
    with open(path) as f:
        return any(line.startswith("holding the bots") for line in f)


def saw_fire(path):
    with open(path) as f:
        return any(line.startswith("fire seen") for line in f)


# Through the lossy relay the one press of the fire button may be lost like any input; that
# the match converges is checked on both links alike.
lossy = len(sys.argv) > 6 and sys.argv[6] == "lossy"
host, client = read(sys.argv[1]), read(sys.argv[2])
host_pixels, client_pixels, in_one = (int(v) for v in sys.argv[3:6])
for path in sys.argv[1:3]:
    if not held(path):
        fail("%s ended before the bots were held" % path)
host_final = {r[2]: r for r in host if r[0] == "final"}
client_final = {r[2]: r for r in client if r[0] == "final"}
if len(host_final) != 4:
    fail("the host ends with %d mechs, not its own, two bots and the client's" % len(host_final))
if set(host_final) != set(client_final):
    fail("the mechs differ: host %s, client %s" % (sorted(host_final), sorted(client_final)))
joiner = [r[2] for r in client if r[0] == "final" and r[8] == 1][0]
for ident, h in sorted(host_final.items()):
    c = client_final[ident]
    if h[5] != c[5]:
        fail("mech %d is active %d on the host and %d on the client" % (ident, h[5], c[5]))
    if not h[5]:
        continue
    if abs(h[3] - c[3]) > TOLERANCE_PIXELS or abs(h[4] - c[4]) > TOLERANCE_PIXELS:
        fail("mech %d stands at (%.1f, %.1f) on the host and (%.1f, %.1f) on the client" % (ident, h[3], h[4], c[3], c[4]))
    if h[6] != c[6]:
        fail("mech %d has health %d on the host and %d on the client" % (ident, h[6], c[6]))
if not client_final[joiner][5] or 420 not in host_final or not host_final[420][5]:
    fail("the players' mechs are not both in play")
# How far the joiner got from where it first entered play: a death may bring it back there.
in_play = [r for r in client if r[2] == joiner and r[5] == 1]
moved = max(abs(r[3] - in_play[0][3]) + abs(r[4] - in_play[0][4]) for r in in_play)
if moved < 20:
    fail("the joined player did not move (%.1f pixels)" % moved)
if not lossy:
    if not saw_fire(sys.argv[1]):
        fail("the host never saw the joined player fire")
    if not saw_fire(sys.argv[2]):
        fail("the host never granted the joined player its fire")
if min(host_pixels, client_pixels) < MIN_MECH_PIXELS:
    fail("the kept frames show too few mech pixels: %d and %d" % (host_pixels, client_pixels))
if in_one > MAX_SHARE_IN_ONE * max(host_pixels, client_pixels):
    fail("the kept frames' mechs differ in %d of %d pixels" % (in_one, max(host_pixels, client_pixels)))
# How often a mech went out of play on the host while the bots fought, for the report.
deaths, was_active = 0, {}
for r in host:
    if r[0] == "sample":
        deaths += was_active.get(r[2], 0) == 1 and r[5] == 0
        was_active[r[2]] = r[5]
states = ", ".join("%d %s" % (i, "in play" if h[5] else "out of play") for i, h in sorted(host_final.items()))
print("%s: the same mechs on both sides (%s) after %d deaths; the joiner moved %.0f pixels; the frames' mechs differ "
      "in %d of %d pixels" % (sys.argv[6] if len(sys.argv) > 6 else "match", states, deaths, moved, in_one,
                             max(host_pixels, client_pixels)))
