// The effects of a match with every pool in use: explosions, flashes, marks, debris and spray
// at random places in view and trails behind 320 moving shots, started again as fast as they
// end, so that no emitter is left in its pool and the particle pools are as full as their
// emitters keep them. EffectSystem::Update and EffectSystem::Draw per frame, beside a budget of 1 ms
// each: a sixth of the 6 ms windowed frame interval.
#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

#include "base/frame_clock.h"
#include "bench/common/bench_practice_match.h"
#include "game/effects/effect_groups.h"
#include "game/game.h"
#include "game/maps/map_objects.h"

namespace {

constexpr double kFrameSeconds = 1.0 / 60;
constexpr double kBudgetMs = 1;
constexpr int kShots = 320;
constexpr float kViewHalfWidth = 450, kViewHalfHeight = 330;
// One type per group that the pools run dry of, with the motion it is started with (debris
// takes its count of pieces from it).
struct Kind {
  int32_t type;
  WorldPoint velocity;
  bool follows;
};
constexpr Kind kKinds[] = {{2, {}, false},     {6, {}, false},       {18, {}, false},     {19, {}, false},
                           {24, {}, false},    {20, {10, 0}, false}, {22, {3, 1}, false}, {9, {1, 1}, false},
                           {13, {2, 0}, true}, {0, {}, true},        {1, {}, true}};

class EffectsMatch {
public:
  EffectsMatch() : practice_("bench_effects", kGameDeathmatch, 0), game_(&practice_.game()) {
    ok_ = practice_.Ok();
    for (int i = 0; i < kShots; ++i) {
      shots_.push_back(std::make_unique<GameObject>(kKindProjectile, 0, nullptr));
      shots_.back()->active = 1;
      Place(*shots_.back());
    }
    game_->Draw();  // the camera settles on the view centre
  }
  bool Ok() const { return ok_; }
  EffectSystem& Effects() { return game_->effects; }

  // Every emitter pool is emptied again; the shots fly on, and one in eight is handed out anew.
  void Refill() {
    for (auto& shot : shots_) {
      shot->x += 3;
      if (std::uniform_int_distribution<int>(0, 7)(random_) == 0) {
        ++shot->generation;
        Place(*shot);
      }
    }
    size_t next = 0;
    for (const Kind& k : kKinds) {
      for (;;) {
        GameObject& shot = *shots_[next++ % shots_.size()];
        const WorldPoint at = k.follows ? WorldPoint{shot.x, shot.y} : RandomPoint();
        if (!Effects().SpawnWithParam(at, k.velocity, {}, k.follows ? &shot : nullptr, k.type)) break;
      }
    }
  }
  size_t ParticlesInUse() const {
    const EffectPools& pools = game_->effects.Pools();
    size_t free = 0;
    for (size_t g = 0; g < kEffectGroups; ++g) free += pools.FreeParticles(static_cast<EffectGroup>(g));
    return kPoolParticles - free;
  }
  void Present() { game_->engine.Blt(0); }

  static constexpr size_t kPoolParticles = 80 + 160 + 800 + 80 + 480 + 320 + 320 + 320;

private:
  WorldPoint RandomPoint() {
    std::uniform_real_distribution<float> dx(-kViewHalfWidth, kViewHalfWidth), dy(-kViewHalfHeight, kViewHalfHeight);
    return {game_->viewCentre.x + dx(random_), game_->viewCentre.y + dy(random_)};
  }
  void Place(GameObject& shot) {
    const WorldPoint p = RandomPoint();
    shot.x = p.x;
    shot.y = p.y;
  }

  BenchPracticeMatch practice_;
  Game* game_;
  bool ok_ = false;
  std::vector<std::unique_ptr<GameObject>> shots_;
  std::mt19937 random_{7};
};

template <typename Step>
void RunFull(benchmark::State& state, Step step) {
  FrameRate = 60;
  GameSpeedPercent = 100;
  EffectsMatch match;
  if (!match.Ok()) {
    state.SkipWithError("the match did not start");
    return;
  }
  for (int i = 0; i < 60; ++i) {
    match.Refill();
    match.Effects().Update();
    GameTime += kFrameSeconds;
  }
  size_t particles = 0;
  for (auto _ : state) {
    state.PauseTiming();
    match.Refill();
    particles += match.ParticlesInUse();
    state.ResumeTiming();
    step(match);
    GameTime += kFrameSeconds;
  }
  const auto frames = static_cast<double>(state.iterations());
  state.counters["particles/frame"] = static_cast<double>(particles) / frames;
  state.counters["pool particles"] = static_cast<double>(EffectsMatch::kPoolParticles);
  state.counters["budget_ms"] = kBudgetMs;
}

void BM_EffectsUpdate(benchmark::State& state) {
  RunFull(state, [](EffectsMatch& m) { m.Effects().Update(); });
}
BENCHMARK(BM_EffectsUpdate)->Unit(benchmark::kMillisecond)->MinTime(1);

void BM_EffectsDraw(benchmark::State& state) {
  RunFull(state, [&state](EffectsMatch& m) {
    m.Effects().Draw();
    // The queued blits are drawn and cleared by the frame, which is not what is measured.
    state.PauseTiming();
    m.Effects().Update();
    m.Present();
    state.ResumeTiming();
  });
}
BENCHMARK(BM_EffectsDraw)->Unit(benchmark::kMillisecond)->MinTime(1);

}  // namespace
BENCHMARK_MAIN();
