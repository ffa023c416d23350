// A practice match played through the real shell loop under the virtual clock, with keys and
// the mouse fed through the platform's input translation: the player enters, walks to a wall,
// turns to it, fires its missiles at it until its own blasts kill it, and comes back.
#include <algorithm>
#include <cmath>
#include <set>
#include <string>

#include "app/game_window.h"
#include "app/main_loop.h"
#include "app/shell_state.h"
#include "base/frame_clock.h"
#include "engine/veldrakon.h"
#include "frontend/splash.h"
#include "game/maps/map_objects.h"
#include "game/mechs/mech.h"
#include "game/world/block.h"
#include "platform/capture.h"
#include "platform/input_script.h"
#include "tests/game_match/match_fixture.h"

namespace {

constexpr uint8_t kLives = 3;
constexpr int kMaxPasses = 6000;
constexpr float kTouchDistance = 30;  // from the mech's centre to the wall: its half size and a little
constexpr int kHornetLauncher = 4;
constexpr uint32_t kRivalAddress = 0x0A000002;

constexpr WPARAM kLogError = 2;

// The engine's log entries as its debug window receives them: kind and text.
std::vector<std::pair<WPARAM, std::string>> g_logEntries;

LRESULT RecordLog(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message != kVkLogMessage) return plat::DefWindowProc(window, message, wParam, lParam);
  g_logEntries.emplace_back(wParam, reinterpret_cast<const char*>(lParam));
  return 0;
}

// The controls the test holds, sent through the platform only when they change.
class Controls {
public:
  explicit Controls(Game& game) : game_(game) {}
  ~Controls() { ReleaseAll(); }
  void Key(const char* name, bool down) { Set(std::string("key ") + name, down, keys_); }
  void Fire(bool down) { Set("button left", down, buttons_); }
  void Wheel() { Send("wheel -1"); }
  // Moves the game cursor toward an ideal-screen point: relative motion while captured, the
  // system cursor itself when not.
  void PointAt(int x, int y) {
    if (!game_.input.IsCaptured()) {
      Send("mouse " + std::to_string(x) + " " + std::to_string(y) + " ideal");
      return;
    }
    POINT centre = game_.input.lastSystemCursor;
    plat::ScreenToClient(game_.window, &centre);
    const int dx = std::clamp(x - game_.input.CursorX(), -100, 100);
    const int dy = std::clamp(y - game_.input.CursorY(), -80, 80);
    Send("mouse " + std::to_string(centre.x + dx) + " " + std::to_string(centre.y + dy) + " window");
  }
  void ReleaseAll() {
    for (const std::string& k : std::set<std::string>(keys_)) Set(k, false, keys_);
    for (const std::string& b : std::set<std::string>(buttons_)) Set(b, false, buttons_);
  }

private:
  void Set(const std::string& what, bool down, std::set<std::string>& held) {
    if (down == (held.count(what) != 0)) return;
    const size_t space = what.find(' ');
    Send(what.substr(0, space) + (down ? " down" : " up") + what.substr(space));
    if (down)
      held.insert(what);
    else
      held.erase(what);
  }
  void Send(const std::string& line) {
    std::string error;
    EXPECT_TRUE(plat::InjectInputLine(line, &error)) << line << ": " << error;
  }
  Game& game_;
  std::set<std::string> keys_, buttons_;
};

WorldPoint NearestWallPoint(const Game& game, WorldPoint from) {
  WorldPoint best{};
  float bestDistance = 1e9f;
  for (const GameObject* o = game.objectList.Head(); o != nullptr; o = o->list.next) {
    if (o->kind != kKindBlock || o->subtype > 2) continue;  // one-way blocks let a mech through
    const WorldPoint p{std::clamp(from.x, o->left, o->right), std::clamp(from.y, o->bottom, o->top)};
    const float d = std::hypot(p.x - from.x, p.y - from.y);
    if (d < bestDistance) bestDistance = d, best = p;
  }
  return best;
}

struct ScreenPoint {
  int x, y;
};

ScreenPoint OnScreen(Game& game, WorldPoint p) {
  float cameraX = 0, cameraY = 0;
  game.engine.GetCameraPos(game.mainLayer, &cameraX, &cameraY);
  return {static_cast<int>(p.x - cameraX), static_cast<int>(cameraY + 767 - p.y)};
}

class PracticeMatch : public MatchTest {
protected:
  bool Pass() { return RunMainLoopPass(*game, *splash, nullptr); }
  Mech& Player() { return *game->localMech; }
  WorldPoint At() { return {Player().x, Player().y}; }

  // Draws the frame twice, without and with the object's picture, from the same camera, and
  // counts the pixels that differ near the object's place on screen and elsewhere (animated
  // tiles may move on between the two).
  std::pair<size_t, size_t> DrawnAt(GameObject& object) {
    const std::string dir = captureDir + "-pair";
    setenv("HEXARM_CAPTURE", (dir + ":1,2").c_str(), 1);
    plat::ResetCapture();
    const auto layers = game->camera.layers;
    const SpriteRecord* record = object.spriteRecord;
    object.spriteRecord = nullptr;
    game->Draw();
    game->camera.layers = layers;
    object.spriteRecord = record;
    game->Draw();
    unsetenv("HEXARM_CAPTURE");
    plat::ResetCapture();
    std::vector<uint8_t> without, with;
    int width = 0, height = 0;
    std::string error;
    EXPECT_TRUE(plat::ReadPng(dir + "/frame-000001.png", &without, &width, &height, &error)) << error;
    EXPECT_TRUE(plat::ReadPng(dir + "/frame-000002.png", &with, &width, &height, &error)) << error;
    if (without.size() != with.size() || width == 0) return {0, 0};
    const ScreenPoint s = OnScreen(*game, {object.x, object.y});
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

  // Holds the movement keys toward the nearest wall; true (keys up) once the player is at it.
  bool WalkTowardWall(Controls& controls) {
    const WorldPoint wall = NearestWallPoint(*game, At());
    const float dx = wall.x - At().x, dy = wall.y - At().y;
    const bool there = std::hypot(dx, dy) < kTouchDistance;
    controls.Key("D", !there && dx > 8);
    controls.Key("A", !there && dx < -8);
    controls.Key("W", !there && dy > 8);
    controls.Key("S", !there && dy < -8);
    return there;
  }
  // A point inside the wall, as far beyond its face as the player stands before it.
  WorldPoint Beyond(WorldPoint wall) { return {wall.x + (wall.x - At().x), wall.y + (wall.y - At().y)}; }
  bool MissileDrawn() {
    for (GameObject* o = game->objectList.Head(); o != nullptr; o = o->list.next) {
      if (o->kind != kKindProjectile || o->active == 0 || o->remove != 0) continue;
      const auto drawn = DrawnAt(*o);
      EXPECT_GT(drawn.first, 0u) << "the missile is not drawn";
      return true;
    }
    return false;
  }

  std::unique_ptr<Splash> splash;
};

TEST_F(PracticeMatch, ThePlayerWalksFiresDiesByItsOwnMissilesAndComesBack) {
  LinkContentMaps();
  MakeGame();
  g_logEntries.clear();
  plat::WindowDesc logDesc;
  logDesc.title = "Log";
  logDesc.proc = RecordLog;
  HWND logWindow = plat::CreateWindow(logDesc);
  ASSERT_NE(logWindow, nullptr);
  ASSERT_EQ(game->engine.SetDbgWnd(logWindow), 1);
  plat::SetActiveWindow(window);  // the keys and the mouse go to the game's window
  struct LogWindowGone {
    std::unique_ptr<Game>& game;
    HWND window;
    ~LogWindowGone() {
      if (game) game->engine.SetDbgWnd(nullptr);
      plat::DestroyWindow(window);
    }
  } logGone{game, logWindow};
  plat::SetWindowProc(window, GameWindowProc);
  plat::SetWindowUserData(window, game.get());
  // The window outlives the game in the fixture; it goes back to a plain window first.
  struct PlainWindowAgain {
    HWND window;
    ~PlainWindowAgain() {
      plat::SetWindowUserData(window, nullptr);
      plat::SetWindowProc(window, plat::DefWindowProc);
    }
  } plainAgain{window};
  ASSERT_TRUE(game->input.Init(window, nullptr));
  game->input.SetMouseSpeed(2);  // one count one pixel
  ASSERT_TRUE(game->InitClock());
  splash = std::make_unique<Splash>(game->engine);
  // Esc ends the splash, as it would in the program, so its layer is gone before the match.
  game->AppState = kAppStateSplash;
  plat::SendMessage(window, WM_CHAR, 27, 0);
  MatchSettings settings = Practice(game->mapList.front().path, kGameLastManStanding);
  settings.scoreLimit = kLives;
  ASSERT_TRUE(game->StartMatch(settings, nullptr));
  MenuNeedsInit = 0;
  ASSERT_NE(game->localMech, nullptr);
  EXPECT_EQ(Player().playerId, kLocalPlayerId);
  // A second player keeps the last man standing from winning at the first death; it stands
  // in the map's middle as a joined player the network does not move.
  ASSERT_NE(game->AddPlayer(kRivalAddress, "Rival", 0, 0, 4), nullptr);
  Controls controls(*game);

  // The overlays' eight layers lie over the map's (they were made under the loading screen's
  // own top layer, which has gone), and the HUD and radar layers slide in from the left.
  const long mapLayers = static_cast<long>(game->camera.layers.size());
  EXPECT_EQ(game->engine.GetNumLayers(), mapLayers + LayerSet::kLayers);
  std::set<long> overlayLayers(game->layerSet.layers.begin(), game->layerSet.layers.end());
  EXPECT_EQ(overlayLayers.size(), size_t{LayerSet::kLayers});
  EXPECT_EQ(*overlayLayers.begin(), mapLayers);
  EXPECT_EQ(*overlayLayers.rbegin(), mapLayers + LayerSet::kLayers - 1);

  // The player enters play once its entry time has come and the camera is on it.
  int passes = 0;
  while (Player().active == 0 && passes++ < kMaxPasses) ASSERT_TRUE(Pass());
  ASSERT_EQ(Player().active, 1) << "the player never entered";
  EXPECT_EQ(Player().health, kMechFullHealth);
  float hudX = 0, hudY = 0;
  for (int i = 0; i < 200; ++i) ASSERT_TRUE(Pass());
  game->engine.GetCameraPos(game->layerSet[LayerSet::kHud], &hudX, &hudY);
  EXPECT_FLOAT_EQ(hudX, -1);
  EXPECT_FLOAT_EQ(hudY, 0);
  const auto drawnMech = DrawnAt(Player());
  EXPECT_GT(drawnMech.first, 0u) << "the mech is not drawn";

  // Walk to the nearest wall with the movement keys.
  const WorldPoint start = At();
  for (passes = 0; passes < kMaxPasses && !WalkTowardWall(controls); ++passes) ASSERT_TRUE(Pass());
  controls.ReleaseAll();
  EXPECT_GT(std::hypot(At().x - start.x, At().y - start.y), 0) << "the player did not walk";

  // Turn to the wall and take up the missile launcher.
  const int16_t heading = Player().aimHeading;
  const WorldPoint target = Beyond(NearestWallPoint(*game, At()));
  for (int i = 0; i < 60; ++i) {
    const ScreenPoint s = OnScreen(*game, target);
    controls.PointAt(s.x, s.y);
    ASSERT_TRUE(Pass());
  }
  EXPECT_NE(Player().aimHeading, heading) << "the player did not turn";
  for (int tries = 0; tries < 40 && Player().currentWeapon != kHornetLauncher; ++tries) {
    controls.Wheel();
    for (int i = 0; i < 20; ++i) ASSERT_TRUE(Pass());
  }
  ASSERT_EQ(Player().currentWeapon, kHornetLauncher);

  // Load and let go at the wall until the blasts have taken the player's health, walking
  // back whenever the recoil has pushed it away; a missile in flight is drawn where it is.
  bool missileSeen = false;
  int loading = 0;
  for (passes = 0; Player().active != 0 && passes < kMaxPasses; ++passes) {
    const bool atWall = WalkTowardWall(controls);
    const ScreenPoint s = OnScreen(*game, Beyond(NearestWallPoint(*game, At())));
    controls.PointAt(s.x, s.y);
    loading = atWall || loading > 0 ? (loading + 1) % 90 : 0;
    controls.Fire(loading > 0 && loading < 60);
    ASSERT_TRUE(Pass());
    if (!missileSeen) missileSeen = MissileDrawn();
  }
  controls.ReleaseAll();
  ASSERT_EQ(Player().active, 0) << "the player's own missiles did not kill it";
  EXPECT_TRUE(missileSeen);
  EXPECT_EQ(Player().score, kLives - 1);
  EXPECT_EQ(Player().eliminated, 0);

  // Back after the respawn wait, with full health.
  for (passes = 0; Player().active == 0 && passes < kMaxPasses; ++passes) ASSERT_TRUE(Pass());
  EXPECT_EQ(Player().active, 1) << "the player did not come back";
  EXPECT_EQ(Player().health, kMechFullHealth);
  EXPECT_EQ(game->AppState, uint32_t{kAppStatePractice});
  EXPECT_EQ(game->matchOver, 0u);

  game->EndMatch();
  EXPECT_FALSE(g_logEntries.empty());
  for (const auto& [kind, text] : g_logEntries) EXPECT_NE(kind, kLogError) << text;
}

}  // namespace
