/*
 * Sends messages straight to the game's window procedure and checks what they leave behind: the
 * app state, the quit flag, the queue and the fields of menu and console. The tests run on the
 * shared fixture, whose Send returns the procedure's answer and whose DrainQueue tells whether a
 * quit message was posted. Since flags and queue are shared, a loop over several cases puts back
 * what the case before it changed. One test swaps the window's procedure for an inert one and puts
 * the game's back before the window is torn down.
 */
#include "app/game_window.h"
#include "app/orb_code.h"
#include "frontend/splash.h"
#include "shell_fixture.h"

namespace {

using GameWindow = ShellTest;

TEST_F(GameWindow, SystemKeysAreSwallowed) {
  // Left to the system's default handling, Alt+F4 would close the window and Alt+Space would open
  // its menu.
  const WPARAM kKeys[] = {VK_F4, VK_F10, VK_SPACE, 'X'};
  for (WPARAM key : kKeys) {
    EXPECT_EQ(Send(WM_SYSKEYDOWN, key, KF_ALTDOWN_BIT), 0) << key;
    EXPECT_TRUE(plat::IsWindow(window)) << key;
    EXPECT_FALSE(QuitRequested.load()) << key;
  }
  EXPECT_FALSE(DrainQueue());
}

TEST_F(GameWindow, CloseIsIgnoredWhileLoading) {
  // The same WM_CLOSE is tried under both values of this flag: with 1 the window stays and nothing
  // is posted, with 0 it is destroyed and a quit message waits.
  LoadingPumpActive = 1;
  EXPECT_EQ(Send(WM_CLOSE), 0);
  EXPECT_EQ(Send(WM_DESTROY), 0);
  EXPECT_TRUE(plat::IsWindow(window));
  EXPECT_FALSE(QuitRequested.load());
  EXPECT_FALSE(DrainQueue());
  LoadingPumpActive = 0;
  Send(WM_CLOSE);
  EXPECT_FALSE(plat::IsWindow(window));
  EXPECT_TRUE(QuitRequested.load());
  EXPECT_TRUE(DrainQueue());
}

TEST_F(GameWindow, F12QuitsFromEveryState) {
  const uint32_t kStates[] = {kAppStatePregame, kAppStateSplash, kAppStateMenu,
                              kAppStateHost,    kAppStateClient, kAppStatePractice};
  for (uint32_t state : kStates) {
    // Without this reset the quit of the state before would satisfy the check; DrainQueue below
    // likewise takes each state's quit message out before the next.
    QuitRequested = false;
    FatalErrorShown = false;
    game->AppState = state;
    EXPECT_EQ(Send(WM_KEYDOWN, VK_F12), 0);
    EXPECT_TRUE(QuitRequested.load()) << state;
    EXPECT_TRUE(DrainQueue()) << state;
  }
}

TEST_F(GameWindow, OnlyEscTypedInTheSplashGoesToTheMenu) {
  struct Case {
    uint32_t state;
    char c;
    uint32_t stateAfter;
    uint32_t menuNeedsInit;
  };
  const Case kCases[] = {{kAppStateSplash, 27, kAppStateMenu, 1},
                         {kAppStateSplash, 'a', kAppStateSplash, 0},
                         {kAppStateSplash, 13, kAppStateSplash, 0},
                         {kAppStateMenu, 27, kAppStateMenu, 0},
                         {kAppStatePractice, 27, kAppStatePractice, 0}};
  for (const Case& c : kCases) {
    // The first row leaves this at 1, which would fail the rows that expect 0.
    MenuNeedsInit = 0;
    game->AppState = c.state;
    Send(WM_CHAR, static_cast<WPARAM>(c.c));
    EXPECT_EQ(game->AppState, c.stateAfter) << int(c.c) << " in " << c.state;
    EXPECT_EQ(MenuNeedsInit, c.menuNeedsInit) << int(c.c) << " in " << c.state;
    // The character reaches the menu system in all rows, whether or not the state changes, and the
    // newest one is found in slot 0.
    EXPECT_EQ(TheMenuSystem.typedChars[0], static_cast<uint8_t>(c.c));
  }
}

TEST_F(GameWindow, EscInTheSplashTakesItsLogosAway) {
  // The splash object is still in scope at the checks, so the sprites, layers and groups must be
  // gone through the handling of Esc, not through its destructor.
  Splash splash(game->engine);
  ASSERT_EQ(___VKSPRITE___::GetNumValidSprites(), 2);
  game->AppState = kAppStateSplash;
  Send(WM_CHAR, 27);
  EXPECT_EQ(game->AppState, kAppStateMenu);
  EXPECT_EQ(___VKSPRITE___::GetNumValidSprites(), 0);
  EXPECT_EQ(game->engine.GetNumLayers(), 0);
  EXPECT_EQ(game->engine.GetNumGroups(), 0);
}

TEST_F(GameWindow, OrbCodeThroughKeyDownOnlyOutsideSplash) {
  for (uint32_t state : {kAppStateSplash, kAppStateMenu}) {
    OrbCodeTyped = 0;
    game->AppState = state;
    // Sends the code's characters one by one up to the terminating zero; the same keys must count
    // in the menu and not in the splash.
    for (const char* k = kOrbCode; *k; ++k) Send(WM_KEYDOWN, static_cast<WPARAM>(*k));
    EXPECT_EQ(OrbCodeTyped, state == kAppStateMenu ? 1u : 0u);
  }
}

TEST_F(GameWindow, KeyTableSetsTheFieldsOfMenuAndConsole) {
  // The steps build on each other: the scoreboard opened by Tab decides what the first Esc does,
  // and the dialog asked for by the second Esc blocks the last Tab.
  game->AppState = kAppStateMenu;
  Send(WM_KEYDOWN, VK_DELETE);
  for (uint32_t f : TheMenuSystem.eraseFlags) EXPECT_EQ(f, 1u);
  Send(WM_KEYDOWN, VK_RETURN);
  EXPECT_EQ(TheChatConsole.enterFlag, 1u);
  Send(WM_KEYDOWN, VK_TAB);
  EXPECT_TRUE(TheChatConsole.IsScoreboardShown());
  Send(WM_KEYDOWN, VK_ESCAPE);  // the scoreboard is closed first
  EXPECT_FALSE(TheChatConsole.IsScoreboardShown());
  EXPECT_EQ(TheChatConsole.returnToMenuDialog, 0u);
  Send(WM_KEYDOWN, VK_ESCAPE);
  EXPECT_EQ(TheChatConsole.returnToMenuDialog, 1u);
  Send(WM_KEYDOWN, VK_TAB);  // no scoreboard under the return-to-menu dialog
  EXPECT_FALSE(TheChatConsole.IsScoreboardShown());
  Send(WM_LBUTTONUP);
  EXPECT_EQ(TheMenuSystem.click, 1u);
  EXPECT_FALSE(game->input.IsCaptured());  // Esc in the menu never takes the mouse
}

}  // namespace

namespace {

// In a window, Esc frees and recaptures the mouse during a match, never in the menus.
TEST_F(GameWindow, EscTogglesTheCaptureOnlyInAMatch) {
  // The expectations below hold for windowed mode, so the test stops here in any other.
  ASSERT_TRUE(game->engine.IsWindowedMode());
  struct Case {
    uint32_t state;
    bool capturedAfterOne;
  };
  const Case kCases[] = {
      {kAppStatePractice, true}, {kAppStateHost, true}, {kAppStateMenu, false}, {kAppStateSplash, false}};
  for (const Case& c : kCases) {
    // Each row starts with the mouse free. In practice the first Esc captures it and the second
    // frees it; in the menu it stays free after both.
    game->input.SetCapture(false);
    game->AppState = c.state;
    Send(WM_KEYDOWN, VK_ESCAPE);
    EXPECT_EQ(game->input.IsCaptured(), c.capturedAfterOne) << c.state;
    Send(WM_KEYDOWN, VK_ESCAPE);
    EXPECT_FALSE(game->input.IsCaptured()) << c.state;
  }
}

}  // namespace

namespace {

// While the settings dialog runs again, the game window ignores closing and activation.
TEST_F(GameWindow, InertProcedureKeepsTheWindow) {
  // WM_DESTROY is only sent as a message here, so the window itself lives on and can be given its
  // procedure back.
  plat::SetWindowProc(window, InertWindowProc);
  const UINT kMessages[] = {WM_CLOSE, WM_DESTROY, WM_ACTIVATE, WM_SETFOCUS, WM_ACTIVATEAPP};
  for (UINT m : kMessages) EXPECT_EQ(Send(m), 0) << m;
  EXPECT_TRUE(plat::IsWindow(window));
  EXPECT_FALSE(QuitRequested.load());
  Send(WM_KEYDOWN, VK_F12);  // not the game's procedure: no quit
  EXPECT_FALSE(QuitRequested.load());
  // Put back before TearDown, so that the real destruction runs through the game's procedure.
  plat::SetWindowProc(window, GameWindowProc);
  EXPECT_FALSE(DrainQueue());
}

}  // namespace
