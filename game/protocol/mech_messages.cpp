/*
 * Translates between a Mech and the records that cross the network, in both directions, and checks
 * incoming values. The Of functions copy a mech into a record, narrowing signed values and packing
 * each weapon into a byte; the Apply functions undo this with matching casts and masks, so both
 * sides must change together. The Apply functions do not check place or motion themselves, so the
 * IsValid checks have to come first.
 */
#include "game/protocol/mech_messages.h"

#include <algorithm>
#include <cmath>

#include "formats/map/map_records.h"
#include "game/game.h"
#include "game/input/command_bits.h"
#include "game/mechs/mech.h"

namespace {

// Exclusive upper bounds: with five models, ids 0 to 4 pass and 5 fails.
constexpr int kMechModels = 5;
constexpr int kTeams = 3;
constexpr int kGameTypes = 3;
constexpr int kItemKinds = 4;
constexpr auto kMarginPixels = static_cast<float>(kSectorPixels);

uint8_t AmmunitionByte(const Weapon* weapon) {
  // Clamped at zero first, because -1 cast straight to a byte would read as 255.
  return weapon != nullptr ? static_cast<uint8_t>(std::max<int8_t>(weapon->ammo, 0)) : 0;
}

// Owned as given, ammunition up to the weapon's maximum.
void TakeWeapon(Weapon& weapon, bool owned, uint8_t ammunition) {
  weapon.owned = owned ? 1 : 0;
  // The mask drops the owned bit, so a caller may pass the whole packed byte. A masked count of 12
  // with a maxAmmo of 10 is stored as 10.
  weapon.ammo = static_cast<int8_t>(std::min<uint8_t>(ammunition & kWeaponAmmunitionBits, weapon.maxAmmo));
}

}  // namespace

MechStateBlock StateBlockOf(const Mech& mech, uint32_t commandMask) {
  MechStateBlock s;
  s.x = mech.x;
  s.y = mech.y;
  s.velocityX = mech.velocityX;
  s.velocityY = mech.velocityY;
  s.aimX = mech.aimX;
  s.aimY = mech.aimY;
  // A mask of 0 clears the word, leaving the caller to fill in its own, as SendClientState does.
  s.commands = mech.commands & commandMask;
  s.spawned = mech.spawned;
  s.ammunition = AmmunitionByte(mech.CurrentWeapon());
  s.weapon = static_cast<uint8_t>(mech.currentWeapon);
  return s;
}

PlayerRecord PlayerRecordOf(const Mech& mech) {
  PlayerRecord r;
  r.id = mech.playerId;
  r.name = mech.name;
  r.team = static_cast<uint8_t>(mech.team);
  r.model = mech.model;
  return r;
}

SnapshotRecord SnapshotRecordOf(const Mech& mech) {
  SnapshotRecord r;
  r.id = mech.playerId;
  r.health = static_cast<uint16_t>(mech.health);
  r.x = mech.x;
  r.y = mech.y;
  r.velocityX = mech.velocityX;
  r.velocityY = mech.velocityY;
  r.aimX = mech.aimX;
  r.aimY = mech.aimY;
  r.commands = mech.commands & CommandBits::kForwardedMask;
  for (int w = 0; w < kWeaponCount; ++w) {
    const Weapon* weapon = mech.WeaponAt(w);
    const uint8_t owned = weapon->owned != 0 ? kWeaponOwnedBit : 0;
    r.*kSnapshotWeaponBytes[w] = static_cast<uint8_t>(owned | (AmmunitionByte(weapon) & kWeaponAmmunitionBits));
  }
  r.item = mech.item.itemKind == kNoItem ? kNoItemByte : static_cast<uint8_t>(mech.item.itemKind);
  r.score = static_cast<uint16_t>(mech.score);
  return r;
}

void ApplyOwnerState(Mech& mech, const MechStateBlock& state) {
  mech.x = state.x;
  mech.y = state.y;
  mech.velocityX = state.velocityX;
  mech.velocityY = state.velocityY;
  // Saved before the overwrite, so comparing the two words shows which commands the owner's
  // message changed.
  mech.previousCommands = mech.commands;
  mech.commands = state.commands;
  if (Weapon* weapon = mech.WeaponAt(state.weapon)) TakeWeapon(*weapon, true, state.ammunition);
  mech.SelectWeapon(state.weapon);
  const int32_t aim[2] = {state.aimX, state.aimY};
  mech.SetAimPoint(aim);
  // The owner repeats the flag over several messages; the active test keeps a mech already in play
  // from spawning again.
  if (state.spawned != 0 && mech.active == 0) mech.SpawnIn();
}

void ApplySnapshotRecord(Mech& mech, const SnapshotRecord& record, bool remote) {
  // The local mech skips this block, so the host's view of it does not pull back its position or
  // overwrite its current commands.
  if (remote) {
    const int32_t aim[2] = {record.aimX, record.aimY};
    mech.SetAimPoint(aim);
    mech.commands = record.commands;
    mech.x = record.x;
    mech.y = record.y;
    mech.velocityX = record.velocityX;
    mech.velocityY = record.velocityY;
  }
  for (int w = 0; w < kWeaponCount; ++w) {
    const uint8_t byte = record.*kSnapshotWeaponBytes[w];
    TakeWeapon(*mech.WeaponAt(w), (byte & kWeaponOwnedBit) != 0, byte);
  }
  if (record.item == kNoItemByte) {
    mech.item.itemKind = kNoItem;
    mech.item.hasItem = 0;
  } else {
    mech.item.itemKind = record.item;
  }
  // Goes back through a signed 16-bit type, so 65535 becomes -1 again.
  mech.score = static_cast<int16_t>(record.score);
  mech.health = static_cast<int16_t>(record.health);
}

bool IsPlausiblePlace(const Game& game, float x, float y) {
  return std::isfinite(x) && std::isfinite(y) && x >= -kMarginPixels && y >= -kMarginPixels &&
         x <= game.mapWidth + kMarginPixels && y <= game.mapHeight + kMarginPixels;
}

// A step of more than the map and a sector would leave the map at once.
bool IsPlausibleMotion(const Game& game, float velocityX, float velocityY) {
  // For a map of 3000 by 2000 the limit is 3000 plus one sector, applied to each axis separately.
  const float limit = std::max(game.mapWidth, game.mapHeight) + kMarginPixels;
  return std::isfinite(velocityX) && std::isfinite(velocityY) && std::fabs(velocityX) <= limit &&
         std::fabs(velocityY) <= limit;
}

bool IsValidStateBlock(const Game& game, const MechStateBlock& state) {
  return state.weapon < kWeaponCount && IsPlausiblePlace(game, state.x, state.y) &&
         IsPlausibleMotion(game, state.velocityX, state.velocityY);
}

bool IsValidSnapshotRecord(const Game& game, const SnapshotRecord& record) {
  return (record.item < kItemKinds || record.item == kNoItemByte) && IsPlausiblePlace(game, record.x, record.y) &&
         IsPlausibleMotion(game, record.velocityX, record.velocityY);
}

bool IsValidModel(uint8_t model) { return model < kMechModels; }
bool IsValidTeam(uint8_t team) { return team < kTeams; }
bool IsValidGameType(uint8_t gameType) { return gameType < kGameTypes; }
