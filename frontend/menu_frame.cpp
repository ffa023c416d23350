// One menu frame: the background's drift, the running screen, the opening from the centre line,
// the pointer, the screen border and the end of the frame's input.
#include <algorithm>
#include <cmath>

#include "base/frame_clock.h"
#include "engine/veldrakon.h"
#include "frontend/map_preview.h"
#include "frontend/menu_system.h"
#include "game/game.h"
#include "platform/window.h"

namespace {

constexpr long kBackgroundLayer = 0;
constexpr long kBackgroundGroup = 1277622;
constexpr long kBorderGroup = 32423;
constexpr double kDriftSpeed = 15;          // px/s of the background behind most screens
constexpr double kCreditsDriftSpeed = 384;  // px/s behind the credits
constexpr float kOpeningSlowDistance = 125;
constexpr float kOpeningTopSpeed = 16;  // px per hundredth of a second
constexpr float kPreviewScrollSpeed = 300;

struct Drift {
  double x, y;
};

Drift BackgroundDrift(uint32_t screen) {
  switch (screen) {
    case kMenuMainMenu:
    case kMenuPlayerOptions: return {kDriftSpeed, kDriftSpeed};
    case kMenuJoinGame:
    case kMenuHostGame:
    case kMenuPractice: return {-kDriftSpeed, -kDriftSpeed};
    case kMenuCredits: return {0, kCreditsDriftSpeed};
    default: return {0, 0};
  }
}

bool KeyDown(int key) { return plat::GetAsyncKeyState(key) != 0; }

}  // namespace

void MenuSystem::MoveBackground(uint32_t which) {
  const Drift d = BackgroundDrift(which);
  // Speeds are per second, so dividing by the frame rate keeps the drift even: 15 px/s at 60
  // frames per second is 0.25 px a frame.
  MenuBackgroundPos[0] += d.x / FrameRate;
  MenuBackgroundPos[1] += d.y / FrameRate;
  if (Game* game = MenuGame()) game->engine.SetCameraPos(kBackgroundLayer, MenuBackgroundPos[0], MenuBackgroundPos[1]);
}

uint32_t MenuSystem::RunScreen(uint32_t which) {
  // OrbCodeTyped lasts only while the practice screen keeps running; a frame of any other screen
  // clears it.
  if (which != kMenuPractice) OrbCodeTyped = 0;
  switch (which) {
    case kMenuMainMenu: return MainMenuScreen();
    case kMenuJoinGame: return JoinGameScreen();
    case kMenuHostGame: return HostGameScreen();
    case kMenuPractice: return PracticeScreen();
    case kMenuPlayerOptions: return PlayerOptionsScreen();
    case kMenuGameOptions: return GameOptionsScreen();
    case kMenuCredits: return CreditsScreen();
    // Each screen returns the id to show on the next frame, so handing back an unknown id leaves
    // the menu where it is.
    default: return which;
  }
}

void MenuSystem::SetBackgroundTile() {
  Game* game = MenuGame();
  // The request stays pending until a game is attached, and is then carried out once.
  if (!MenuBackgroundTilePending || !game) return;
  tag_TILEDESC desc{};
  desc.group = kBackgroundGroup;
  game->engine.SetTileMapProperties(kBackgroundLayer, 1, 1, 0, 0, 1);
  game->engine.SetTile(kBackgroundLayer, 0L, &desc);
  MenuBackgroundTilePending = 0;
}

// The insets close at up to 1600 px/s and slow down over their last 125 px.
void MenuSystem::OpenScreen() {
  MenuInsets& in = MenuOpeningInsets;
  if (in.vertical <= 0 && in.horizontal <= 0) return;
  const float length = std::sqrt(in.vertical * in.vertical + in.horizontal * in.horizontal);
  // Speed falls with the distance left, so the insets would creep toward zero without getting
  // there; the last pixel is dropped at once.
  if (length <= 1) {
    in.vertical = in.horizontal = 0;
  } else {
    // The two formulas meet at 125, where 125 * 0.008 = 1 gives the full 16. At a length of 50 the
    // speed is 0.4 * 16 = 6.4, or 640 px/s.
    const float speed = length >= kOpeningSlowDistance ? kOpeningTopSpeed : length * 0.008f * kOpeningTopSpeed;
    const float perFrame = static_cast<float>(speed * 100 / FrameRate);
    // Dividing by the length shares the step between both insets in proportion, so they close
    // together. The clamps below catch a long frame's step that goes past zero.
    in.vertical += -in.vertical / length * perFrame;
    in.horizontal += -in.horizontal / length * perFrame;
    in.vertical = std::max(in.vertical, 0.f);
    in.horizontal = std::max(in.horizontal, 0.f);
  }
  // The frame that brings both insets to zero still gets here and clips with zero insets; later
  // frames return at the top.
  if (Game* game = MenuGame())
    game->engine.ClipLayer(kVkAllLayers, in.vertical, in.horizontal, in.vertical, in.horizontal);
}

void MenuSystem::ReadCursor() {
  Game* game = MenuGame();
  if (!game) return;
  POINT p{};
  plat::GetCursorPos(&p);
  // The position goes from desktop to window to render coordinates, in that order. Frame calls
  // this after the screen has run, so hover tests work with the previous frame's pointer.
  plat::ScreenToClient(game->engine.GetHwnd(), &p);
  long x = p.x, y = p.y;
  game->engine.ScreenToRender(&x, &y);
  cursor = POINT{x, y};
  if (cursorSprite) cursorSprite->Blt(static_cast<int>(x), static_cast<int>(y), cursorFrame);
}

void MenuSystem::DrawBorder() {
  Game* game = MenuGame();
  if (!game || !MenuBorderSprite) return;
  const long w0 = game->engine.GetTexWidth(kBorderGroup, 0);
  const long h1 = game->engine.GetTexHeight(kBorderGroup, 1);
  MenuBorderSprite->Blt(0, 0, 0);
  // The right strip ends at x 1025 and the bottom one at y 769.5, slightly past the 1024 x 768
  // screen.
  MenuBorderSprite->Blt(static_cast<int>(1025 - w0), 0, 1);
  MenuBorderSprite->Blt(static_cast<int>(w0), 0, 2);
  MenuBorderSprite->Blt(static_cast<float>(w0), 769.5f - static_cast<float>(h1), 3);
}

void MenuSystem::ScrollPreviews() {
  Game* game = MenuGame();
  if (!game) return;
  const long top = game->engine.GetNumLayers() - 2;
  const float mapW = static_cast<float>(game->engine.GetTileMapWidthInPixels(top));
  const float mapH = static_cast<float>(game->engine.GetTileMapHeightInPixels(top));
  const float step = static_cast<float>(kPreviewScrollSpeed / FrameRate);
  bool any = false;
  // Both cameras move on either screen, so a scroll made on the host screen also shifts the
  // practice preview.
  for (float* camera : {hostPreviewCamera, practicePreviewCamera}) {
    if (KeyDown(VK_UP)) {
      camera[1] += step;
      // The test and the assignment share one limit, since mapH - 475 - 168 = mapH - 643. A map
      // 2000 px high stops the camera at 1357.
      if (camera[1] + 168 > mapH - 475) camera[1] = mapH - 643;
      any = true;
    }
    if (KeyDown(VK_DOWN)) {
      camera[1] = std::max(camera[1] - step, -475.f);
      any = true;
    }
    if (KeyDown(VK_RIGHT)) {
      camera[0] += step;
      if (camera[0] + 354 > mapW - 600) camera[0] = mapW - 954;
      any = true;
    }
    if (KeyDown(VK_LEFT)) {
      camera[0] = std::max(camera[0] - step, -600.f);
      any = true;
    }
  }
  if (any) previewHint = 0;
}

void MenuSystem::Frame() {
  // RunScreen may change screen, so the rest of the frame works with the id that was actually
  // drawn.
  const uint32_t which = screen;
  if (which == kMenuQuit) {
    QuitScreen();
    return;
  }
  if (which <= kMenuCredits) {
    MoveBackground(which);
    // A different last screen means this one was just entered. The request is made before
    // RunScreen so that the screen can see it on its first frame.
    if ((which == kMenuHostGame || which == kMenuPractice) && LastMenuScreen != which) previewReloadWanted = 1;
    screen = RunScreen(which);
    LastMenuScreen = which;
  }
  SetBackgroundTile();
  OpenScreen();
  Game* game = MenuGame();
  if (MenuLowResMode && game) {
    game->engine.SetTile(kBackgroundLayer, 0L, nullptr);
    game->engine.ClearBackRender(0, 0, 0);
  }
  // When the game is no longer in the menu state after the screen has run, the pointer, the
  // border, the input reset and the final Blt are all skipped.
  if (game && game->AppState != kAppStateMenu) return;
  ReadCursor();
  DrawBorder();
  // Input is cleared only after the screen has read it, so a click or a typed character counts for
  // one frame.
  click = 0;
  typedChars[0] = 0;
  for (uint32_t& flag : eraseFlags) flag = 0;
  if (which == kMenuHostGame || which == kMenuPractice) ScrollPreviews();
  GameSpeedPercent = kDefaultGameSpeedPercent;
  if (streamCancel)
    MapPreview::CancelTextureStream();
  else
    MapPreview::StepTextureStream();
  if (game) game->engine.Blt(0);
}
