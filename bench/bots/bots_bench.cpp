// A frame's bot thinking: fifteen bots of mixed skill in a practice match on a generated map,
// each perceiving, deciding, walking its path, aiming and firing through its own frame,
// beside the 6 ms frame interval of the windowed frame limit. The rest of the match frame
// (other objects, the collision pass) runs between the measured parts.
#include <benchmark/benchmark.h>

#include <vector>

#include "base/frame_clock.h"
#include "bench/common/bench_practice_match.h"
#include "game/bots/bot_mech.h"
#include "game/bots/bot_tables.h"
#include "game/game.h"
#include "game/maps/map_objects.h"

namespace {

constexpr uint8_t kBots = 15;
constexpr double kFrameSeconds = 1.0 / 60;
constexpr double kWindowedFrameMs = 6;
constexpr double kWarmUpSeconds = 40;  // the last of fifteen bots enters 34 s after the start

MatchSettings BotSettings() {
  MatchSettings settings;
  settings.gameType = kGameDeathmatch;
  settings.bots = kBots;
  settings.botSkill = kRandomSkill;
  return settings;
}

class BotMatch {
public:
  BotMatch() : match_("bench_bots", BotSettings()), game_(&match_.game()) {
    ok_ = match_.Ok();
    for (GameObject* o = game_->objectList.Head(); ok_ && o != nullptr && o->kind == kKindMech; o = o->list.next)
      if (BotMech* bot = AsBot(static_cast<Mech*>(o))) bots_.push_back(bot);
    ok_ = ok_ && bots_.size() == kBots;
    for (BotMech* bot : bots_) bot->SetSkill(static_cast<uint8_t>(bot->playerId % kSkillLevels));
    for (const double end = GameTime + kWarmUpSeconds; ok_ && GameTime < end;) {
      ThinkAll();
      RestOfFrame();
    }
  }
  bool Ok() const { return ok_; }

  void ThinkAll() {
    for (BotMech* bot : bots_) bot->Update();
  }
  // What the match frame does besides the bots: the other objects, the removed ones back to
  // the pool and the collision pass; then the clock moves on.
  void RestOfFrame() {
    for (GameObject* o = game_->objectList.Head(); o != nullptr; o = o->list.next)
      if (o->kind != kKindMech) o->Update();
    game_->CollideCells();
    GameTime += kFrameSeconds;
  }
  int InPlay() const {
    int n = 0;
    for (const BotMech* bot : bots_) n += bot->active != 0 ? 1 : 0;
    return n;
  }

private:
  BenchPracticeMatch match_;
  Game* game_;
  std::vector<BotMech*> bots_;
  bool ok_ = false;
};

void BM_BotThinking(benchmark::State& state) {
  FrameRate = 60;
  GameSpeedPercent = 100;
  BotMatch match;
  if (!match.Ok()) {
    state.SkipWithError("the match did not start");
    return;
  }
  int inPlay = 0;
  for (auto _ : state) {
    match.ThinkAll();
    state.PauseTiming();
    inPlay += match.InPlay();
    match.RestOfFrame();
    state.ResumeTiming();
  }
  state.counters["bots in play"] = static_cast<double>(inPlay) / static_cast<double>(state.iterations());
  state.counters["bound_ms"] = kWindowedFrameMs;
}
BENCHMARK(BM_BotThinking)->Unit(benchmark::kMicrosecond)->MinTime(2);

}  // namespace
BENCHMARK_MAIN();
