// The menu object built over a game whose engine has no display, in a working folder of its
// own, with the sounds it plays recorded; everything it changes is put back when the test ends.
#pragma once
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "base/frame_clock.h"
#include "frontend/chat_console.h"
#include "frontend/menu_system.h"
#include "game/game.h"
#include "platform/time.h"
#include "tests/game_maps/working_folder.h"

namespace menu_test {

class MenuFixture : public testing::Test {
protected:
  void SetUp() override {
    FrameRate = 100;
    // The engine's logo splash holds on the platform clock; a virtual one lets it pass at once.
    plat::VirtualClockEnable(16);
    game = std::make_unique<Game>();
    game->AppState = kAppStateMenu;
    AttachMenu(game.get(), nullptr, [this](int32_t s) { sounds.push_back(s); });
    TheMenuSystem = MenuSystem{};
    TheMenuSystem.Init(nullptr);
  }
  void TearDown() override {
    TheMenuSystem.Shutdown();
    TheMenuSystem = MenuSystem{};
    AttachMenu(nullptr, nullptr);
    game.reset();
    const float kStarts[kMainMenuItems] = {768, -265, -832, 1257, -752, 993, -40};
    std::memcpy(MainMenuItemPos, kStarts, sizeof kStarts);
    std::memset(MainMenuHovered, 0, sizeof MainMenuHovered);
    std::memset(MainMenuHoverSoundPlayed, 0, sizeof MainMenuHoverSoundPlayed);
    CreditsScroll = 0;
    OrbCodeTyped = 0;
    TheChatConsole = ChatConsole{};
    FrameRate = savedRate_;
    plat::VirtualClockDisable();
  }

  WorkingFolder folder;
  std::unique_ptr<Game> game;
  std::vector<int32_t> sounds;

private:
  double savedRate_ = FrameRate;
};

}  // namespace menu_test
