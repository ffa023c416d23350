// Segment and box tests, the sector of a point, and the numbers of explosions, telefrags,
// spawn points and the view origin. World coordinates are pixels with y upward.
#pragma once
#include <cstdint>
#include <span>

struct WorldPoint {
  float x = 0, y = 0;
};

// Top is the larger y: boxes are in world coordinates.
struct WorldBox {
  float top = 0, left = 0, bottom = 0, right = 0;
};

inline constexpr float kSectorSidePixels = 630.0f;

// True when the open segments a0-a1 and b0-b1 cross; *out is a0 plus the truncated offsets.
bool SegmentIntersect(WorldPoint a0, WorldPoint a1, WorldPoint b0, WorldPoint b1, WorldPoint* out);

// Clips p0-p1 against the box; *out is where it enters (entry) or leaves (else) the box.
bool ClipSegmentToBox(WorldPoint p0, WorldPoint p1, const WorldBox& box, WorldPoint* out, bool entry);

// The sector index of a point on a grid of across x down sectors, or -1 when it lies outside
// (both sides are checked, in int arithmetic, so no index can wrap into the grid).
int SectorOfPoint(float x, float y, int across, int down);

// The health an explosion takes at distance d: (1 - d / radius) x damage, never below 0, so
// a blast never heals.
float AreaDamageHurt(float distance, float radius, float damage);
// The velocity an explosion adds to a mech at offset (from the centre): away from the centre
// by hurt / 4.2 (at most 4.2); nothing at distance 0, where there is no direction.
WorldPoint AreaDamagePush(float hurt, WorldPoint offset);

// A spawning mech kills every mech whose squared distance is below this.
inline constexpr float kTelefragDistanceSquared = 4200.0f;
bool IsTelefragged(WorldPoint spawn, WorldPoint other);

// The main layer's camera for a view centred on position: position - (512, 384), clamped so
// the 1024 x 768 view stays inside the map when clamp is on.
WorldPoint ViewOrigin(WorldPoint position, float mapWidth, float mapHeight, bool clamp);

// A spawn point of the map: its object type (1 team 1, 2 team 2, 3 free-for-all) and place.
struct SpawnPoint {
  uint32_t type = 0;
  WorldPoint position;
};
// The k-th (random % count) point of the team's type, in list order: team 1 type 1, team 2
// type 2, else type 3. With none of that type: the free-for-all points, then any spawn point,
// then the map's centre, so a map without spawn points never divides by zero.
WorldPoint PickSpawnPoint(std::span<const SpawnPoint> points, int team, uint32_t random, float mapWidth,
                          float mapHeight);
