// The spectator's views: a free view moved by the movement keys inside the map, and a view
// that follows one player, switched on with primary fire and off with secondary fire.
#include <algorithm>

#include "base/frame_clock.h"
#include "game/game.h"
#include "game/input/command_bits.h"
#include "game/mechs/mech.h"

namespace {

constexpr double kFreeViewPixelsPerSecond = 1000;
// The view's centre keeps this distance from the map's edges, so on a map larger than the view
// nothing beyond them shows.
constexpr float kHalfViewWidth = 512, kHalfViewHeight = 384;
constexpr double kFollowSwitchSeconds = 1;
constexpr int kFollowLookAhead = 20;

// Looks at elimination alone, so a mech that is inactive for the moment still counts.
bool InPlay(const GameObject* o) { return o->kind == kKindMech && static_cast<const Mech*>(o)->eliminated == 0; }

}  // namespace

void Game::UpdateSpectator() {
  // Polls the input first, so that the view moves by this frame's word.
  HandleCommands(spectatorCommands);
  MoveSpectatorView();
}

void Game::MoveSpectatorView() {
  if (following != 0) {
    FollowPlayer();
    return;
  }
  const auto step = static_cast<float>(kFreeViewPixelsPerSecond / FrameRate);
  const uint32_t word = spectatorCommands;
  if (word & CommandBits::kMoveUp)
    viewCentre.y = std::min(viewCentre.y + step, mapHeight - kHalfViewHeight);
  else if (word & CommandBits::kMoveDown)
    viewCentre.y = std::max(viewCentre.y - step, kHalfViewHeight);
  if (word & CommandBits::kMoveRight)
    viewCentre.x = std::min(viewCentre.x + step, mapWidth - kHalfViewWidth);
  else if (word & CommandBits::kMoveLeft)
    viewCentre.x = std::max(viewCentre.x - step, kHalfViewWidth);
  if ((word & CommandBits::kPrimaryFire) && playerCount > 0) {
    // Mechs come first in the list, so the walk can stop at the first other object.
    for (GameObject* o = objectList.Head(); o != nullptr && o->kind == kKindMech; o = o->list.next) {
      if (!InPlay(o)) continue;
      following = 1;
      followed = static_cast<Mech*>(o);
      break;
    }
  }
}

void Game::FollowPlayer() {
  const uint32_t word = spectatorCommands;
  if (followed == nullptr || (word & CommandBits::kSecondaryFire)) {
    following = 0;
    return;
  }
  // The one-second gap keeps a held button from racing through the players.
  if ((word & CommandBits::kPrimaryFire) && nextFollowSwitch < GameTime) {
    nextFollowSwitch = GameTime + kFollowSwitchSeconds;
    if (playerCount == 0) {
      following = 0;
      return;
    }
    GameObject* at = followed;
    // Looks onward from the followed mech, wrapping from the last mech to the head. A full round
    // that finds nobody else in play keeps the same mech, and the count bounds the walk.
    for (int looked = 0; looked < kFollowLookAhead; ++looked) {
      at = at->list.next;
      if (at == nullptr || at->kind != kKindMech) at = objectList.Head();
      if (at == followed) break;
      if (InPlay(at)) {
        followed = static_cast<Mech*>(at);
        break;
      }
    }
  }
  // A mech that is inactive but not eliminated stays followed, so the view is still on it if it
  // returns.
  if (followed->active == 0 && followed->eliminated != 0) {
    following = 0;
    followed = nullptr;
  }
}
