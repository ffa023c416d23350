// Where a shot met a block, how it is put back outside, and how it bounces.
#include "game/projectiles/projectile.h"
#include "game/world/block.h"

// Uses the previous position because the current one may already lie inside the block. A path
// through a corner can touch two edges, and the earlier one in the list then wins.
BlockEdge FindBlockEdge(const MovingObject& shot, const Block& block) {
  const WorldPoint from{shot.previousX, shot.previousY}, centre{block.x, block.y};
  const WorldPoint topLeft{block.left, block.top}, topRight{block.right, block.top};
  const WorldPoint bottomLeft{block.left, block.bottom}, bottomRight{block.right, block.bottom};
  struct Edge {
    WorldPoint a, b, normal;
  };
  const Edge edges[] = {
      {topLeft, topRight, {0, 1}},
      {topRight, bottomRight, {1, 0}},
      {bottomLeft, bottomRight, {0, -1}},
      {topLeft, bottomLeft, {-1, 0}},
  };
  for (const Edge& e : edges) {
    WorldPoint crossing;
    if (SegmentIntersect(from, centre, e.a, e.b, &crossing)) return {e.normal, true};
  }
  return {};
}

// The extra 1 leaves a gap, so the boxes no longer touch: block x 100, half widths 16 and 4 and
// normal x 1 give 121.
void MoveOutOfBlock(MovingObject& shot, const Block& block, WorldPoint normal) {
  if (normal.x != 0)
    shot.x = block.x + normal.x * (shot.halfWidth + block.halfWidth + 1);
  else
    shot.y = block.y + normal.y * (shot.halfHeight + block.halfHeight + 1);
}

// Direction (0.6, -0.8) on normal (0, 1) gives k = 1.6 and returns (0.6, 0.8). Dividing by the
// squared length allows normals that are not unit length.
WorldPoint Reflect(WorldPoint direction, WorldPoint normal) {
  const WorldPoint d{-direction.x, -direction.y};
  const float lengthSquared = normal.x * normal.x + normal.y * normal.y;
  if (lengthSquared == 0) return d;
  const float k = 2 * (d.x * normal.x + d.y * normal.y) / lengthSquared;
  return {k * normal.x - d.x, k * normal.y - d.y};
}
