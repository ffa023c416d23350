// Explosions and spawn kills in the running match: only a host or a practice match decides
// damage to mechs, and the kills go through the match.
#include <gtest/gtest.h>

#include <memory>

#include "game/game.h"
#include "tests/game_objects/test_mech.h"
#include "tests/game_sprites/sprite_folder.h"

namespace {

using test_mech::TestMech;

class GameBlasts : public testing::Test {
protected:
  void SetUp() override {
    test_mech::g_log.clear();
    game = std::make_unique<Game>();
    ASSERT_TRUE(game->CreateSectors(2, 2));
  }
  void File(GameObject& o, float x, float y, float half = 20) { test_mech::FileObject(game->sectors, o, x, y, half); }

  sprite_test::SpriteFolder folder;  // the maps the game lists
  std::unique_ptr<Game> game;
};

TEST_F(GameBlasts, OnlyAHostOrAPracticeMatchHurtsMechs) {
  struct Case {
    uint32_t state;
    bool hurts;
  };
  for (const Case& c : {Case{kAppStatePractice, true}, Case{kAppStateHost, true}, Case{kAppStateClient, false},
                        Case{kAppStateMenu, false}}) {
    SCOPED_TRACE(c.state);
    game->AppState = c.state;
    TestMech mech("m", 1, 0, 90);
    MovingObject shot(kKindProjectile, 6, nullptr);
    shot.blastFlag = 1;
    File(mech, 364, 300);
    File(shot, 290, 300, 4);
    game->AreaDamage({300, 300}, 128, 70, 7, 0, 17);
    EXPECT_EQ(mech.health, c.hurts ? 55 : 90);
    EXPECT_EQ(shot.remove, 1);  // every peer ends the shots a blast reaches
    for (GameObject* o : {static_cast<GameObject*>(&mech), static_cast<GameObject*>(&shot)})
      game->sectors.UnlinkFromSectors(o);
  }
}

TEST_F(GameBlasts, ASpawningMechKillsTheMechOnItsSpot) {
  game->AppState = kAppStatePractice;
  TestMech standing("standing", 1, 0, 90), aside("aside", 2, 0, 90);
  File(standing, 1000, 700);
  File(aside, 1000, 765);
  game->TelefragAt({1000, 700}, 420);
  EXPECT_EQ(test_mech::g_log, (std::vector<std::string>{"die standing 1"}));
  EXPECT_EQ(aside.active, 1);
}

}  // namespace
