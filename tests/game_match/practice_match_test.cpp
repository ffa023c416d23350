// A practice match played through the real shell loop under the virtual clock, with keys and
// the mouse fed through the platform's input translation: the player enters, walks to a wall,
// turns to it, fires its missiles at it until its own blasts kill it, and comes back.
#include <algorithm>
#include <cmath>

#include "app/shell_state.h"
#include "base/frame_clock.h"
#include "game/maps/map_objects.h"
#include "game/mechs/mech.h"
#include "game/world/block.h"
#include "tests/game_match/played_match.h"

namespace {

constexpr uint8_t kLives = 3;
constexpr int kMaxPasses = 6000;
constexpr float kTouchDistance = 30;  // from the mech's centre to the wall: its half size and a little
constexpr int kHornetLauncher = 4;
constexpr uint32_t kRivalAddress = 0x0A000002;

constexpr WPARAM kLogError = 2;

WorldPoint NearestWallPoint(const Game& game, WorldPoint from) {
  WorldPoint best{};
  float bestDistance = 1e9f;
  for (const GameObject* o = game.objectList.Head(); o != nullptr; o = o->list.next) {
    if (o->kind != kKindBlock || o->subtype > 2) continue;  // one-way blocks let a mech through
    const WorldPoint p{std::clamp(from.x, o->left, o->right), std::clamp(from.y, o->bottom, o->top)};
    const float d = std::hypot(p.x - from.x, p.y - from.y);
    if (d < bestDistance) bestDistance = d, best = p;
  }
  return best;
}

class PracticeMatch : public PlayedMatch {
protected:
  Mech& Player() { return *game->localMech; }
  WorldPoint At() { return {Player().x, Player().y}; }

  // Holds the movement keys toward the nearest wall; true (keys up) once the player is at it.
  bool WalkTowardWall(Controls& controls) {
    return controls.WalkToward(Player(), NearestWallPoint(*game, At()), kTouchDistance);
  }
  // A point inside the wall, as far beyond its face as the player stands before it.
  WorldPoint Beyond(WorldPoint wall) { return {wall.x + (wall.x - At().x), wall.y + (wall.y - At().y)}; }
  bool MissileDrawn() {
    for (GameObject* o = game->objectList.Head(); o != nullptr; o = o->list.next) {
      if (o->kind != kKindProjectile || o->active == 0 || o->remove != 0) continue;
      const auto drawn = DrawnAt(*o);
      EXPECT_GT(drawn.first, 0u) << "the missile is not drawn";
      return true;
    }
    return false;
  }
};

TEST_F(PracticeMatch, ThePlayerWalksFiresDiesByItsOwnMissilesAndComesBack) {
  LinkContentMaps();
  OpenGame();
  MatchSettings settings = Practice(game->mapList.front().path, kGameLastManStanding);
  settings.scoreLimit = kLives;
  ASSERT_TRUE(game->StartMatch(settings, nullptr));
  MenuNeedsInit = 0;
  ASSERT_NE(game->localMech, nullptr);
  EXPECT_EQ(Player().playerId, kLocalPlayerId);
  // A second player keeps the last man standing from winning at the first death; it stands
  // in the map's middle as a joined player the network does not move.
  ASSERT_NE(game->AddPlayer(kRivalAddress, "Rival", 0, 0, 4), nullptr);
  Controls controls(*game);

  // The overlays' eight layers lie over the map's (they were made under the loading screen's
  // own top layer, which has gone), and the HUD and radar layers slide in from the left.
  const long mapLayers = static_cast<long>(game->camera.layers.size());
  EXPECT_EQ(game->engine.GetNumLayers(), mapLayers + LayerSet::kLayers);
  std::set<long> overlayLayers(game->layerSet.layers.begin(), game->layerSet.layers.end());
  EXPECT_EQ(overlayLayers.size(), size_t{LayerSet::kLayers});
  EXPECT_EQ(*overlayLayers.begin(), mapLayers);
  EXPECT_EQ(*overlayLayers.rbegin(), mapLayers + LayerSet::kLayers - 1);

  // The player enters play once its entry time has come and the camera is on it.
  int passes = 0;
  while (Player().active == 0 && passes++ < kMaxPasses) ASSERT_TRUE(Pass());
  ASSERT_EQ(Player().active, 1) << "the player never entered";
  EXPECT_EQ(Player().health, kMechFullHealth);
  float hudX = 0, hudY = 0;
  for (int i = 0; i < 200; ++i) ASSERT_TRUE(Pass());
  game->engine.GetCameraPos(game->layerSet[LayerSet::kHud], &hudX, &hudY);
  EXPECT_FLOAT_EQ(hudX, -1);
  EXPECT_FLOAT_EQ(hudY, 0);
  const auto drawnMech = DrawnAt(Player());
  EXPECT_GT(drawnMech.first, 0u) << "the mech is not drawn";

  // Walk to the nearest wall with the movement keys.
  const WorldPoint start = At();
  for (passes = 0; passes < kMaxPasses && !WalkTowardWall(controls); ++passes) ASSERT_TRUE(Pass());
  controls.ReleaseAll();
  EXPECT_GT(std::hypot(At().x - start.x, At().y - start.y), 0) << "the player did not walk";

  // Turn to the wall and take up the missile launcher.
  const int16_t heading = Player().aimHeading;
  const WorldPoint target = Beyond(NearestWallPoint(*game, At()));
  for (int i = 0; i < 60; ++i) {
    const ScreenPoint s = OnScreen(*game, target);
    controls.PointAt(s.x, s.y);
    ASSERT_TRUE(Pass());
  }
  EXPECT_NE(Player().aimHeading, heading) << "the player did not turn";
  for (int tries = 0; tries < 40 && Player().currentWeapon != kHornetLauncher; ++tries) {
    controls.Wheel();
    for (int i = 0; i < 20; ++i) ASSERT_TRUE(Pass());
  }
  ASSERT_EQ(Player().currentWeapon, kHornetLauncher);

  // Load and let go at the wall until the blasts have taken the player's health, walking
  // back whenever the recoil has pushed it away; a missile in flight is drawn where it is.
  bool missileSeen = false;
  int loading = 0;
  for (passes = 0; Player().active != 0 && passes < kMaxPasses; ++passes) {
    const bool atWall = WalkTowardWall(controls);
    const ScreenPoint s = OnScreen(*game, Beyond(NearestWallPoint(*game, At())));
    controls.PointAt(s.x, s.y);
    loading = atWall || loading > 0 ? (loading + 1) % 90 : 0;
    controls.Fire(loading > 0 && loading < 60);
    ASSERT_TRUE(Pass());
    if (!missileSeen) missileSeen = MissileDrawn();
  }
  controls.ReleaseAll();
  ASSERT_EQ(Player().active, 0) << "the player's own missiles did not kill it";
  EXPECT_TRUE(missileSeen);
  EXPECT_EQ(Player().score, kLives - 1);
  EXPECT_EQ(Player().eliminated, 0);

  // Back after the respawn wait, with full health.
  for (passes = 0; Player().active == 0 && passes < kMaxPasses; ++passes) ASSERT_TRUE(Pass());
  EXPECT_EQ(Player().active, 1) << "the player did not come back";
  EXPECT_EQ(Player().health, kMechFullHealth);
  EXPECT_EQ(game->AppState, uint32_t{kAppStatePractice});
  EXPECT_EQ(game->matchOver, 0u);

  game->EndMatch();
  EXPECT_FALSE(PlayedMatchLog().empty());
  for (const auto& [kind, text] : PlayedMatchLog()) EXPECT_NE(kind, kLogError) << text;
}

}  // namespace
