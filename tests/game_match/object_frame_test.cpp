// The objects' frame: the update walk with objects leaving it, and the collision pass with
// meetings that kill, remove and make objects.
#include <functional>
#include <string>
#include <vector>

#include "tests/game_mechs/mech_match.h"

namespace {

using mech_test::MechMatch;
using Meetings = std::vector<std::string>;

// An object that writes down its updates and meetings and runs the case's action on a meeting.
struct Scripted : GameObject {
  Scripted(uint32_t kind, uint32_t subtype, char tag, Meetings* log)
      : GameObject(kind, subtype, nullptr), tag(tag), log(log) {
    active = 1;
    collidable = 1;
    x = y = 100;
  }
  void Update() override { ++updates; }
  bool OnCollide(GameObject* other) override {
    log->push_back(std::string{tag} + static_cast<Scripted*>(other)->tag);
    if (onMeet) onMeet(*static_cast<Scripted*>(other));
    return false;
  }
  char tag;
  Meetings* log;
  int updates = 0;
  std::function<void(Scripted&)> onMeet;
};

constexpr uint32_t kOtherMechSubtype = 7;  // no pool list hands these out as real mechs

class ObjectFrame : public MechMatch {
protected:
  Scripted* Add(uint32_t kind, char tag, uint32_t subtype = kOtherMechSubtype) {
    auto* o = new Scripted(kind, subtype, tag, &log);
    game->objectList.Insert(o, kMainChain);
    game->InsertInSector(o);
    return o;
  }
  void Kill(Scripted& o) {
    o.active = 0;
    game->UnlinkFromSectors(&o, false);
  }
  void TearDown() override {
    for (GameObject* o = game->objectList.Head(); o != nullptr; o = o->list.next) game->UnlinkFromSectors(o, false);
    MechMatch::TearDown();
  }
  Meetings log;
};

// The newest of a kind is listed first, so mechs are added from the last to the first.
TEST_F(ObjectFrame, MeetingsThatKillOrMakeObjectsKeepTheWalkSound) {
  struct Case {
    const char* what;
    int action;  // 0 A kills B, 1 A kills C, 2 A makes a shot X, 3 A dies meeting B
    Meetings expected;
  };
  const Case kCases[] = {
      {"a mech killed in a meeting touches nothing more", 0, {"AB", "AC", "AP", "CP"}},
      {"a blast kills a mech the walk was about to take", 1, {"AB", "AP", "BP"}},
      {"a shot made in a meeting meets the later mechs' walk",
       2,
       {"AB", "AC", "AX", "AP", "BC", "BX", "BP", "CX", "CP", "XP"}},
      {"the walked mech dies in its own meeting", 3, {"AB", "BC", "BP", "CP"}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    log.clear();
    Scripted* p = Add(kKindMapFeature, 'P', 0);
    Scripted* mc = Add(kKindMech, 'C');
    Scripted* b = Add(kKindMech, 'B');
    Scripted* a = Add(kKindMech, 'A');
    bool made = false;
    a->onMeet = [&](Scripted& other) {
      if (other.tag != 'B') return;
      if (c.action == 0) Kill(other);
      if (c.action == 1) Kill(*mc);
      if (c.action == 2 && !made) made = Add(kKindProjectile, 'X') != nullptr;
      if (c.action == 3) Kill(*a);
    };
    game->CollideCells();
    EXPECT_EQ(log, c.expected);
    for (GameObject* o = game->objectList.Head(); o != nullptr; o = o->list.next) game->UnlinkFromSectors(o, false);
    game->objectList.DeleteAll();
    (void)p;
    (void)b;
  }
}

// The walk takes the next object before it gives one back, wherever the given-back one stands.
TEST_F(ObjectFrame, RemovedObjectsLeaveTheWalkWithoutSkippingOthers) {
  struct Case {
    const char* what;
    int removed;  // index in list order
    bool pooled;  // a projectile the pool takes back, else the orb, which stays
  };
  const Case kCases[] = {
      {"at the head", 0, true},
      {"in the middle", 1, true},
      {"the last before the blocks", 2, true},
      {"the orb, a unit listed before the shots", 0, false},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    const size_t freeShots = game->objectPool.FreeCount(ObjectPool::ListOf(kKindProjectile, 0));
    Add(kKindProjectile, 'C', 0);
    if (c.pooled)
      Add(kKindProjectile, 'B', 0);
    else
      Add(kKindUnit, 'B', kOrbSubtype);
    Add(kKindProjectile, 'A', 0);
    Scripted* list[3];
    int n = 0;
    for (GameObject* o = game->objectList.Head(); o != nullptr; o = o->list.next) list[n++] = static_cast<Scripted*>(o);
    list[c.removed]->remove = 1;
    game->UpdateObjects();
    for (int i = 0; i < 3; ++i) EXPECT_EQ(list[i]->updates, i == c.removed ? 0 : 1) << i;
    EXPECT_EQ(game->objectPool.FreeCount(ObjectPool::ListOf(kKindProjectile, 0)), freeShots + (c.pooled ? 1 : 0));
    if (!c.pooled) {
      game->UpdateObjects();
      EXPECT_EQ(list[c.removed]->updates, 1) << "the orb keeps playing";
    }
    for (GameObject* o = game->objectList.Head(); o != nullptr; o = o->list.next) game->UnlinkFromSectors(o, false);
    game->objectList.DeleteAll();
    if (c.pooled) {
      // Back in the pool's hands: taken out again so the pool does not hand a stand-in out.
      GameObject* back = game->objectPool.Acquire(kKindProjectile, 0);
      EXPECT_EQ(back, list[c.removed]);
      delete back;
    }
  }
}

TEST_F(ObjectFrame, PlayerNamesKeepThirteenCharacters) {
  struct Case {
    const char* name;
    const char* stored;
    uint8_t visible;
  };
  const Case kCases[] = {
      {"Zanno", "Zanno", 5},
      {"ABCDEFGHIJKLMNOPQRSTUVWXYZ", "ABCDEFGHIJKLM", 13},
      {"\\RRed\\Wknight", "\\RRed\\Wknight", 9},
      {"", "", 0},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    Mech* mech = game->AddPlayer(1, c.name, 0, 0, 4);
    ASSERT_NE(mech, nullptr);
    EXPECT_STREQ(mech->name, c.stored);
    EXPECT_EQ(mech->nameLength, c.visible);
    mech->remove = 1;
    game->UpdateObjects();
  }
}

}  // namespace
