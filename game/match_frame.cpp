// One frame of a running match: the local player's control and respawn, the update of every
// object with the collision pass, and the drawing of the world and its overlays.
#include "base/frame_clock.h"
#include "game/game.h"
#include "game/input/command_bits.h"
#include "game/mechs/mech.h"
#include "game/sound_cues.h"
#include "platform/window.h"
#include "sound/sound_ids.h"

namespace {

constexpr double kChantIntervalSeconds = 42;
constexpr double kRespawnApproachSeconds = 4.2;
constexpr int kAimScreenBottom = 767;
constexpr uint32_t kFireBits = CommandBits::kPrimaryFire | CommandBits::kSecondaryFire;
constexpr uint32_t kTauntBits[] = {CommandBits::kTaunt1, CommandBits::kTaunt2, CommandBits::kTaunt3,
                                   CommandBits::kTaunt4};

}  // namespace

// Releases the mouse while another window is active and captures it again on return. recapture
// records that the release happened here, so a capture that ended in some other way is not taken
// back. Outside windowed mode nothing changes.
void Game::KeepCaptureWithFocus() {
  if (engine.IsWindowedMode() == 0) return;
  const bool focused = plat::GetActiveWindow() == engine.GetHwnd();
  if (!focused && input.IsCaptured()) {
    input.recapture = 1;
    input.SetCapture(false);
  } else if (focused && input.recapture != 0 && !input.IsCaptured()) {
    input.SetCapture(true);
    input.recapture = 0;
  }
}

void Game::HandleCommands(uint32_t& word) {
  input.PollMouse(&word);
  ConsoleScreen* console = screens.console;
  // With the chat line open the keyboard is not polled, so typed letters do not become commands;
  // the mouse still is.
  if (console == nullptr || !console->IsChatInputOpen()) input.PollKeyboard(&word);
  if (word & CommandBits::kQuit) plat::PostQuitMessage(0);
  if (word & CommandBits::kChat) {
    // Drops everything polled this frame, so the taunt loop below finds no bits and the dash step
    // starts from an empty word.
    word = 0;
    if (console != nullptr) console->ToggleChatInput();
  }
  for (int t = 0; t < 4; ++t) {
    if ((word & kTauntBits[t]) == 0) continue;
    word &= ~kTauntBits[t];
    if (console != nullptr) console->SendTaunt(t + 1);
  }
  // Comes last, to work on the word as chat and taunts left it. previousCommands must already hold
  // the last frame's word, which HandleLocalPlayer stores before calling here.
  if (localMech != nullptr) word = dashes.Apply(word, localMech->previousCommands, GameTime);
}

void Game::HandleLocalPlayer() {
  KeepCaptureWithFocus();
  if (spectating != 0) {
    camera.flags |= kCameraClamp | kCameraEase;
    UpdateSpectator();
    return;
  }
  if (localMech == nullptr) return;
  Mech& mech = *localMech;
  // Both old words are saved before HandleCommands and the client branch overwrite them; later in
  // the frame they would be gone.
  mech.previousCommands = mech.commands & CommandBits::kForwardedMask;
  previousClientInputWord = clientInputWord;
  HandleCommands(mech.commands);
  if (AppState == kAppStateClient) {
    // A client's mech fires only as the host echoed its fire bits.
    clientInputWord = mech.commands & CommandBits::kChangeMask;
    // clientInputWord is taken before this line, so it is built from the player's own bits and not
    // from the granted ones.
    mech.commands = (mech.commands & ~kFireBits) | grantedFireBits;
  }
  if (mech.active != 0) {
    float cameraX = 0, cameraY = 0;
    engine.GetCameraPos(mainLayer, &cameraX, &cameraY);
    // Cursor y grows downward and world y upward, so the cursor's y is subtracted from the bottom
    // row. With the camera at (1000, 500) and the cursor at (100, 67) the aim point is (1100, 500
    // - 67 + 767) = (1100, 1200).
    const int32_t aim[2] = {input.CursorX() + static_cast<int32_t>(cameraX),
                            static_cast<int32_t>(cameraY) - input.CursorY() + kAimScreenBottom};
    mech.SetAimPoint(aim);
    // Each bit is cleared once it is acted on. If both are set, only the step to the next weapon
    // happens in this frame.
    if (mech.commands & CommandBits::kNextWeapon) {
      mech.NextWeapon();
      mech.commands &= ~CommandBits::kNextWeapon;
    } else if (mech.commands & CommandBits::kPreviousWeapon) {
      mech.PreviousWeapon();
      mech.commands &= ~CommandBits::kPreviousWeapon;
    }
    camera.flags &= static_cast<uint8_t>(~kCameraEase);
    return;
  }
  RespawnLocalMech(mech);
}

// Called on each frame in which the local mech is inactive. An eliminated mech turns the player
// into a spectator, and HandleLocalPlayer takes that branch from the next frame on.
void Game::RespawnLocalMech(Mech& mech) {
  camera.flags |= kCameraEase;
  if (mech.eliminated != 0) {
    spectating = 1;
    return;
  }
  if (CameraOnTarget != 1) return;
  // With a respawnTime of 100, the mech's position is set to the stored point from 95.8 on, which
  // draws the camera there, and SpawnIn waits for the first frame whose GameTime is above 100.
  if (mech.respawnTime < GameTime) {
    mech.SpawnIn();
    camera.flags |= kCameraClamp;
  } else if (mech.respawnTime - GameTime <= kRespawnApproachSeconds) {
    // The death stored the spawn point; the camera travels there before the mech appears.
    mech.x = mech.previousX;
    mech.y = mech.previousY;
    camera.flags |= kCameraClamp;
  }
}

void Game::Update() {
  if (objectList.Head() == nullptr) return;
  // Goes before UpdateObjects, so the local mech's command word and aim are set when the objects
  // are updated.
  HandleLocalPlayer();
  effects.Update();
  if (nextChantTime < GameTime) {
    chantChannel = PlayNow(*this, kSoundChanting);
    // Counted from the actual start and not from the planned one, so a long pause leads to one
    // chant and not to a burst of missed ones.
    nextChantTime = GameTime + kChantIntervalSeconds;
    chantStartTime = GameTime;
  }
  UpdateObjects();
  CollideCells();
}

void Game::Draw() {
  if (objectList.Head() == nullptr) return;
  if (screens.panels != nullptr && localMech != nullptr) screens.panels->DrawHud();
  // The walk ends at the first block, so it relies on the list being grouped by kind, with the
  // blocks behind everything that is drawn here.
  for (GameObject* o = objectList.Head(); o != nullptr && o->kind != kKindBlock; o = o->list.next) o->Draw();
  if (spectating != 0) {
    // When nobody is followed, viewCentre is used as it stands, so the view does not jump.
    if (following != 0 && followed != nullptr) viewCentre = {followed->x, followed->y};
    camera.Follow(viewCentre, engine, mainLayer);
  } else if (localMech != nullptr) {
    viewCentre = {localMech->x, localMech->y};
    camera.Follow(viewCentre, engine, mainLayer);
  }
  effects.Draw();
  if (screens.panels != nullptr && localMech != nullptr) screens.panels->DrawRadar();
  if (screens.console != nullptr) {
    screens.console->DrawOverlays();
    screens.console->Draw();
  }
  DrawCursor();
  engine.Blt(0);
}
