#include "game/world/release_object.h"

#include <gtest/gtest.h>

namespace {

constexpr uint32_t kShotSubtype = 0;

struct World {
  SectorLists sectors;
  ObjectList objects;
  ObjectPool pool;
  World() { EXPECT_TRUE(sectors.Create(2, 1, 1260, 630)); }
  // A pooled projectile at x, filed in the main list and in its sector.
  GameObject* Shot(float x) {
    auto* o = new GameObject(kKindProjectile, kShotSubtype, nullptr);
    o->active = 1;
    o->x = x;
    o->y = 100;
    objects.Insert(o, kMainChain);
    sectors.InsertInSector(o);
    return o;
  }
  size_t FreeShots() const { return pool.FreeCount(ObjectPool::ListOf(kKindProjectile, kShotSubtype)); }
};

// The main list holds the newest of a kind first: inserting a, b, c lists c, b, a.
TEST(ReleaseFromWorld, ReturnsWhereTheListWalkGoesOn) {
  World w;
  GameObject* a = w.Shot(100);
  GameObject* b = w.Shot(700);
  GameObject* c = w.Shot(200);
  ASSERT_EQ(w.objects.Head(), c);

  // From the middle: the object before it, whose next is now the one that followed.
  EXPECT_EQ(ReleaseFromWorld(w.sectors, w.objects, w.pool, b), c);
  EXPECT_EQ(c->list.next, a);
  EXPECT_EQ(w.sectors.ListOf(1)->Count(), 0u);
  EXPECT_EQ(b->active, 0);
  EXPECT_EQ(w.FreeShots(), 1u);

  // From the head: the new head, so a walk does not skip it.
  EXPECT_EQ(ReleaseFromWorld(w.sectors, w.objects, w.pool, c), a);
  EXPECT_EQ(w.objects.Head(), a);
  EXPECT_EQ(w.sectors.ListOf(0)->Head(), a);
  EXPECT_EQ(w.objects.Count(), 1u);
  EXPECT_EQ(w.FreeShots(), 2u);

  // The last one: an empty list.
  EXPECT_EQ(ReleaseFromWorld(w.sectors, w.objects, w.pool, a), nullptr);
  EXPECT_EQ(w.sectors.ListOf(0)->Count(), 0u);
  EXPECT_EQ(w.FreeShots(), 3u);
  for (uint8_t id : a->sectorIds) EXPECT_EQ(id, kFreeSlot);
}

// The orb and its base point at each other and blocks are walls: an object the pool has no
// list for keeps its place in every list, is not deleted, and is where the walk goes on.
TEST(ReleaseFromWorld, ObjectsWithoutAPoolListStayInTheWorld) {
  struct Watched : GameObject {
    Watched(uint32_t kind, uint32_t subtype, bool* gone) : GameObject(kind, subtype, nullptr), gone_(gone) {}
    ~Watched() override { *gone_ = true; }
    bool* gone_;
  };
  struct Case {
    const char* what;
    uint32_t kind, subtype;
  };
  const Case kCases[] = {{"orb", kKindUnit, kOrbSubtype}, {"block", kKindBlock, 2}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    World w;
    w.Shot(100);
    bool gone = false;
    auto* o = new Watched(c.kind, c.subtype, &gone);
    o->x = 120;
    o->y = 100;
    o->remove = 1;
    w.objects.Insert(o, kMainChain);
    w.sectors.InsertInSector(o);
    EXPECT_EQ(ReleaseFromWorld(w.sectors, w.objects, w.pool, o), o);
    EXPECT_FALSE(gone);
    EXPECT_EQ(o->remove, 0);
    EXPECT_EQ(w.objects.Count(), 2u);
    EXPECT_EQ(w.sectors.ListOf(0)->Count(), 2u);
    EXPECT_NE(ObjectList::LinksOf(o, 0), nullptr);
    for (GameObject* s = w.objects.Head(); s != nullptr; s = s->list.next) w.sectors.UnlinkFromSectors(s);
    w.objects.DeleteAll();
    EXPECT_TRUE(gone);
  }
}

}  // namespace
