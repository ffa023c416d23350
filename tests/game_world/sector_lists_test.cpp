/*
 * Checks how objects are filed in the per-sector lists and how those lists are searched for
 * telefrag victims. InsertInSector files an object by its point in one sector, while UpdateSectors
 * files it by its box in each sector the box touches. Both work against the sector ids kept in the
 * object itself, so a later call can take it out of the lists it has left. Those ids outlive the
 * grid that gave them, which is why a rebuilt or freed grid is tested too.
 */
#include "game/world/sector_lists.h"

#include <gtest/gtest.h>

namespace {

void PlaceBox(GameObject& o, float x, float y, float half) {
  o.x = x, o.y = y;
  o.left = x - half, o.right = x + half, o.bottom = y - half, o.top = y + half;
}

// An object keeps its sectors in a fixed set of slots; one holding kFreeSlot names no sector.
int SectorsFiled(const GameObject& o) {
  int n = 0;
  for (uint8_t id : o.sectorIds) n += id != kFreeSlot;
  return n;
}

TEST(SectorLists, InsertInSectorMovesBetweenSectorsAndMarksOutsiders) {
  SectorLists sectors;
  ASSERT_TRUE(sectors.Create(3, 2, 1890, 1260));
  GameObject shot(2, 0, nullptr);
  struct Step {
    float x, y;
    int sector;
    bool removed;
  };
  // The last point is past the right edge at 1890, so the shot is marked for removal instead of
  // moved.
  const Step kSteps[] = {{10, 10, 0, false}, {640, 10, 1, false}, {640, 700, 4, false}, {2000, 10, -1, true}};
  for (const auto& s : kSteps) {
    shot.x = s.x, shot.y = s.y;
    sectors.InsertInSector(&shot);
    EXPECT_EQ(shot.remove != 0, s.removed) << s.x << "," << s.y;
    if (s.sector >= 0) {
      EXPECT_EQ(sectors.ListOf(s.sector)->Head(), &shot);
      EXPECT_EQ(SectorsFiled(shot), 1);
    }
  }
  // Sector 4 still holds the shot: each move between sectors emptied the list it came from, but
  // the step off the map left the last filing in place.
  for (int i = 0; i < 6; ++i) EXPECT_EQ(sectors.ListOf(i)->Count(), i == 4 ? 1u : 0u) << i;
}

TEST(SectorLists, AFastMechLeavesStaleSectorsBeforeFilingNewOnes) {
  SectorLists sectors;
  ASSERT_TRUE(sectors.Create(4, 4, 2520, 2520));
  GameObject mech(0, 0, nullptr);
  PlaceBox(mech, 630, 630, 20);  // on the corner of four sectors
  ASSERT_TRUE(sectors.UpdateSectors(&mech));
  EXPECT_EQ(SectorsFiled(mech), 4);
  // A jump to the corner of four other sectors: with the old four kept first, no slot would be free.
  PlaceBox(mech, 1890, 1890, 20);
  ASSERT_TRUE(sectors.UpdateSectors(&mech));
  EXPECT_EQ(SectorsFiled(mech), 4);
  // 1890 is 3 * 630, so the box straddles columns 2 and 3 and rows 2 and 3, from 2 * 4 + 2 = 10 to
  // 3 * 4 + 3 = 15.
  for (int id : {10, 11, 14, 15}) EXPECT_EQ(sectors.ListOf(id)->Head(), &mech) << id;
  for (int id : {0, 1, 4, 5}) EXPECT_EQ(sectors.ListOf(id)->Count(), 0u) << id;
  PlaceBox(mech, 1000, 1000, 20);  // wholly inside one sector
  ASSERT_TRUE(sectors.UpdateSectors(&mech));
  EXPECT_EQ(SectorsFiled(mech), 1);
  sectors.UnlinkFromSectors(&mech);
  EXPECT_EQ(SectorsFiled(mech), 0);
  EXPECT_EQ(sectors.ListOf(5)->Count(), 0u);
}

// Slots naming sectors of a bigger grid made before are cleared, not followed into lists
// that do not exist.
TEST(SectorLists, SectorsTheGridNoLongerHasAreOnlyCleared) {
  SectorLists sectors;
  ASSERT_TRUE(sectors.Create(4, 4, 2520, 2520));
  GameObject mech(0, 0, nullptr);
  PlaceBox(mech, 1890, 1890, 20);
  ASSERT_TRUE(sectors.UpdateSectors(&mech));
  ASSERT_EQ(SectorsFiled(mech), 4);
  // The mech still names sectors 10, 11, 14 and 15, but the ids of the new grid end at 3.
  ASSERT_TRUE(sectors.Create(2, 2, 1260, 1260));
  PlaceBox(mech, 300, 300, 20);
  ASSERT_TRUE(sectors.UpdateSectors(&mech));
  EXPECT_EQ(SectorsFiled(mech), 1);
  EXPECT_EQ(sectors.ListOf(0)->Head(), &mech);
  sectors.Free();
  EXPECT_FALSE(sectors.UpdateSectors(&mech));  // no map: no box lies inside it
}

TEST(SectorLists, ABoxLeavingTheMapIsReported) {
  SectorLists sectors;
  ASSERT_TRUE(sectors.Create(2, 2, 1260, 1260));
  GameObject mech(0, 0, nullptr);
  struct Case {
    float x, y;
    bool inside;
  };
  // A box may touch the edge of the map: 20 - 20 = 0 and 1240 + 20 = 1260 are inside, while 19 -
  // 20 = -1 and 1241 + 20 = 1261 are not.
  const Case kCases[] = {{20, 20, true}, {19, 600, false}, {1240, 1240, true}, {1241, 600, false}, {600, -5, false}};
  for (const auto& c : kCases) {
    PlaceBox(mech, c.x, c.y, 20);
    EXPECT_EQ(sectors.UpdateSectors(&mech), c.inside) << c.x << "," << c.y;
  }
}

}  // namespace

#include "game/world/telefrag.h"

namespace {

TEST(TelefragVictims, ActiveMechsOfTheSectorWithinSixtyFourPixels) {
  SectorLists sectors;
  ASSERT_TRUE(sectors.Create(2, 1, 1260, 630));
  GameObject near(0, 0, nullptr), far(0, 1, nullptr), idle(0, 0, nullptr), shot(2, 0, nullptr);
  struct Placed {
    GameObject* o;
    float x;
    uint8_t active;
  };
  // All four stand in sector 0. Measured from x 100, near is 64 away and far 65; idle and shot are
  // close enough but are ruled out by the active flag and the kind.
  const Placed kPlaced[] = {{&near, 164, 1}, {&far, 165, 1}, {&idle, 120, 0}, {&shot, 100, 1}};
  for (const auto& p : kPlaced) {
    p.o->x = p.x, p.o->y = 100, p.o->active = p.active;
    sectors.InsertInSector(p.o);
  }
  EXPECT_EQ(TelefragVictims(sectors, {100, 100}), std::vector<GameObject*>{&near});
  EXPECT_TRUE(TelefragVictims(sectors, {700, 100}).empty());  // another sector
  EXPECT_TRUE(TelefragVictims(sectors, {-5, 100}).empty());   // outside the grid
}

}  // namespace
