// A spectated practice match on the first generated map for a benchmark: a folder of its own
// linking the content's maps and textures, a headless window of 1024 x 768 and the display.
#pragma once
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "game/game.h"
#include "platform/display.h"
#include "platform/window.h"

class BenchPracticeMatch {
public:
  static constexpr int kWindowWidth = 1024, kWindowHeight = 768;

  BenchPracticeMatch(const std::string& name, uint32_t gameType, uint8_t scoreLimit)
      : BenchPracticeMatch(name, Settings(gameType, scoreLimit)) {}
  // The settings' role and map are the bench's own; the rest (bots, skill, limits) is taken.
  BenchPracticeMatch(const std::string& name, MatchSettings settings) {
    namespace fs = std::filesystem;
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    folder_ = fs::temp_directory_path() / (name + "_" + std::to_string(::getpid()));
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
    if (game_->mapList.empty()) return;
    settings.role = kAppStatePractice;
    settings.SetMapFile(game_->mapList.front().path);
    ok_ = game_->StartMatch(settings, nullptr);
  }
  ~BenchPracticeMatch() {
    namespace fs = std::filesystem;
    if (game_) game_->EndMatch();
    if (game_ && game_->window) plat::DestroyWindow(game_->window);
    game_.reset();
    std::error_code ignored;
    fs::current_path(fs::temp_directory_path(), ignored);
    fs::remove_all(folder_, ignored);
  }
  BenchPracticeMatch(const BenchPracticeMatch&) = delete;
  BenchPracticeMatch& operator=(const BenchPracticeMatch&) = delete;

  bool Ok() const { return ok_; }
  Game& game() { return *game_; }

private:
  static MatchSettings Settings(uint32_t gameType, uint8_t scoreLimit) {
    MatchSettings settings;
    settings.gameType = gameType;
    settings.scoreLimit = scoreLimit;
    return settings;
  }
  std::filesystem::path folder_;
  std::unique_ptr<Game> game_;
  bool ok_ = false;
};
