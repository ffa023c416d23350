// The orb of a team in Capture The Orb: it rests on its base, is carried by an enemy who
// touches it, tugs its carrier homeward while its base is alerted, scores for the other team
// at that team's quiet base, and once dropped lies still or walks home along the cell grid.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>

#include "game/objects/moving_object.h"

class Block;
class Mech;
class OrbBase;

inline constexpr uint32_t kOrbAtHome = 0, kOrbDropped = 1, kOrbCarried = 2, kOrbWalkingHome = 3;
inline constexpr size_t kOrbPathCells = 99;

struct OrbCell {
  uint32_t index = 0, column = 0, row = 0;
};

class Orb : public MovingObject {
public:
  Orb(uint32_t team, const SpriteRecord* sprite);

  void Update() override;
  void Draw() override;
  bool OnCollide(GameObject* other) override;
  // Leaving the map brings it home instead of removing it: the orb has no pool list.
  void Move() override;
  uint32_t Team() const override { return team; }

  void PlaceAtCell(uint32_t column, uint32_t row);
  void PickUp(Mech* mech);
  void ReturnHome();
  void ReachBase(OrbBase& base);
  void FindPathHome();
  bool NextWaypoint();
  void FollowPath();
  void Bounce(const Block& block);

  OrbBase* homeBase = nullptr;
  uint32_t team = 0;
  uint32_t state = kOrbAtHome;
  Mech* carrier = nullptr;
  std::array<uint32_t, kOrbPathCells> path{};
  int32_t pathIndex = 0;
  OrbCell targetCell;
  OrbCell cell;
  double nextTug = 0;
  uint32_t animationForwards = 1;

private:
  void FollowCarrier();
  void Animate();
  void UpdateCell();
  void HeadFor(float x, float y, float speed);
  void ArriveAt(float x, float y);
  long FrameCount() const;
};
