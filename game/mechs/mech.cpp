/*
 * Handles a mech's weapon choice, aim, recoil and drawing. Weapons are looked up through one
 * bounds-checked function that returns null for a bad index, so callers with an unchecked index
 * must test the result. The aim is stored as a distance and a unit vector, and the recoil works
 * from that vector, so the aim point has to be set first. The match is fetched anew at each use
 * and may be null between maps.
 */
#include "game/mechs/mech.h"

#include <cmath>

#include "base/frame_clock.h"
#include "engine/veldrakon.h"
#include "game/game.h"
#include "game/match_game.h"

namespace {

constexpr int32_t kFirstWeaponCode = 4;
constexpr int32_t kFirstAmmoCode = 13;
constexpr double kWeaponSwitchSeconds = 0.3;

}  // namespace

// The order of weapons_ defines the weapon index, from 0 for boltGun to 6 for spassGun, and the
// pickup codes rely on it. The pointers lead to this object's own members, so a member-wise copy
// would use the other mech's guns.
Mech::Mech(uint32_t kindValue, uint32_t subtypeValue, const SpriteRecord* sprite)
    : MovingObject(kindValue, subtypeValue, sprite), weaponSwitchTime(GameTime), weapons_{&boltGun,        &shotgun,
                                                                                          &phangGun,       &rmpGun,
                                                                                          &hornetLauncher, &repeaterGun,
                                                                                          &spassGun} {}

Weapon* Mech::WeaponAt(int32_t weaponIndex) const {
  return weaponIndex >= 0 && weaponIndex < kWeaponCount ? weapons_[static_cast<size_t>(weaponIndex)] : nullptr;
}

// Both code ranges lead to the same weapons: 6 - 4 and 15 - 13 each give index 2, phangGun. Codes
// 11 and 12 lie between the ranges and give null.
Weapon* Mech::WeaponForCode(int32_t code) const {
  if (code >= kFirstWeaponCode && code < kFirstWeaponCode + kWeaponCount) return WeaponAt(code - kFirstWeaponCode);
  if (code >= kFirstAmmoCode && code < kFirstAmmoCode + kWeaponCount) return WeaponAt(code - kFirstAmmoCode);
  return nullptr;
}

// Asks only for ownership. Unlike CycleWeapon it accepts a weapon without ammunition and ignores
// the switch delay.
bool Mech::SelectWeapon(int32_t weaponIndex) {
  Weapon* weapon = WeaponAt(weaponIndex);
  if (weapon == nullptr || weapon->owned == 0) return false;
  currentWeapon = weaponIndex;
  return true;
}

void Mech::CycleWeapon(int step) {
  Weapon* current = CurrentWeapon();
  if (GameTime < weaponSwitchTime || (current != nullptr && !current->CanSwitch())) return;
  int32_t index = currentWeapon;
  for (int tries = 0; tries < kWeaponCount + 1; ++tries) {
    // Adding kWeaponCount keeps the remainder from going negative: from index 0 a step of -1 gives
    // (0 - 1 + 7) % 7 = 6. If no owned weapon has ammunition, the loop runs out and currentWeapon
    // stays.
    index = (index + step + kWeaponCount) % kWeaponCount;
    const Weapon* weapon = WeaponAt(index);
    if (weapon->owned != 0 && weapon->ammo > 0) {
      currentWeapon = index;
      break;
    }
  }
  weaponSwitchTime = GameTime + kWeaponSwitchSeconds;
}

void Mech::SetAimPoint(const int32_t point[2]) {
  aimX = point[0];
  aimY = point[1];
  const float dx = static_cast<float>(aimX) - x, dy = static_cast<float>(aimY) - y;
  aimDistance = std::sqrt(dx * dx + dy * dy);
  // With the aim point exactly on the mech the direction becomes zero instead of a division by
  // zero, and a knockback then has no effect.
  aimDirectionX = aimDistance > 0 ? dx / aimDistance : 0;
  aimDirectionY = aimDistance > 0 ? dy / aimDistance : 0;
}

void Mech::ApplyKnockback(float force) {
  // Remote mechs are moved by their own peers.
  Game* game = MatchGame();
  if (game == nullptr || (this != game->localMech && game->AppState != kAppStatePractice)) return;
  // The push goes against the aim, so a shot drives the mech backward.
  velocityX -= aimDirectionX * force;
  velocityY -= aimDirectionY * force;
}

void Mech::Draw() {
  if (active == 0 || spriteRecord == nullptr || spriteRecord->sprite == nullptr) return;
  const auto frameNumber = static_cast<unsigned short>(static_cast<int16_t>(frame));
  spriteRecord->sprite->RotateBlt(SpriteDrawX(*this), SpriteDrawY(*this), aimHeading, frameNumber);
  const Game* game = MatchGame();
  if (game != nullptr && game->screens.console != nullptr)
    game->screens.console->DrawCentredText(name, x, y, static_cast<int8_t>(nameLength));
}
