/*
 * Checks which objects a blast reaches, on a small map of 2 x 2 sectors. File sets an object's
 * place and box before it enters the sector lists, and Blast then hands those lists to
 * AreaDamageTargets with a filter that refuses subtype 9.
 */
#include "game/world/area_damage.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "game/world/block.h"

namespace {

struct BlastWorld {
  BlastWorld() { sectors.Create(2, 2, 1260, 1260); }
  // A mech is filed by its box and so can be in several sector lists at once; anything else is
  // filed only in the sector of its centre.
  void File(GameObject& o, float x, float y, float half) {
    o.x = x, o.y = y, o.active = 1, o.halfWidth = o.halfHeight = o.radius = half;
    o.left = x - half, o.right = x + half, o.bottom = y - half, o.top = y + half;
    if (o.kind == kKindMech)
      sectors.UpdateSectors(&o);
    else
      sectors.InsertInSector(&o);
  }
  std::vector<BlastTarget> Blast(WorldPoint c, float r) {
    return AreaDamageTargets(sectors, 1260, 1260, c, r, [](const GameObject& o) { return o.subtype != 9; });
  }
  SectorLists sectors;
};

TEST(AreaDamageTargets, AMechAcrossSectorsIsHitOnce) {
  BlastWorld w;
  GameObject mech(0, 0, nullptr);
  w.File(mech, 630, 630, 20);  // filed in four sectors
  auto targets = w.Blast({600, 600}, 128);
  ASSERT_EQ(targets.size(), 1u);
  EXPECT_EQ(targets[0].object, &mech);
  EXPECT_NEAR(targets[0].distance, std::hypot(30.0f, 30.0f), 1e-3);
}

TEST(AreaDamageTargets, ReachFlagsAndWalls) {
  BlastWorld w;
  GameObject nearMech(0, 0, nullptr), farMech(0, 0, nullptr), idle(0, 0, nullptr), shot(2, 1, nullptr),
      inert(2, 9, nullptr), removed(2, 1, nullptr), pickup(3, 5, nullptr), shielded(0, 0, nullptr);
  w.File(nearMech, 164, 100, 20);
  // The centre is 149 away and 128 + 20 is 148, so it misses by one pixel.
  w.File(farMech, 100 + 128 + 21, 100, 20);  // beyond radius + its own radius
  w.File(idle, 120, 120, 20);
  idle.active = 0;
  w.File(shot, 80, 100, 4);
  w.File(inert, 90, 100, 4);  // no blast flag
  w.File(removed, 95, 100, 4);
  removed.remove = 1;
  w.File(pickup, 100, 110, 10);  // map features are never hit
  w.File(shielded, 100, 200, 20);
  MapBlockRecord wall;
  // The wall spans y 140 to 160, between the blast at y 100 and the shielded mech at y 200, which
  // at distance 100 would otherwise be in reach.
  wall.type = 38, wall.left = 60, wall.right = 140, wall.bottom = 140, wall.top = 160;
  auto block = CreateBlock(wall);
  w.sectors.ListOf(0)->Insert(block.get(), 0);
  std::vector<GameObject*> hit;
  for (const auto& t : w.Blast({100, 100}, 128)) hit.push_back(t.object);
  EXPECT_EQ(hit, (std::vector<GameObject*>{&nearMech, &shot}));
  w.sectors.UnlinkFromSectors(block.get());
}

}  // namespace
