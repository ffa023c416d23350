// A mech as far as explosions and spawn kills need one: health, a team, the damage rule of
// mechs and a death that is logged.
#pragma once
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "game/objects/moving_object.h"
#include "game/world/sector_lists.h"

namespace test_mech {

inline std::vector<std::string> g_log;

class TestMech : public MovingObject {
public:
  TestMech(std::string name, uint32_t id, uint32_t team, int health)
      : MovingObject(kKindMech, 0, nullptr), name(std::move(name)), id(id), team(team), health(health) {}
  uint32_t Team() const override { return team; }
  bool TakeHit(int damage, uint32_t ownerId, uint32_t hitTeam) override {
    ++hits;
    if (team != 0 && team == hitTeam && ownerId != id) return false;
    health = std::min(health - damage, 90);
    return health < 1;
  }
  void Die(int8_t reason) override {
    g_log.push_back("die " + name + " " + std::to_string(reason));
    active = 0;
    if (onDeath) onDeath();
  }
  std::string name;
  uint32_t id, team;
  int health;
  int hits = 0;
  std::function<void()> onDeath;
};

// Places the object with a square box of the half size and files it as the match would: a mech
// by its box, anything else by its position.
inline void FileObject(SectorLists& sectors, GameObject& o, float x, float y, float half = 20) {
  o.x = x, o.y = y, o.active = 1, o.halfWidth = o.halfHeight = o.radius = half;
  o.left = x - half, o.right = x + half, o.bottom = y - half, o.top = y + half;
  if (o.kind == kKindMech)
    sectors.UpdateSectors(&o);
  else
    sectors.InsertInSector(&o);
}

}  // namespace test_mech
