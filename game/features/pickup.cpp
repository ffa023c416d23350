/*
 * Runs the life of a pickup: a mech takes it by touch, it goes out of play, and it returns after a
 * wait or, if it was dropped, is marked for removal. Touch hands over the weapon, ammunition or
 * item and clears active and collidable; Update then waits until ComeBack sets both again. Weapons
 * and ammunition start their wait when taken, items only once the carrier's slot is empty.
 */
#include "game/features/pickup.h"

#include <algorithm>
#include <new>

#include "base/frame_clock.h"
#include "game/game.h"
#include "game/input/command_bits.h"
#include "game/match_game.h"
#include "game/mechs/mech.h"
#include "game/sound_cues.h"
#include "sound/sound_ids.h"

namespace {

constexpr double kWeaponBackSeconds = 10;
constexpr double kAmmoBackSeconds = 5;
constexpr double kRepairKitBackSeconds = 10;
constexpr double kItemBackSeconds = 15;
constexpr int32_t kEffectItemFlash = 19;
constexpr uint32_t kRepairKitPickup = 22;
// Types 11 and 12 would be the ammunition of weapons that do not exist.
constexpr uint32_t kFirstNonWeaponPickup = 11;
constexpr long kIdealWidth = 1024, kIdealHeight = 768;

// The ammunition each weapon (4-10) or ammunition (13-19) pickup adds, by type.
constexpr int8_t kAmmoIncrement[kFirstItemPickup] = {0,  0,  0,  0,  10, 10, 20, 10, 20, 10,
                                                     10, 10, 10, 20, 20, 30, 10, 20, 10, 10};

// The item kind of the item pickups 20-25.
constexpr int32_t kItemOfPickup[] = {kNoItem, kNoItem, kItemRepairKit, kItemStrongDrone, kItemDrone, kItemShield};

// Returns 0 only when both dimensions exceed the ideal ones: 1280x768 still counts as small,
// because 768 is not greater than 768.
uint8_t SmallScreen() {
  Game* game = MatchGame();
  if (game == nullptr) return 1;
  return game->engine.GetRenderWidth() > kIdealWidth && game->engine.GetRenderHeight() > kIdealHeight ? 0 : 1;
}

}  // namespace

Pickup::Pickup(uint32_t kindValue, uint32_t subtypeValue, uint32_t columnValue, uint32_t rowValue)
    : GameObject(kindValue, subtypeValue, nullptr), smallScreen(SmallScreen()), column(columnValue), row(rowValue) {}

Pickup* Pickup::PickupPooled() { return new (std::nothrow) Pickup(kKindMapFeature, 0, 0, 0); }

double Pickup::Now() { return GameTime; }

void Pickup::SetExtraSpriteRecords(const SpriteRecord* second, const SpriteRecord* third) {
  if (second != nullptr) extraSprites[0] = second;
  if (third != nullptr) extraSprites[1] = third;
}

void Pickup::PlaceAsDrop(uint32_t type, WorldPoint position, const SpriteRecord* sprite) {
  subtype = type;
  x = position.x;
  y = position.y;
  SetSpriteRecord(sprite);
  respawns = 0;
  respawnTime = 0;
  holder = nullptr;
  frame = 0;
  frameTime = 0;
  // Width 0 makes Pulse choose a new starting width; a reused object would otherwise carry on with
  // the size from its previous use.
  pulseWidth = pulseHeight = 0;
  pulseDirection = 1;
  collidable = 1;
  active = 1;
  remove = 0;
}

void Pickup::Touch(Mech* mech) {
  if (mech == nullptr) return;
  if (subtype < kFirstItemPickup)
    TakeWeaponOrAmmo(*mech);
  else if (!TakeItem(*mech))
    return;  // the mech already carries an item: the pickup stays
  active = 0;
  collidable = 0;
  if (respawns == 0) remove = 1;
}

void Pickup::TakeWeaponOrAmmo(Mech& mech) {
  Weapon* weapon = mech.WeaponForCode(static_cast<int32_t>(subtype));
  if (weapon == nullptr) return;
  if (subtype < kFirstNonWeaponPickup) {
    weapon->owned = 1;
    respawnTime = Now() + kWeaponBackSeconds;
  } else {
    respawnTime = Now() + kAmmoBackSeconds;
  }
  // Summed as int and capped before narrowing to int8_t: with 80 rounds, a maximum of 100 and a
  // type 15 pickup, 80 + 30 = 110 is stored as 100.
  const int ammo = weapon->ammo + kAmmoIncrement[subtype];
  weapon->ammo = static_cast<int8_t>(std::min<int>(ammo, weapon->maxAmmo));
}

bool Pickup::TakeItem(Mech& mech) {
  if (mech.item.hasItem != 0) return false;
  mech.commands &= ~CommandBits::kUseItem;
  const uint32_t index = subtype - kFirstItemPickup;
  // Type 22 gives index 2, the repair kit; an index past the table gives no item instead of
  // reading beyond it.
  mech.item.Give(index < std::size(kItemOfPickup) ? kItemOfPickup[index] : kNoItem);
  holder = &mech.item;
  return true;
}

void Pickup::Update() {
  if (subtype < kFirstWeaponPickup) {
    TurnSpawnPoint();
    return;
  }
  if (active == 0) {
    if (holder != nullptr && holder->hasItem == 0) {
      // Clearing the holder makes this block run once per use; otherwise each frame would push the
      // return time further away.
      holder = nullptr;
      respawnTime = Now() + (subtype == kRepairKitPickup ? kRepairKitBackSeconds : kItemBackSeconds);
    }
    if (holder == nullptr && Now() > respawnTime) ComeBack();
    return;
  }
  Pulse();
}

void Pickup::ComeBack() {
  Game* game = MatchGame();
  if (game != nullptr) {
    game->effects.SpawnAt(kEffectItemFlash, {x, y});
    PlayAt(*game, kSoundSpawnItem, x, y);
  }
  active = 1;
  collidable = 1;
}
