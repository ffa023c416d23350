// A frame's bot thinking: fifteen bots of mixed skill in a practice match on a generated map,
// each perceiving, deciding, walking its path, aiming and firing through its own frame,
// beside the 6 ms frame interval of the windowed frame limit. The rest of the match frame
// (other objects, the collision pass) runs between the measured parts.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "base/frame_clock.h"
#include "game/bots/bot_mech.h"
#include "game/bots/bot_tables.h"
#include "game/game.h"
#include "game/maps/map_objects.h"
#include "platform/display.h"
#include "platform/window.h"

namespace fs = std::filesystem;

namespace {

constexpr uint8_t kBots = 15;
constexpr int kWindowWidth = 1024, kWindowHeight = 768;
constexpr double kFrameSeconds = 1.0 / 60;
constexpr double kWindowedFrameMs = 6;
constexpr double kWarmUpSeconds = 40;  // the last of fifteen bots enters 34 s after the start

class BotMatch {
public:
  BotMatch() {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    folder_ = fs::temp_directory_path() / ("bench_bots_" + std::to_string(::getpid()));
    fs::create_directories(folder_);
    setenv("HEXARM_CONFIG_DIR", folder_.c_str(), 1);
    for (const char* sub : {"maps", "textures"}) {
      std::error_code ignored;
      fs::create_directory_symlink(fs::path(HEXARM_CONTENT_DIR) / sub, folder_ / sub, ignored);
    }
    fs::current_path(folder_);
    plat::SetTestDesktopMode(kWindowWidth, kWindowHeight, 32);
    game_ = std::make_unique<Game>();
    game_->ScanMaps();
    plat::WindowDesc desc;
    desc.title = "bench";
    desc.width = kWindowWidth;
    desc.height = kWindowHeight;
    game_->window = plat::CreateWindow(desc);
    game_->ActivateDisplay();
    game_->spectatorRequest = 1;
    MatchSettings settings;
    settings.role = kAppStatePractice;
    settings.gameType = kGameDeathmatch;
    settings.bots = kBots;
    settings.botSkill = kRandomSkill;
    settings.SetMapFile(game_->mapList.front().path);
    ok_ = game_->StartMatch(settings, nullptr);
    for (GameObject* o = game_->objectList.Head(); ok_ && o != nullptr && o->kind == kKindMech; o = o->list.next)
      if (BotMech* bot = AsBot(static_cast<Mech*>(o))) bots_.push_back(bot);
    ok_ = ok_ && bots_.size() == kBots;
    for (BotMech* bot : bots_) bot->SetSkill(static_cast<uint8_t>(bot->playerId % kSkillLevels));
    for (const double end = GameTime + kWarmUpSeconds; ok_ && GameTime < end;) {
      ThinkAll();
      RestOfFrame();
    }
  }
  ~BotMatch() {
    if (game_) game_->EndMatch();
    if (game_ && game_->window) plat::DestroyWindow(game_->window);
    game_.reset();
    std::error_code ignored;
    fs::current_path(fs::temp_directory_path(), ignored);
    fs::remove_all(folder_, ignored);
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
  fs::path folder_;
  std::unique_ptr<Game> game_;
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
