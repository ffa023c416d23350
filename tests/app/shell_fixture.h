// A game object and its window for the shell's tests, with the shell's flags reset.
#pragma once
#include <gtest/gtest.h>

#include <memory>

#include "app/game_window.h"
#include "app/screen_links.h"
#include "app/shell_state.h"
#include "base/quit_request.h"
#include "frontend/chat_console.h"
#include "frontend/menu_system.h"
#include "game/game.h"
#include "platform/window.h"

// The window procedure gets the game through the window's create parameter, so the game is made
// first and outlives the window.
class ShellTest : public testing::Test {
protected:
  void SetUp() override {
    // These flags are globals that outlast a test, so they are reset on both sides of it.
    ResetShellFlags();
    game = std::make_unique<Game>();
    LinkScreens(*game);
    ASSERT_TRUE(game->InitClock());
    plat::WindowDesc desc;
    desc.title = "Hexarm";
    desc.proc = GameWindowProc;
    desc.createParam = game.get();
    window = plat::CreateWindow(desc);
    ASSERT_NE(window, nullptr);
    game->window = window;
  }
  void TearDown() override {
    // A window procedure that believes loading is under way ignores WM_DESTROY, so the flag is
    // cleared before the window goes.
    LoadingPumpActive = 0;
    if (plat::IsWindow(window)) plat::DestroyWindow(window);
    // Destroying the window can post a quit message, which would otherwise wait for the next
    // test's DrainQueue.
    DrainQueue();
    game.reset();
    ResetShellFlags();
  }

  static void ResetShellFlags() {
    QuitRequested = false;
    FatalErrorShown = false;
    LoadingPumpActive = 0;
    MenuNeedsInit = 0;
    OrbCodeTyped = 0;
    OrbCodePosition = 0;
    TheMenuSystem = MenuSystem{};
    TheChatConsole = ChatConsole{};
  }
  // Takes every waiting message without dispatching it; true when one was the quit message.
  static bool DrainQueue() {
    bool quit = false;
    MSG msg;
    while (plat::PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE))
      if (msg.message == WM_QUIT) quit = true;
    return quit;
  }
  // The procedure runs inside this call, so its effects can be checked right after it.
  LRESULT Send(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) {
    return plat::SendMessage(window, message, wParam, lParam);
  }

  std::unique_ptr<Game> game;
  HWND window = nullptr;
};
