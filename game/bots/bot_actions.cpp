// The Deathmatch brain of a bot: its personality by health, ammunition and weapons, the pick
// and switch of actions, and the item and travel actions with their steps.
#include <cstdlib>

#include "base/frame_clock.h"
#include "game/bots/bot_mech.h"
#include "game/bots/bot_tables.h"
#include "game/game.h"
#include "game/input/command_bits.h"
#include "game/maps/map_objects.h"
#include "game/match_game.h"

namespace {

constexpr double kRetreatNear2 = 16384;  // 128 px
constexpr float kHealthInverse = 1.0f / 90;
constexpr float kWeaponsInverse = 1.0f / 7;
// The personality table is two halves of this many entries, fight choices first and roaming
// choices after them; BuildPersonality fills them and PickAction draws from them by this split.
constexpr int kHalfEntries = 20;
constexpr float kNeedHalf = 0.5f;
constexpr float kHealthWeight = 896, kAmmoWeight = 512, kWeaponWeight = 768;
constexpr uint32_t kPreferHealth = 0, kPreferAmmo = 1;
constexpr uint32_t kKindWeapon = 1, kKindAmmo = 2, kKindHealth = 4;
constexpr double kActionSeconds = 7;
constexpr double kItemSeconds = 10;
constexpr int8_t kPickAny = 0, kPickFight = 1, kPickRoam = 2;

}  // namespace

// A mech carries its own cell; for other objects the position is divided by the cell size and cut
// to a whole cell.
NavCell BotMech::CellOfObject(const GameObject& object) const {
  if (object.kind == kKindMech) {
    const auto& mech = static_cast<const Mech&>(object);
    return {mech.cellColumn, mech.cellRow};
  }
  return {static_cast<int32_t>(object.x / kNavCellPixels), static_cast<int32_t>(object.y / kNavCellPixels)};
}

void BotMech::DeathmatchThink() {
  if (rethink != 0 || actionDeadline < GameTime) {
    BuildPersonality();
    PickAction(kPickAny);
  }
  // Tested after the pick, so a close enemy overrides whatever was drawn. Asking on every call
  // does not restart a retreat, because SetAction returns at once when the action is unchanged.
  if (currentEnemy == nullptr) return;
  if (currentEnemy->distance2 < kRetreatNear2)
    SetAction(kActionRetreat);
  else if (currentEnemy->visible != 0 && currentEnemy->sightHit.oneWay != 0)
    SetAction(kActionRetreat);
}

// An action's share of the entries is its chance of being drawn. At health 45, h is 0.5, so 10 of
// the 20 fight entries are attacks and the other 10 retreats.
void BotMech::BuildPersonality() {
  const float h = static_cast<float>(health) * kHealthInverse;
  const auto attacks = static_cast<uint8_t>(h * kHalfEntries);
  for (int i = 0; i < kHalfEntries; ++i)
    personality[static_cast<size_t>(i)] = static_cast<uint8_t>(i < attacks ? kActionAttack : kActionRetreat);
  const Weapon* weapon = CurrentWeapon();
  // No weapon in hand, or one with a maxAmmo of 0, counts as a full need for ammunition.
  const float w =
      weapon != nullptr && weapon->maxAmmo != 0 ? 1 - static_cast<float>(weapon->ammo) / weapon->maxAmmo : 1;
  const float n = 1 - static_cast<float>(CountWeapons()) * kWeaponsInverse;
  const float m = 1 - h;
  // Each whole unit of need is worth ten entries, so a sum above 2 would overrun the half without
  // the cap. Needs of 0.5 for health, 0.5 for ammunition and 0 for weapons give 10 item and 10
  // travel entries.
  int items = static_cast<int>((n + w + m) * kNeedHalf * kHalfEntries);
  if (items > kHalfEntries) items = kHalfEntries;
  for (int i = 0; i < kHalfEntries; ++i)
    personality[static_cast<size_t>(kHalfEntries + i)] = static_cast<uint8_t>(i < items ? kActionItem : kActionTravel);
  const auto healthNeed = static_cast<uint32_t>(m * kHealthWeight);
  const auto ammoNeed = static_cast<uint32_t>(w * kAmmoWeight);
  const auto weaponNeed = static_cast<uint32_t>(n * kWeaponWeight);
  // The same needs weigh 448, 256 and 0, so health wins. A tie for the top between health and
  // ammunition goes to ammunition; a tie with weapons goes to weapons.
  if (healthNeed > ammoNeed && healthNeed > weaponNeed)
    itemPreference = kPreferHealth;
  else if (ammoNeed >= healthNeed && ammoNeed > weaponNeed)
    itemPreference = kPreferAmmo;
  else
    itemPreference = 2;
}

void BotMech::PickAction(int8_t mode) {
  int index = mode;
  if (mode == kPickAny)
    index = std::rand() % static_cast<int>(kPersonalityEntries);
  else if (mode == kPickFight)
    index = std::rand() % kHalfEntries;
  else if (mode == kPickRoam)
    index = kHalfEntries + std::rand() % kHalfEntries;
  // A mode other than the three named ones is itself the entry number; one outside the table
  // leaves the action as it is.
  if (index < 0 || index >= static_cast<int>(kPersonalityEntries)) return;
  SetAction(static_cast<int8_t>(personality[static_cast<size_t>(index)]));
}

// Changes the bookkeeping only; Enter starts the action. The item test has to read the old action
// before it is overwritten.
void BotMech::SwitchTo(int8_t next) {
  if (action == kActionItem) itemTarget = nullptr;
  previousAction = static_cast<uint8_t>(action);
  action = next;
}

bool BotMech::Enter(int8_t next) {
  switch (next) {
    case kActionAttack: return Attack(0);
    case kActionRetreat: return Retreat();
    case kActionItem: return GoForItem(0, 0);
    case kActionTravel: return Travel(nullptr);
    default: return true;
  }
}

void BotMech::SetAction(int8_t next) {
  if (next == action) return;
  SwitchTo(next);
  // Falls back to travelling when the action could not start, such as an item hunt that finds
  // nothing. A failed Travel is not tried twice.
  if (Enter(next) || next == kActionTravel) return;
  SwitchTo(kActionTravel);
  Travel(nullptr);
}

bool BotMech::GoForItem(uint32_t itemKind, uint32_t itemSubtype) {
  if (itemKind == 0) {
    // Kind 0 means the bot's own choice, so the preference is first brought up to date with its
    // health and ammunition.
    BuildPersonality();
    itemKind = itemPreference == kPreferHealth ? kKindHealth : itemPreference == kPreferAmmo ? kKindAmmo : kKindWeapon;
  }
  itemTarget = FindItem(itemKind, itemSubtype);
  if (itemTarget == nullptr) {
    action = kActionNone;
    actionRoutine = nullptr;
    return false;
  }
  actionRoutine = &BotMech::ItemStep;
  action = kActionItem;
  goal = CellOfObject(*itemTarget);
  PlanPath(goal);
  actionDeadline = GameTime + kItemSeconds;
  rethink = 0;
  return true;
}

bool BotMech::SeekItem(uint32_t itemKind) {
  const int8_t was = action;
  const Routine routine = actionRoutine;
  // A failed GoForItem clears the action and its routine but leaves goal and path alone, so
  // restoring those two fields is enough to carry on.
  if (GoForItem(itemKind, 0)) return true;
  // Nothing of the kind nearby: the bot goes on with what it was doing rather than stand.
  action = was;
  actionRoutine = routine;
  return false;
}

void BotMech::ItemStep() {
  if (itemTarget == nullptr) {
    rethink = 1;
    action = kActionNone;
    return;
  }
  if (pathActive == 0 && itemTarget->subtype == kRepairPad) {
    const NavCell pad = CellOfObject(*itemTarget);
    // On the pad the bot holds still with rethink off, so it stays until the deadline or until the
    // pad goes inactive.
    if (pad == OwnCell()) {
      rethink = 0;
      ClearMovement();
    } else {
      PlanPath(pad);
    }
  }
  if (itemTarget->active == 0) {
    // Setting the action to none as well lets the next pick start another item hunt, which
    // SetAction would otherwise skip as unchanged.
    rethink = 1;
    itemTarget = nullptr;
    action = kActionNone;
  }
}

bool BotMech::Travel(const NavCell* cell) {
  const Game* game = MatchGame();
  NavCell to;
  if (cell != nullptr) {
    to = *cell;
  } else {
    const int32_t cells = game != nullptr ? game->navGrid.Width() * game->navGrid.Height() : 0;
    // An empty grid has no cell to draw: the bot travels nowhere.
    if (cells <= 0) {
      rethink = 1;
      actionRoutine = nullptr;
      action = kActionNone;
      return false;
    }
    // Cells are numbered row by row: in a grid 10 wide, 37 is column 7, row 3.
    const int32_t r = std::rand() % cells;
    to = {r % game->navGrid.Width(), r / game->navGrid.Width()};
  }
  PlanPath(to);
  // Without a path the bot would stand idle until the deadline, so it asks for a new pick instead.
  if (pathActive == 0) {
    rethink = 1;
    actionRoutine = nullptr;
    action = kActionNone;
    return false;
  }
  actionRoutine = &BotMech::TravelStep;
  action = kActionTravel;
  rethink = 0;
  actionDeadline = GameTime + kActionSeconds;
  return true;
}

void BotMech::TravelStep() {
  if (pathActive != 0) return;
  actionRoutine = nullptr;
  action = kActionNone;
}
