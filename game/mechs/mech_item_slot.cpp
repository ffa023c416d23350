/*
 * Holds the single item a mech carries and carries out its use. A repair kit is spent at once, a
 * drone only if it could be deployed, and a shield keeps the slot filled while it is active.
 * Effects and drones need a running match, but the repair itself does not.
 */
#include "game/mechs/mech_item_slot.h"

#include <algorithm>
#include <cstdlib>

#include "base/frame_clock.h"
#include "game/game.h"
#include "game/match_game.h"
#include "game/match_items.h"
#include "game/mechs/mech.h"
#include "game/sound_cues.h"
#include "sound/sound_ids.h"

namespace {

constexpr int kRepairPuffs = 10;
constexpr int32_t kEffectRepair = 9;
constexpr int kPuffSpreadPixels = 20;
constexpr float kPuffRisePixels = 25;
constexpr int16_t kRepairHealth = 35;
constexpr int16_t kShieldPoints = 70;
constexpr double kShieldSeconds = 10;

// A spread of 20 gives whole offsets from -19 to 19. The spread must be above zero, since it is
// the divisor.
float SignedOffset(int spread) {
  const int offset = std::rand() % spread;
  return static_cast<float>(std::rand() % 2 == 0 ? -offset : offset);
}

void Repair(Mech& mech) {
  Game* game = MatchGame();
  if (game != nullptr) {
    for (int i = 0; i < kRepairPuffs; ++i) {
      const float px = mech.x + SignedOffset(kPuffSpreadPixels);
      const float py = mech.y + SignedOffset(kPuffSpreadPixels) + kPuffRisePixels;
      const auto ax = static_cast<float>(std::rand() % 10 + 4) * mech.accelerationX;
      const auto ay = static_cast<float>(std::rand() % 10 + 4) * mech.accelerationY;
      game->effects.Spawn(kEffectRepair, {px, py}, {2 * mech.velocityX, 2 * mech.velocityY}, {ax, ay});
    }
    PlayAt(*game, kSoundRepairBay, mech.x, mech.y);
  }
  // Health of 40 becomes 75, while 70 stops at the full 90. The sum is made in int and capped
  // before it is narrowed.
  mech.health = static_cast<int16_t>(std::min<int>(mech.health + kRepairHealth, kMechFullHealth));
}

}  // namespace

// shieldPoints and activeUntil keep their old values, so they count only while active is set.
void MechItemSlot::Clear() {
  active = 0;
  hasItem = 0;
  itemKind = kNoItem;
}

void MechItemSlot::Give(int32_t kind) {
  hasItem = 1;
  itemKind = kind;
  // A new item also ends a shield that is still running.
  active = 0;
}

void MechItemSlot::AddShield(int16_t delta) {
  shieldPoints = static_cast<int16_t>(shieldPoints + delta);
  // Using up the points removes the item too: from 70, deltas of -30 and -40 reach 0 and empty the
  // slot.
  if (shieldPoints < 1) Clear();
}

bool MechItemSlot::DropItem(uint32_t variant) {
  Game* game = MatchGame();
  return game != nullptr && DeployDrone(*game, *owner, variant);
}

void MechItemSlot::UseSpecial() {
  switch (itemKind) {
    case kItemRepairKit:
      Repair(*owner);
      Clear();
      break;
    case kItemDrone:
    case kItemStrongDrone:
      // The difference of the kinds is the drone's variant, so the strong drone's value must
      // directly follow the plain one's. If the deployment fails, the item is kept for another
      // try.
      if (DropItem(static_cast<uint32_t>(itemKind - kItemDrone))) Clear();
      break;
    case kItemShield:
      active = 1;
      shieldPoints = kShieldPoints;
      activeUntil = GameTime + kShieldSeconds;
      break;
    default: Clear();
  }
}
