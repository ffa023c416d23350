// A practice match without a map: a 2 x 2 sector world, the pool of sixteen players with sized
// sprite rows, a fixed frame rate, and the sounds the objects ask for. Game time and the pace
// globals are put back when the test ends.
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

#include "base/frame_clock.h"
#include "game/camera.h"
#include "game/game.h"
#include "game/mechs/mech.h"
#include "game/projectiles/projectiles.h"
#include "game/sound_cues.h"
#include "game/world/block.h"
#include "tests/game_sprites/sprite_folder.h"

namespace mech_test {

inline constexpr double kFrameSeconds = 1.0 / 60;

class SoundLog : public SoundCueListener {
public:
  void Played(int32_t slot, bool positional) override { played.emplace_back(slot, positional); }
  bool Heard(int32_t slot) const {
    for (const auto& p : played)
      if (p.first == slot) return true;
    return false;
  }
  std::vector<std::pair<int32_t, bool>> played;
};

class MechMatch : public testing::Test {
protected:
  void SetUp() override {
    GameTime = 100;
    FrameRate = 60;
    GameSpeedPercent = 100;
    game = std::make_unique<Game>();
    ASSERT_TRUE(game->CreateSectors(2, 2));
    game->AppState = kAppStatePractice;
    game->soundCues = &sounds;
    // Rows as the sprite builders size them: mechs 22.5, projectiles 5 to 10, the drone 20.
    mechRows.assign(1, SpriteRecord{0, 0, 22.5f, 22.5f, nullptr});
    projectileRows = {{0, 0, 5, 5, nullptr}, {0, 0, 5, 5, nullptr}, {0, 0, 5, 5, nullptr},
                      {0, 0, 7, 7, nullptr}, {0, 0, 7, 7, nullptr}, {0, 0, 10, 4, nullptr},
                      {0, 0, 7, 7, nullptr}, {0, 0, 7, 7, nullptr}, {0, 0, 20, 20, nullptr}};
    ASSERT_TRUE(game->objectPool.Preallocate(16, 1, 0, mechRows, projectileRows, nullptr));
  }
  void TearDown() override {
    game.reset();
    GameTime = saved_.time;
    FrameRate = saved_.rate;
    GameSpeedPercent = saved_.speed;
    CameraSkipArrival = saved_.skip;
  }

  // A remote player's mech, in play at (x, y) with full health, facing +x.
  Mech* AddMech(uint32_t id, float x, float y) {
    Mech* mech = game->AddPlayer(id, "mech", 0, 0, 4);
    if (mech == nullptr) return nullptr;
    Place(*mech, x, y);
    Aim(*mech, x + 500, y);
    return mech;
  }
  void Place(Mech& mech, float x, float y) {
    mech.x = x;
    mech.y = y;
    mech.top = y + mech.halfHeight, mech.bottom = y - mech.halfHeight;
    mech.left = x - mech.halfWidth, mech.right = x + mech.halfWidth;
    game->UpdateSectors(&mech);
  }
  static void Aim(Mech& mech, float x, float y) {
    const int32_t point[2] = {static_cast<int32_t>(x), static_cast<int32_t>(y)};
    mech.SetAimPoint(point);
  }
  // A wall block of the map type (34-42) with its centre and half sizes, filed in its sector.
  Block* AddBlock(uint32_t mapType, float x, float y, float halfWidth, float halfHeight) {
    MapBlockRecord r;
    r.type = mapType;
    r.centreX = x, r.centreY = y, r.halfWidth = halfWidth, r.halfHeight = halfHeight;
    r.left = x - halfWidth, r.right = x + halfWidth, r.bottom = y - halfHeight, r.top = y + halfHeight;
    Block* block = CreateBlock(r).release();
    game->objectList.Insert(block, kMainChain);
    const int sector = game->sectors.Grid().SectorOf({x, y});
    game->sectors.ListOf(sector)->Insert(block, static_cast<uint8_t>(sector));
    game->InitSectors();
    return block;
  }
  // One match frame of the objects, then the clock moves on.
  void Frame() {
    game->UpdateObjects();
    game->CollideCells();
    GameTime += kFrameSeconds;
  }
  void RunFor(double seconds) {
    for (double end = GameTime + seconds; GameTime < end;) Frame();
  }
  // The live projectiles of the kind in the object list.
  std::vector<Projectile*> Shots(uint32_t kind) const {
    std::vector<Projectile*> shots;
    for (GameObject* o = game->objectList.Head(); o != nullptr; o = o->list.next)
      if (o->kind == kKindProjectile && o->subtype == kind && o->active != 0 && o->remove == 0)
        shots.push_back(static_cast<Projectile*>(o));
    return shots;
  }

  sprite_test::SpriteFolder folder;  // the maps the game lists
  std::unique_ptr<Game> game;
  SoundLog sounds;
  std::vector<SpriteRecord> mechRows, projectileRows;

private:
  struct Saved {
    double time = GameTime, rate = FrameRate;
    uint32_t speed = GameSpeedPercent, skip = CameraSkipArrival;
  } saved_;
};

}  // namespace mech_test
