// A worst-case match frame on a generated map: sixteen mechs walking and firing with every
// projectile pool in use, updated, collided, drawn and presented through Game, beside the
// 6 ms frame interval of the windowed frame limit.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <random>
#include <string>

#include "base/frame_clock.h"
#include "bench/common/bench_practice_match.h"
#include "game/game.h"
#include "game/input/command_bits.h"
#include "game/maps/map_objects.h"
#include "game/mechs/mech.h"
#include "game/projectiles/projectile.h"
#include "game/projectiles/projectiles.h"

namespace {

constexpr int kPlayers = 16;
constexpr double kFrameSeconds = 1.0 / 60;
constexpr double kWindowedFrameMs = 6;
constexpr uint8_t kLives = 99;

class Match {
public:
  Match() : practice_("bench_match_frame", kGameLastManStanding, kLives), game_(&practice_.game()) {
    ok_ = practice_.Ok();
    // As on a client, blasts push and hurt but never kill, so all sixteen keep firing.
    game_->AppState = kAppStateClient;
    for (uint32_t id = 1; ok_ && id <= kPlayers; ++id) {
      Mech* mech = game_->AddPlayer(id, "bench", 0, 0, 4);
      ok_ = mech != nullptr;
      if (!ok_) break;
      const WorldPoint at = game_->PickSpawnPoint(0);
      mech->x = at.x;
      mech->y = at.y;
      mech->SpawnIn();
      mechs_[id - 1] = mech;
    }
  }
  bool Ok() const { return ok_; }

  void Frame() {
    Steer();
    game_->Update();
    game_->Draw();
    Refill();
    GameTime += kFrameSeconds;
  }
  size_t Objects() const { return game_->objectList.Count(); }

private:
  // Every mech holds both triggers, walks a new way now and then and aims at the view's middle.
  void Steer() {
    const int32_t aim[2] = {static_cast<int32_t>(game_->viewCentre.x), static_cast<int32_t>(game_->viewCentre.y)};
    for (Mech* mech : mechs_) {
      uint32_t walk = mech->commands & 0xF;
      if (walk == 0 || std::uniform_int_distribution<int>(0, 40)(random_) == 0)
        walk = std::uniform_int_distribution<uint32_t>(1, 15)(random_);
      mech->commands = walk | CommandBits::kPrimaryFire | CommandBits::kSecondaryFire;
      mech->SetAimPoint(aim);
      if (mech->active == 0) mech->SpawnIn();
    }
  }
  // The shots back in their pools fly again at once, so every pool stays in use.
  void Refill() {
    std::uniform_real_distribution<float> angle(0, 6.2831853f);
    for (uint32_t kind = kBoltShot; kind <= kSpassBall; ++kind) {
      while (Projectile* shot = TakeProjectile(*game_, kind)) {
        const Mech* from = mechs_[static_cast<size_t>(++next_) % kPlayers];
        const float a = angle(random_);
        shot->Launch(from->playerId, 0, {from->x, from->y}, {std::cos(a), std::sin(a)}, 8, 1, 2, 5, nullptr);
      }
    }
  }

  BenchPracticeMatch practice_;
  Game* game_;
  bool ok_ = false;
  Mech* mechs_[kPlayers] = {};
  std::mt19937 random_{11};
  int next_ = 0;
};

void BM_MatchFrame(benchmark::State& state) {
  FrameRate = 60;
  GameSpeedPercent = 100;
  Match match;
  if (!match.Ok()) {
    state.SkipWithError("the match did not start");
    return;
  }
  for (int i = 0; i < 120; ++i) match.Frame();
  for (auto _ : state) match.Frame();
  state.counters["objects/frame"] = static_cast<double>(match.Objects());
  state.counters["frames/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["bound frames/s"] = 1000 / kWindowedFrameMs;
}
BENCHMARK(BM_MatchFrame)->Unit(benchmark::kMillisecond)->MinTime(2);

}  // namespace
BENCHMARK_MAIN();
