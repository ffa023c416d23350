// What a bot shoots and how: the target of the frame, the aim with its skill's error, the test
// that the aim is good enough, and the weapon it prefers.
#include <cmath>
#include <cstdlib>

#include "base/containers/vec2.h"
#include "base/frame_clock.h"
#include "game/bots/bot_mech.h"
#include "game/bots/bot_tables.h"
#include "game/game.h"
#include "game/input/command_bits.h"
#include "game/match_game.h"

namespace {

constexpr int16_t kRepairBelowHealth = 50;
constexpr double kAimErrorSeconds = 2.5;
constexpr int kAimErrorPixels = 10;
constexpr uint8_t kLeadMode = 0, kExactMode = 1;
constexpr float kLowSkillAim = 0.8f, kHighSkillAim = 0.9f;
constexpr uint8_t kFirstPreciseSkill = 2;
// A squared distance, about 20.5 px.
constexpr float kNearAimPoint2 = 420;
constexpr double kWeaponOrderSeconds = 21;
constexpr double kWeaponCheckSeconds = 4.2;
constexpr int32_t kBoltGun = 0;
constexpr uint32_t kKindWeapon = 1;
constexpr uint32_t kFireBits = CommandBits::kPrimaryFire | CommandBits::kSecondaryFire;

// Indexed by currentWeapon, so the entries must stay in the order of the weapon indices.
constexpr BotMech::FireRoutine kFireRoutines[kWeaponCount] = {
    &BotMech::FireBoltGun,        &BotMech::FireShotgun,     &BotMech::FirePhangGun, &BotMech::FireRmpGun,
    &BotMech::FireHornetLauncher, &BotMech::FireRepeaterGun, &BotMech::FireSpassGun,
};

// An object that cannot move yields a zero velocity, which Lead treats as a standing target.
WorldPoint VelocityOf(const GameObject& object) {
  const auto* moving = dynamic_cast<const MovingObject*>(&object);
  return moving != nullptr ? WorldPoint{moving->velocityX, moving->velocityY} : WorldPoint{};
}

}  // namespace

void BotMech::AimAndFire() {
  if (item.hasItem != 0) {
    if (item.itemKind == kItemRepairKit) {
      if (health < kRepairBelowHealth) item.UseSpecial();
      commands |= CommandBits::kUseItem;
    }
  } else {
    // The use command stays set while a repair kit is held and is dropped here once the item is
    // gone.
    commands &= ~CommandBits::kUseItem;
  }
  Weapon* weapon = CurrentWeapon();
  if (weapon == nullptr) {
    if (weaponCheckTime < GameTime) ChooseWeapon();
    return;
  }
  if (currentEnemy == nullptr && droneTarget.object == nullptr) {
    // The fire routines are not reached without a target, so a fire bit still set from before has
    // to be cleared here.
    commands &= ~kFireBits;
    return;
  }
  FireTarget target;
  // A drone replaces the enemy only with a strictly higher score; a tie stays with the enemy. Its
  // direction is copied because AimTest reads aimDirectionX and aimDirectionY.
  if (droneTarget.object != nullptr && (currentEnemy == nullptr || droneTarget.score > currentEnemy->score)) {
    aimDirectionX = droneTarget.directionX;
    aimDirectionY = droneTarget.directionY;
    target = {droneTarget.object, droneTarget.distance2, droneTarget.visible, droneTarget.sightHit};
  } else {
    target = {currentEnemy->mech, currentEnemy->distance2, currentEnemy->visible, currentEnemy->sightHit};
  }
  if (target.object == nullptr) return;
  // Must run before the fire routine: it sets the aim vector that AimTest compares with the aim
  // direction.
  Lead(*target.object, weapon->speed);
  if (fireRoutine != nullptr) (this->*fireRoutine)(target, *weapon);
  // An empty weapon or the bolt gun makes the check due at once instead of after up to 4.2
  // seconds. It comes after the shot, which may have used the last round.
  if (weapon->ammo <= 0 || weapon->index == kBoltGun) weaponCheckTime = 0;
  if (weaponCheckTime < GameTime) ChooseWeapon();
}

void BotMech::Lead(const GameObject& target, float projectileSpeed) {
  // The error is redrawn every 2.5 seconds, not on each call. A divisor of 1 gives mode 0 every
  // time; larger ones let in the exact mode and then the offset modes. Mode 2 has k = 3, so each
  // offset runs from -30 to 29 px.
  if (aimErrorRefresh < GameTime) {
    aimMode = static_cast<uint8_t>(std::rand() % (aimErrorDivisor > 0 ? aimErrorDivisor : 1));
    aimErrorRefresh = GameTime + kAimErrorSeconds;
    const int k = aimMode + 1;
    aimOffsetX = static_cast<float>(std::rand() % (2 * kAimErrorPixels * k) - kAimErrorPixels * k);
    aimOffsetY = static_cast<float>(std::rand() % (2 * kAimErrorPixels * k) - kAimErrorPixels * k);
  }
  aimTargetX = target.x;
  aimTargetY = target.y;
  if (aimMode == kLeadMode) {
    const WorldPoint v = VelocityOf(target);
    // A standing target or a weapon without a projectile speed has no lead: the bot aims at it.
    if ((v.x != 0 || v.y != 0) && projectileSpeed > 0) {
      const Vec2 d{x - target.x, y - target.y};
      Vec2 q;
      Vec2Project({v.x, v.y}, d, q);
      // The flight time is the length of d without its projection q, divided by the projectile
      // speed. With 300 px left over and a speed of 600, t is 0.5, and a target moving at 100 is
      // led by 50 px.
      const float t = Vec2Length({d.x - q.x, d.y - q.y}) / projectileSpeed;
      const float leadX = target.x + t * v.x, leadY = target.y + t * v.y;
      // If the arithmetic gives no finite point, the aim stays on the target's own position.
      if (std::isfinite(leadX) && std::isfinite(leadY)) {
        aimTargetX = leadX;
        aimTargetY = leadY;
      }
    }
  } else if (aimMode != kExactMode) {
    aimTargetX += aimOffsetX;
    aimTargetY += aimOffsetY;
  }
  Vec2 aim{aimTargetX - x, aimTargetY - y};
  Vec2Normalize(aim);
  aimVectorX = aim.x;
  aimVectorY = aim.y;
}

// For unit vectors c is the cosine of the angle between them: above 0.8 is within about 37
// degrees, 0.9 about 26. A value of 0.85 passes at skill 1 and fails at skill 2. The line of sight
// is traced only once the angle passes.
bool BotMech::AimTest() const {
  const float c = aimVectorX * aimDirectionX + aimVectorY * aimDirectionY;
  const bool onTarget = skill < kFirstPreciseSkill ? c > kLowSkillAim : c >= kHighSkillAim;
  if (!onTarget) return false;
  TraceResult hit;
  return SightTest({x, y}, {static_cast<float>(aimX), static_cast<float>(aimY)}, {aimDirectionX, aimDirectionY},
                   kTraceStopAtFirst | kTraceOneWay, &hit);
}

// Offsets of 15 and 13 px give 394 and count as near; 15 and 14 give 421 and do not.
bool BotMech::NearAimPoint(const GameObject& target) const {
  const float dx = target.x - static_cast<float>(aimX), dy = target.y - static_cast<float>(aimY);
  return dx * dx + dy * dy < kNearAimPoint2;
}

void BotMech::PickWeaponOrder() {
  weaponOrder = kWeaponOrderTable[static_cast<size_t>(std::rand()) % kWeaponOrders];
  weaponOrderTime = GameTime + kWeaponOrderSeconds;
}

int8_t BotMech::CountWeapons() const {
  int8_t n = 0;
  for (uint32_t index : weaponOrder) {
    const Weapon* weapon = WeaponAt(static_cast<int32_t>(index));
    if (weapon != nullptr && weapon->owned != 0 && weapon->ammo != 0) ++n;
  }
  return n;
}

int32_t BotMech::BestWeapon(uint32_t* position, bool ownedOnly) const {
  // The order is read from its end, so the last entry is the most preferred. The decrement sits in
  // the test, so the body sees the last position down to 0 and the unsigned counter never indexes
  // after wrapping.
  for (uint32_t p = kWeaponCount; p-- > 0;) {
    const auto index = static_cast<int32_t>(weaponOrder[p]);
    const Weapon* weapon = WeaponAt(index);
    if (weapon == nullptr || weapon->owned == 0 || (!ownedOnly && weapon->ammo <= 0)) continue;
    *position = p;
    return index;
  }
  *position = 0;
  return 0;
}

void BotMech::SelectFireRoutine() {
  if (currentWeapon >= 0 && currentWeapon < kWeaponCount) fireRoutine = kFireRoutines[currentWeapon];
}

void BotMech::ChooseWeapon() {
  // Returns without moving weaponCheckTime, so the choice stays due and is tried again on a later
  // call.
  if (const Weapon* weapon = CurrentWeapon(); weapon != nullptr && !weapon->CanSwitch()) return;
  if (weaponOrderTime < GameTime) PickWeaponOrder();
  uint32_t position = 0;
  SelectWeapon(BestWeapon(&position, false));
  // Reads currentWeapon, so it has to follow SelectWeapon; an index out of range keeps the
  // previous routine.
  SelectFireRoutine();
  weaponCheckTime = GameTime + kWeaponCheckSeconds;
  // Left with the bolt gun, the bot goes looking for a better weapon, unless it is already on an
  // errand. SeekItem keeps the current action if there is none to find.
  if (currentWeapon == kBoltGun && action != kActionItem && action != kActionGoToBase && action != kActionTravel) {
    SeekItem(kKindWeapon);
  }
}
