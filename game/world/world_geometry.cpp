/*
 * Computes segment crossings, box clipping and sector indices, along with blast strength, telefrag
 * range, camera position and spawn choice. The functions keep no state, so a result depends on the
 * arguments alone. Several guards are written as a negated comparison, which sends NaN down the
 * same early exit as an out-of-range value.
 */
#include "game/world/world_geometry.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float kPushDivisor = 4.2f;
constexpr float kMostPush = 4.2f;
constexpr float kViewWidth = 1024.0f, kViewHeight = 768.0f;
constexpr uint32_t kFreeForAllSpawn = 3;

uint32_t SpawnTypeOfTeam(int team) { return team == 1 ? 1u : team == 2 ? 2u : kFreeForAllSpawn; }

// Must match points exactly as NthOfType does, since PickSpawnPoint uses this count to bound the
// index it passes there.
size_t CountOfType(std::span<const SpawnPoint> points, uint32_t type) {
  return static_cast<size_t>(std::count_if(points.begin(), points.end(), [&](const SpawnPoint& p) {
    return type == 0 ? p.type >= 1 && p.type <= 3 : p.type == type;
  }));
}

// The k-th point of the type (0: of any spawn type).
WorldPoint NthOfType(std::span<const SpawnPoint> points, uint32_t type, size_t k) {
  for (const SpawnPoint& p : points) {
    bool match = type == 0 ? p.type >= 1 && p.type <= 3 : p.type == type;
    if (match && k-- == 0) return p.position;
  }
  // Reached only when k is not below the number of matches; PickSpawnPoint's remainder prevents
  // that.
  return {};
}

}  // namespace

// Solves for t along a0-a1 and u from b1 towards b0. With a from (0, 0) to (10, 0) and b from (4,
// -2) to (4, 8), den is -100, t is 0.4 and u is 0.8, so *out is (4, 0). Touching at an endpoint is
// no crossing.
bool SegmentIntersect(WorldPoint a0, WorldPoint a1, WorldPoint b0, WorldPoint b1, WorldPoint* out) {
  const float dxa = a1.x - a0.x, dya = a1.y - a0.y;
  const float dxb = b0.x - b1.x, dyb = b0.y - b1.y;
  const float den = dxa * dyb - dxb * dya;
  // Parallel segments and those of zero length have no single crossing and would divide by zero.
  if (den == 0) return false;
  const float t = ((a0.y - b1.y) * dxb - (a0.x - b1.x) * dyb) / den;
  const float u = ((a0.y - b1.y) * dxa - (a0.x - b1.x) * dya) / den;
  if (!(t > 0 && t < 1 && u > 0 && u < 1)) return false;
  out->x = a0.x + std::trunc(dxa * t);
  out->y = a0.y + std::trunc(dya * t);
  return true;
}

bool ClipSegmentToBox(WorldPoint p0, WorldPoint p1, const WorldBox& box, WorldPoint* out, bool entry) {
  float enter = 0, exit = 1;
  // Signed distances to the four sides, negative outside. For x from 0 to 100 and a box from 20 to
  // 60, the left side gives -20 and 80, so enter is 0.2; the right gives 60 and -40, so exit is
  // 0.6.
  const float d0s[4] = {box.top - p0.y, box.right - p0.x, p0.y - box.bottom, p0.x - box.left};
  const float d1s[4] = {box.top - p1.y, box.right - p1.x, p1.y - box.bottom, p1.x - box.left};
  for (int plane = 0; plane < 4; ++plane) {
    const float d0 = d0s[plane], d1 = d1s[plane];
    if (d0 < 0 && d1 < 0) return false;  // wholly outside this plane
    if (d0 == d1) continue;              // parallel and inside
    const float t = d0 / (d0 - d1);
    if (d0 < 0 && t >= enter) enter = t;
    if (d1 < 0 && t <= exit) exit = t;
  }
  if (exit < enter) return false;
  // A segment that starts inside keeps enter at 0, so its entry point is p0 itself; one that ends
  // inside keeps exit at 1.
  const float t = entry ? enter : exit;
  out->x = p0.x + (p1.x - p0.x) * t;
  out->y = p0.y + (p1.y - p0.y) * t;
  return true;
}

int SectorOfPoint(float x, float y, int across, int down) {
  if (!(x >= 0 && y >= 0)) return -1;  // also refuses NaN
  const float column = std::trunc(x / kSectorSidePixels), row = std::trunc(y / kSectorSidePixels);
  // Compared as floats before the casts, so a huge or infinite coordinate is never converted to
  // int. In a grid 4 across, (1300, 700) is column 2, row 1, index 6.
  if (column >= static_cast<float>(across) || row >= static_cast<float>(down)) return -1;
  return static_cast<int>(row) * across + static_cast<int>(column);
}

float AreaDamageHurt(float distance, float radius, float damage) {
  if (!(radius > 0)) return 0;
  // Radius 100 and damage 50 give 30 at distance 40, and 0 from distance 100 outwards.
  return std::max(0.0f, (1 - distance / radius) * damage);
}

WorldPoint AreaDamagePush(float hurt, WorldPoint offset) {
  const float d = std::sqrt(offset.x * offset.x + offset.y * offset.y);
  if (!(d > 0) || !(hurt > 0)) return {};
  // The cap is reached at a hurt of 17.64. Below it, hurt 8.4 at offset (3, 4) gives p = 2 and a
  // push of (1.2, 1.6).
  const float p = std::min(hurt / kPushDivisor, kMostPush);
  return {p / d * offset.x, p / d * offset.y};
}

bool IsTelefragged(WorldPoint spawn, WorldPoint other) {
  const float dx = other.x - spawn.x, dy = other.y - spawn.y;
  // Offsets (60, 24) give 4176 and count; (60, 25) give 4225 and do not.
  return dx * dx + dy * dy < kTelefragDistanceSquared;
}

WorldPoint ViewOrigin(WorldPoint position, float mapWidth, float mapHeight, bool clamp) {
  WorldPoint o{position.x - kViewWidth / 2, position.y - kViewHeight / 2};
  if (!clamp) return o;
  // In a map 3000 wide, x 300 gives -212 and becomes 0, while x 2800 gives 2288, whose right edge
  // 3312 is too far, and becomes 1976.
  if (o.x < 0)
    o.x = 0;
  else if (o.x + kViewWidth > mapWidth)
    o.x = mapWidth - kViewWidth;
  if (o.y < 0)
    o.y = 0;
  else if (o.y + kViewHeight > mapHeight)
    o.y = mapHeight - kViewHeight;
  return o;
}

WorldPoint PickSpawnPoint(std::span<const SpawnPoint> points, int team, uint32_t random, float mapWidth,
                          float mapHeight) {
  // Type 0 comes last and accepts types 1 to 3. For a team other than 1 or 2 the first two entries
  // are the same, so the second try merely finds nothing again.
  for (uint32_t type : {SpawnTypeOfTeam(team), kFreeForAllSpawn, 0u}) {
    const size_t count = CountOfType(points, type);
    if (count > 0) return NthOfType(points, type, random % count);
  }
  return {mapWidth / 2, mapHeight / 2};
}
