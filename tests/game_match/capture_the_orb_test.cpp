// A Capture The Orb practice on "Tighten.hxm" played through the shell loop with scripted keys:
// the player walks to the other team's orb, carries it to its own base and scores, and the
// frames show the orbs, the bases, the pickups and the effects.
#include <cmath>
#include <set>
#include <vector>

#include "app/shell_state.h"
#include "base/frame_clock.h"
#include "engine/veldrakon.h"
#include "game/features/orb_base.h"
#include "game/maps/map_objects.h"
#include "game/units/orb.h"
#include "tests/game_match/played_match.h"

namespace {

// Caps each waiting or walking loop, so a player who gets stuck fails the test instead of hanging
// it.
constexpr int kMaxPasses = 12000;
constexpr float kCellPixels = 45;
constexpr WPARAM kLogError = 2;
constexpr int32_t kLargeExplosion = 6;
constexpr size_t kStretchedItemRow = 3;

class CaptureTheOrb : public PlayedMatch {
protected:
  Mech& Player() { return *game->localMech; }
  // Returns the first object in list order that fits, or nullptr. Kind and subtype are compared
  // before the cast, and && stops there on a mismatch, so pick sees an object as T only when both
  // fit. The caller must pass a kind and subtype that belong to T.
  template <typename T>
  T* Find(uint32_t kind, uint32_t subtype, bool (*pick)(const T&, uint32_t), uint32_t team) {
    for (GameObject* o = game->objectList.Head(); o != nullptr; o = o->list.next)
      if (o->kind == kind && o->subtype == subtype && pick(static_cast<T&>(*o), team)) return static_cast<T*>(o);
    return nullptr;
  }
  // Truncates to whole cells of 45 pixels: x = 100 gives 100 / 45 = 2.2, so column 2.
  static NavCell CellAt(WorldPoint p) {
    return {static_cast<int32_t>(p.x / kCellPixels), static_cast<int32_t>(p.y / kCellPixels)};
  }
  // One pass of walking along the cell path to the point; true once the player is on it.
  bool WalkTo(Controls& controls, WorldPoint goal) {
    const NavCell from = CellAt({Player().x, Player().y}), to = CellAt(goal);
    // The goal itself is the target when the player is in its cell or no path is found, and the
    // walk is then a straight line.
    WorldPoint next = goal;
    if (from != to && game->navGrid.FindCellPath(from, to)) {
      std::vector<uint32_t> path(kNavGridSide * kNavGridSide);
      const int32_t start = game->navGrid.GetCellPath(path);
      if (start > 0) {
        // The step taken is the entry just below the returned index, and its cell's centre is the
        // aim: column 3 gives 3 * 45 + 22.5 = 157.5.
        const NavCell c = game->navGrid.CellOf(path[static_cast<size_t>(start - 1)]);
        next = {c.column * kCellPixels + kCellPixels / 2, c.row * kCellPixels + kCellPixels / 2};
      }
    }
    const bool there = controls.WalkToward(Player(), next, from == to ? 15 : 6);
    // Reaching a cell centre along the way also sets there, so the cells must match too before the
    // walk counts as finished.
    return from == to && there;
  }
  // Pickups of the map near enough to the player to be on screen, each checked once.
  void SeePickupsOnScreen() {
    for (GameObject* o = game->objectList.Head(); o != nullptr; o = o->list.next) {
      if (o->kind != kKindMapFeature || o->subtype < 4 || o->subtype >= kOrbBaseTeam2 || o->active == 0) continue;
      if (std::fabs(o->x - Player().x) > 300 || std::fabs(o->y - Player().y) > 250) continue;
      // insert reports false for a pickup already in the set. It comes after the distance test, so
      // one that is still too far is looked at again on later passes.
      if (!seenPickups.insert(o).second) continue;
      EXPECT_GT(DrawnAt(*o).first, 0u) << "pickup of type " << o->subtype << " is not drawn";
    }
  }
  std::set<GameObject*> seenPickups;
};

bool OfTeam(const Orb& orb, uint32_t team) { return orb.team == team; }
bool NotOfTeam(const Orb& orb, uint32_t team) { return orb.team != team; }
bool BaseOfTeam(const OrbBase& base, uint32_t team) { return base.team == team; }

TEST_F(CaptureTheOrb, ThePlayerCarriesTheOtherTeamsOrbHomeAndScores) {
  LinkContentMaps();
  OpenGame();
  MatchSettings settings = Practice("maps//Tighten.hxm", kGameCaptureTheOrbType);
  // One orb brought home must not end the match, because matchOver is expected to be 0 after the
  // first point.
  settings.scoreLimit = 3;
  ASSERT_TRUE(game->StartMatch(settings, nullptr));
  MenuNeedsInit = 0;
  ASSERT_NE(game->localMech, nullptr);
  int passes = 0;
  while (Player().active == 0 && passes++ < kMaxPasses) ASSERT_TRUE(Pass());
  ASSERT_EQ(Player().active, 1);
  const uint32_t team = Player().team;
  ASSERT_TRUE(team == 1 || team == 2);
  const uint32_t ownBaseType = team == 2 ? kOrbBaseTeam2 : kOrbBaseTeam1;
  Orb* enemyOrb = Find<Orb>(kKindUnit, kOrbSubtype, NotOfTeam, team);
  Orb* ownOrb = Find<Orb>(kKindUnit, kOrbSubtype, OfTeam, team);
  OrbBase* ownBase = Find<OrbBase>(kKindMapFeature, ownBaseType, BaseOfTeam, team);
  ASSERT_NE(enemyOrb, nullptr);
  ASSERT_NE(ownOrb, nullptr);
  ASSERT_NE(ownBase, nullptr);
  ASSERT_NE(enemyOrb->homeBase, nullptr);
  EXPECT_EQ(ownOrb->homeBase, ownBase);

  // An explosion started beside the player is drawn where it is.
  const float side = Player().x > game->mapWidth / 2 ? -120.0f : 120.0f;
  // Offset towards the middle of the map, so that the spot stays on it when the player starts near
  // a side edge.
  const WorldPoint beside{Player().x + side, Player().y};
  const auto blast = DrawnNear(beside, [&](bool shown) {
    if (!shown) return;
    game->effects.SpawnAt(kLargeExplosion, beside);
    game->effects.Update();
  });
  EXPECT_GT(blast.first, 0u) << "the explosion is not drawn";

  Controls controls(*game);
  for (passes = 0; enemyOrb->carrier != &Player() && passes < kMaxPasses; ++passes) {
    // The orb's position is read anew each pass, and the walking keys are set before Pass runs.
    WalkTo(controls, {enemyOrb->x, enemyOrb->y});
    ASSERT_TRUE(Pass());
    SeePickupsOnScreen();
    ASSERT_EQ(Player().active, 1) << "the player died on the way";
  }
  ASSERT_EQ(enemyOrb->carrier, &Player()) << "the player did not pick up the orb";
  EXPECT_EQ(enemyOrb->state, kOrbCarried);
  EXPECT_EQ(enemyOrb->homeBase->state, kBaseInvaded);
  EXPECT_GT(DrawnAt(*enemyOrb).first, 0u) << "the carried orb is not drawn";
  EXPECT_GT(DrawnAt(*enemyOrb->homeBase).first, 0u) << "the invaded base is not drawn";

  // Taken before the walk because the point is scored inside the loop below. Team 2 counts under
  // kRedScore and team 1 under kBlueScore.
  const uint32_t scoreBefore = game->teamScore[team == 2 ? Game::kRedScore : Game::kBlueScore];
  for (passes = 0; enemyOrb->state != kOrbAtHome && passes < kMaxPasses; ++passes) {
    WalkTo(controls, {ownBase->x, ownBase->y});
    ASSERT_TRUE(Pass());
    SeePickupsOnScreen();
    ASSERT_EQ(Player().active, 1) << "the player died on the way back";
  }
  controls.ReleaseAll();
  ASSERT_EQ(enemyOrb->state, kOrbAtHome) << "the orb never reached the player's base";
  EXPECT_EQ(game->teamScore[team == 2 ? Game::kRedScore : Game::kBlueScore], scoreBefore + 1);
  EXPECT_EQ(game->teamScore[team == 2 ? Game::kBlueScore : Game::kRedScore], 0u);
  EXPECT_EQ(enemyOrb->carrier, nullptr);
  EXPECT_FLOAT_EQ(enemyOrb->x, enemyOrb->homeBase->x);
  EXPECT_EQ(enemyOrb->homeBase->state, kBaseQuiet);
  EXPECT_EQ(game->matchOver, 0u);
  EXPECT_GT(DrawnAt(*ownBase).first, 0u) << "the player's base is not drawn";
  EXPECT_GT(DrawnAt(*ownOrb).first, 0u) << "the player's own orb is not drawn";
  EXPECT_FALSE(seenPickups.empty()) << "no pickup came into view";

  // Checked last, so errors logged on the way to the orb and back count as well.
  for (const auto& [kind, text] : PlayedMatchLog()) EXPECT_NE(kind, kLogError) << text;
}

// A stretched pickup whose picture has no width does not pulse (its height would divide by it).
TEST_F(CaptureTheOrb, APickupWithoutWidthDoesNotPulse) {
  LinkContentMaps();
  OpenGame();
  MatchSettings settings = Practice("maps//Tighten.hxm", kGameCaptureTheOrbType);
  ASSERT_TRUE(game->StartMatch(settings, nullptr));
  const auto items = game->SpriteTable(GameSpriteTable::Item);
  ASSERT_GT(items.size(), kStretchedItemRow);
  ASSERT_NE(items[kStretchedItemRow].sprite, nullptr);
  Pickup* pickup = nullptr;
  for (GameObject* o = game->objectList.Head(); o != nullptr && pickup == nullptr; o = o->list.next)
    if (o->kind == kKindMapFeature && o->subtype >= 4 && o->subtype < 26) pickup = static_cast<Pickup*>(o);
  ASSERT_NE(pickup, nullptr);
  // A copy, so that items keeps the original offsetX for the comparison further down.
  SpriteRecord flat = items[kStretchedItemRow];
  flat.offsetX = 0;
  pickup->SetSpriteRecord(&flat);
  pickup->active = 1;
  for (int i = 0; i < 10; ++i) {
    pickup->Update();
    pickup->Draw();
  }
  EXPECT_EQ(pickup->pulseWidth, 0);
  EXPECT_EQ(pickup->pulseHeight, 0);
  // The same pickup with its real record must pulse, which shows that the zeros above come from
  // the missing width and not from a pickup that does not update.
  pickup->SetSpriteRecord(&items[kStretchedItemRow]);
  pickup->Update();
  EXPECT_GT(pickup->pulseWidth, 0) << "with its width it pulses";
  game->EndMatch();
}

}  // namespace
