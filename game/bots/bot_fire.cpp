// The fire routines of a bot, one per weapon: when to press, hold and release its primary
// (bit 9) and secondary (bit 10) fire.
#include <cstdlib>

#include "base/frame_clock.h"
#include "game/bots/bot_mech.h"
#include "game/input/command_bits.h"

namespace {

constexpr uint32_t kP = CommandBits::kPrimaryFire;
constexpr uint32_t kS = CommandBits::kSecondaryFire;
constexpr double kShotgunPrimary2 = 40000;  // 200 px
constexpr int kPhangChargeDraw = 10;
constexpr int kRmpReleaseDraw = 84;
constexpr int kRmpChargeDraws = 15;
constexpr uint8_t kRmpReleaseDamage = 20;
constexpr uint32_t kSolidBlock = 1;
constexpr int kHornetReleaseDraw = 84;
constexpr int kRepeaterLockDraw = 420;

// True on average once in n calls, so a roll made on each call gives a hold of random length. n
// must not be 0.
bool OneIn(int n) { return std::rand() % n == 0; }

// The weapon may fire now, and the target is within the bot's fire range.
bool Ready(const BotMech& bot, const FireTarget& target, const Weapon& weapon) {
  // Both sides of the range test are squared pixels: a fireRange2 of 250000 reaches targets closer
  // than 500 px.
  return weapon.nextFire < GameTime && weapon.ammo > 0 && static_cast<double>(bot.fireRange2) > target.distance2;
}

}  // namespace

void BotMech::FireBoltGun(const FireTarget& target, Weapon& weapon) {
  // When the weapon is ready but the aim test fails, neither bit changes, so a press already set
  // stays held.
  if (!Ready(*this, target, weapon))
    commands &= ~(kP | kS);
  else if (AimTest())
    commands |= kP;
}

void BotMech::FireShotgun(const FireTarget& target, Weapon& weapon) {
  if (Ready(*this, target, weapon) && AimTest())
    commands |= target.distance2 < kShotgunPrimary2 ? kP : kS;
  else
    commands &= ~(kP | kS);
}

void BotMech::FirePhangGun(const FireTarget& target, Weapon& weapon) {
  if (!Ready(*this, target, weapon)) {
    commands &= ~(kP | kS);
  } else if (OneIn(kPhangChargeDraw)) {
    // An unseen target uses up the roll and leaves both bits as they were.
    if (target.visible != 0) commands |= kS;
  } else if (AimTest()) {
    commands |= kP;
  } else {
    commands &= ~(kP | kS);
  }
}

void BotMech::FireRmpGun(const FireTarget& target, Weapon& weapon) {
  if (rmpGun.charging != 0) {
    // While charging, kS stays set until a 1-in-84 roll succeeds and a release condition holds.
    // This comes before Ready, whose failure would clear kS and end the charge early.
    if (!OneIn(kRmpReleaseDraw)) return;
    if (AimTest())
      commands &= ~kS;
    else if (target.sightHit.subtype != kSolidBlock && target.sightHit.material != kSolidBlock &&
             weapon.damage > kRmpReleaseDamage)
      commands &= ~kS;
    return;
  }
  if (!Ready(*this, target, weapon)) {
    commands &= ~(kP | kS);
  } else if (!OneIn(kRmpChargeDraws)) {
    // 14 of 15 ready calls start a charge; the remaining one tries a primary shot.
    commands |= kS;
  } else if (AimTest()) {
    commands |= kP;
  }
}

void BotMech::FireHornetLauncher(const FireTarget& target, Weapon& weapon) {
  if (hornetLauncher.loaded != 0) {
    // A loaded launcher keeps kP pressed; a winning roll with a failed aim test also leaves it
    // held until a later roll.
    if (!OneIn(kHornetReleaseDraw))
      commands |= kP;
    else if (AimTest())
      commands &= ~kP;
    return;
  }
  if (!Ready(*this, target, weapon))
    commands &= ~(kP | kS);
  else if (target.visible != 0)
    commands |= kP;
}

void BotMech::FireRepeaterGun(const FireTarget& target, Weapon& weapon) {
  if (Ready(*this, target, weapon)) {
    if (AimTest()) commands |= kP | kS;
    return;
  }
  // Reached also when the weapon is cooling down or out of ammo, so kS can be set without Ready.
  if (static_cast<double>(fireRange2) > target.distance2 && OneIn(kRepeaterLockDraw))
    commands |= kS;
  else
    commands &= ~(kP | kS);
}

void BotMech::FireSpassGun(const FireTarget& target, Weapon& weapon) {
  if (!Ready(*this, target, weapon)) {
    commands &= ~(kP | kS);
  } else if (target.visible != 0) {
    if (AimTest())
      commands |= kP;
    else
      commands &= ~(kP | kS);
  } else if (target.sightHit.subtype == kSolidBlock) {
    // A solid block in the line of sight stops fire; with another obstacle, kS needs only a near
    // aim point.
    commands &= ~(kP | kS);
  } else if (NearAimPoint(*target.object)) {
    commands |= kS;
  }
}
