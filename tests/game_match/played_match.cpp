/*
 * Drives a running game from a test and reads back what it does. Controls turns wishes such as a
 * held key or a cursor target into text lines for the platform's input, and remembers what is down
 * so that only changes are sent. PlayedMatch hooks the window, input, clock and log in OpenGame,
 * which must come before Pass, and unhooks them in TearDown. Whether something is visible is
 * judged by drawing two frames, one without it, and counting the pixels that differ.
 */
#include "tests/game_match/played_match.h"

#include <algorithm>
#include <cmath>

#include "app/game_window.h"
#include "app/main_loop.h"
#include "app/shell_state.h"
#include "engine/veldrakon.h"
#include "platform/capture.h"
#include "platform/input_script.h"

namespace {

// The text is copied into a string while the message is being handled, so an entry does not depend
// on the sender's buffer afterwards.
LRESULT RecordLog(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message != kVkLogMessage) return plat::DefWindowProc(window, message, wParam, lParam);
  PlayedMatchLog().emplace_back(wParam, reinterpret_cast<const char*>(lParam));
  return 0;
}

}  // namespace

// One list serves the whole process, so entries outlive a test until OpenGame clears them.
std::vector<std::pair<WPARAM, std::string>>& PlayedMatchLog() {
  static std::vector<std::pair<WPARAM, std::string>> entries;
  return entries;
}

void Controls::PointAt(int x, int y) {
  if (!game_.input.IsCaptured()) {
    Send("mouse " + std::to_string(x) + " " + std::to_string(y) + " ideal");
    return;
  }
  // While captured, the move is measured from the last system cursor position, so the wanted
  // difference is added to that. It is clamped per call: from x 500 to 800 a call asks for 100, so
  // a far point takes several calls with passes between.
  POINT centre = game_.input.lastSystemCursor;
  plat::ScreenToClient(game_.window, &centre);
  const int dx = std::clamp(x - game_.input.CursorX(), -100, 100);
  const int dy = std::clamp(y - game_.input.CursorY(), -80, 80);
  Send("mouse " + std::to_string(centre.x + dx) + " " + std::to_string(centre.y + dy) + " window");
}

// An axis within the dead zone holds neither key, which stops flicker between opposites. Keep
// reach above about 11.4: at dx 8, dy 8 the distance is 11.3 and no key is held.
bool Controls::WalkToward(const Mech& mech, WorldPoint to, float reach) {
  constexpr float kDeadZone = 8;
  const float dx = to.x - mech.x, dy = to.y - mech.y;
  const bool there = std::hypot(dx, dy) < reach;
  Key("D", !there && dx > kDeadZone);
  Key("A", !there && dx < -kDeadZone);
  Key("W", !there && dy > kDeadZone);
  Key("S", !there && dy < -kDeadZone);
  return there;
}

void Controls::ReleaseAll() {
  // Loops over a copy, because Set erases from the held set itself.
  for (const std::string& k : std::set<std::string>(keys_)) Set(k, false, keys_);
  for (const std::string& b : std::set<std::string>(buttons_)) Set(b, false, buttons_);
}

void Controls::Set(const std::string& what, bool down, std::set<std::string>& held) {
  if (down == (held.count(what) != 0)) return;
  const size_t space = what.find(' ');
  // The state goes in at the first space: "key D" becomes "key down D". The name must therefore
  // contain a space.
  Send(what.substr(0, space) + (down ? " down" : " up") + what.substr(space));
  if (down)
    held.insert(what);
  else
    held.erase(what);
}

void Controls::Send(const std::string& line) {
  std::string error;
  EXPECT_TRUE(plat::InjectInputLine(line, &error)) << line << ": " << error;
}

ScreenPoint OnScreen(Game& game, WorldPoint p) {
  float cameraX = 0, cameraY = 0;
  game.engine.GetCameraPos(game.mainLayer, &cameraX, &cameraY);
  // World y grows upward and screen y downward: a point at cameraY lands on row 767, one at
  // cameraY + 767 on row 0.
  return {static_cast<int>(p.x - cameraX), static_cast<int>(cameraY + 767 - p.y)};
}

void PlayedMatch::OpenGame() {
  MakeGame();
  PlayedMatchLog().clear();
  plat::WindowDesc logDesc;
  logDesc.title = "Log";
  logDesc.proc = RecordLog;
  logWindow = plat::CreateWindow(logDesc);
  ASSERT_NE(logWindow, nullptr);
  ASSERT_EQ(game->engine.SetDbgWnd(logWindow), 1);
  plat::SetActiveWindow(window);  // the keys and the mouse go to the game's window
  plat::SetWindowProc(window, GameWindowProc);
  plat::SetWindowUserData(window, game.get());
  ASSERT_TRUE(game->input.Init(window, nullptr));
  game->input.SetMouseSpeed(2);  // one count one pixel
  ASSERT_TRUE(game->InitClock());
  splash = std::make_unique<Splash>(game->engine);
  // Esc ends the splash, as it would in the program, so its layer is gone before the match.
  game->AppState = kAppStateSplash;
  plat::SendMessage(window, WM_CHAR, 27, 0);
}

void PlayedMatch::TearDown() {
  if (game) game->engine.SetDbgWnd(nullptr);
  if (logWindow != nullptr) plat::DestroyWindow(logWindow);
  // The window outlives the game in the fixture; it goes back to a plain window first.
  if (window != nullptr && plat::IsWindow(window)) {
    plat::SetWindowUserData(window, nullptr);
    plat::SetWindowProc(window, plat::DefWindowProc);
  }
  splash.reset();
  MatchTest::TearDown();
}

bool PlayedMatch::Pass() { return RunMainLoopPass(*game, *splash, nullptr); }

std::pair<size_t, size_t> PlayedMatch::DrawnNear(WorldPoint where, const std::function<void(bool)>& show) {
  const std::string dir = captureDir + "-pair";
  setenv("HEXARM_CAPTURE", (dir + ":1,2").c_str(), 1);
  plat::ResetCapture();
  // Both draws start from these saved layers, so scrolling done by the first does not count as a
  // difference.
  const auto layers = game->camera.layers;
  show(false);
  game->Draw();
  game->camera.layers = layers;
  show(true);
  game->Draw();
  unsetenv("HEXARM_CAPTURE");
  plat::ResetCapture();
  std::vector<uint8_t> without, with;
  int width = 0, height = 0;
  std::string error;
  EXPECT_TRUE(plat::ReadPng(dir + "/frame-000001.png", &without, &width, &height, &error)) << error;
  EXPECT_TRUE(plat::ReadPng(dir + "/frame-000002.png", &with, &width, &height, &error)) << error;
  if (without.size() != with.size() || width == 0) return {0, 0};
  const ScreenPoint s = OnScreen(*game, where);
  // Screen points assume a width of 1024; in a 2048 wide frame x 300 is looked for at 600, within
  // 80 pixels.
  const float scale = static_cast<float>(width) / 1024;
  const float reach = 40 * scale;
  size_t near = 0, far = 0;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const size_t i = (static_cast<size_t>(y) * width + x) * 3;
      if (std::equal(&with[i], &with[i] + 3, &without[i])) continue;
      const bool close = std::abs(x - s.x * scale) <= reach && std::abs(y - s.y * scale) <= reach;
      ++(close ? near : far);
    }
  return {near, far};
}

// The sprite record is null for the first frame only; the closing show(true) puts it back.
std::pair<size_t, size_t> PlayedMatch::DrawnAt(GameObject& object) {
  const SpriteRecord* record = object.spriteRecord;
  return DrawnNear({object.x, object.y}, [&](bool shown) { object.spriteRecord = shown ? record : nullptr; });
}
