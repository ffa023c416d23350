"""Checks the two peers' logs of one networked match, taken at one moment while the bots were held
still: both end with the same mechs, each in play on both sides or on neither, in the same place
and with the same health, unless it entered or left play too short a while ago for the host's
next snapshot to have passed; the joined player moved (and, on a plain link, fired and the host saw it fire);
the kept frames show the same mechs.
  check_logs.py <host log> <client log> <host's mech pixels> <client's> <pixels in one only> <link>"""
import re
import sys

LINE = re.compile(r"^(sample|final) t=(\S+) id=(\d+) x=(\S+) y=(\S+) active=(\d) health=(-?\d+) cmd=(\w+) local=(\d)")
TOLERANCE_PIXELS = 8.0
# The host's snapshot interval and a little: a mech that entered or left play on either side
# more recently may still differ.
SNAPSHOT_WAIT_SECONDS = 6.0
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


def last_change(rows, ident):
    """The time of the mech's last entry into or exit from play, and the final sample's time."""
    changed, was, end = None, None, None
    for r in rows:
        if r[2] != ident:
            continue
        if was is not None and r[5] != was:
            changed = r[1]
        was, end = r[5], r[1]
    return changed, end


recent = []
for ident in sorted(host_final):
    for side, rows in (("host", host), ("client", client)):
        changed, end = last_change(rows, ident)
        if changed is not None and end - changed < SNAPSHOT_WAIT_SECONDS:
            recent.append(ident)
            print("mech %d entered or left play on the %s %.1f s before the end: not compared" % (ident, side,
                                                                                                  end - changed))
            break
for ident, h in sorted(host_final.items()):
    if ident in recent:
        continue
    c = client_final[ident]
    if h[5] != c[5]:
        fail("mech %d is active %d on the host and %d on the client" % (ident, h[5], c[5]))
    if not h[5]:
        continue
    if abs(h[3] - c[3]) > TOLERANCE_PIXELS or abs(h[4] - c[4]) > TOLERANCE_PIXELS:
        fail("mech %d stands at (%.1f, %.1f) on the host and (%.1f, %.1f) on the client" % (ident, h[3], h[4], c[3], c[4]))
    if h[6] != c[6]:
        fail("mech %d has health %d on the host and %d on the client" % (ident, h[6], c[6]))
if 420 not in host_final:
    fail("the host's own mech is missing")
for ident, final in ((joiner, client_final), (420, host_final)):
    if ident not in recent and not final[ident][5]:
        fail("player %d is not in play at the end" % ident)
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
