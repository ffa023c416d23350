/*
 * Tracks which mech holds the pad, trades the pad's charge for that mech's health, and times the
 * refilling. Touch gives a free pad to the first mech and heals it at intervals; Update lets go of
 * a mech that has left or is out of play, and an active pad recharges only while no mech holds it.
 * Charge changes go through ChangeCharge, which also switches active off and on.
 */
#include "game/features/repair_pad.h"

#include <algorithm>
#include <cstdlib>

#include "base/frame_clock.h"
#include "game/game.h"
#include "game/maps/map_objects.h"
#include "game/match_game.h"
#include "game/mechs/mech.h"
#include "game/sound_cues.h"
#include "sound/sound_ids.h"

namespace {

constexpr int16_t kHealPoints = 5;
constexpr double kHealSeconds = 0.5;
constexpr double kEmptySeconds = 15;
constexpr int16_t kRechargePoints = 2;
constexpr double kRechargeSeconds = 1;
constexpr int kSparks = 5;
constexpr int32_t kEffectRepair = 9;
constexpr int kSparkSpreadPixels = 20;
constexpr float kSparkRisePixels = 25;
constexpr double kRingSpeedPerCharge = 4, kRingSlowdown = 1.5, kRingSpeedup = 1;
constexpr float kOuterRingDegreesPerSecond = 42;

float SignedSpread() {
  const int offset = std::rand() % kSparkSpreadPixels;
  return static_cast<float>(std::rand() % 2 == 0 ? -offset : offset);
}

}  // namespace

RepairPad::RepairPad(uint32_t columnValue, uint32_t rowValue)
    : Pickup(kKindMapFeature, kRepairPad, columnValue, rowValue) {}

void RepairPad::Touch(Mech* mech) {
  if (mech == nullptr) return;
  if (currentMech == nullptr) {
    currentMech = mech;
    // Zero is already past, so a newly arrived mech is healed on this same touch.
    nextHealTime = 0;
    chargeTime = 0;
  }
  if (mech != currentMech || Now() <= nextHealTime) return;
  Heal(*mech);
}

void RepairPad::Heal(Mech& mech) {
  const int health = mech.health + kHealPoints;
  // The last few points up to full health are free: no charge is spent and no wait begins, so a
  // mech already at full health does not drain the pad.
  if (health > kMechFullHealth) {
    mech.health = kMechFullHealth;
    return;
  }
  mech.health = static_cast<int16_t>(health);
  if (Game* game = MatchGame()) {
    for (int i = 0; i < kSparks; ++i) {
      const float px = mech.x + SignedSpread(), py = mech.y + SignedSpread() + kSparkRisePixels;
      game->effects.Spawn(kEffectRepair, {px, py}, {mech.velocityX, mech.velocityY},
                          {2 * mech.accelerationX, 2 * mech.accelerationY});
    }
    PlayAt(*game, kSoundRepairBay, x, y);
  }
  ChangeCharge(-kHealPoints);
  nextHealTime = Now() + kHealSeconds;
}

// Charge 0 still counts as active; only going below it empties the pad. From 90, eighteen heals of
// 5 reach 0, and the nineteenth gives -5, stored as 0 with a 15 second wait.
void RepairPad::ChangeCharge(int16_t delta) {
  charge = static_cast<int16_t>(charge + delta);
  if (charge >= kPadFullCharge) {
    charge = kPadFullCharge;
    chargeTime = 0;
    active = 1;
  } else if (charge < 0) {
    charge = 0;
    respawnTime = Now() + kEmptySeconds;
    active = 0;
  }
}

void RepairPad::Update() {
  if (currentMech != nullptr && (currentMech->active == 0 || !currentMech->CircleOverlap(*this))) currentMech = nullptr;
  if (active != 0) {
    Recharge();
    TurnInnerRing();
  } else if (Now() > respawnTime) {
    secondRingSpeed = 0;
    ChangeCharge(kPadFullCharge);
  }
  rotation = WrapDegrees(rotation + TurnThisFrame(kOuterRingDegreesPerSecond));
}

void RepairPad::Recharge() {
  if (currentMech != nullptr || charge >= kPadFullCharge) return;
  // 0 means no wait is running: the first call only starts one, and points are added when it ends.
  if (chargeTime == 0) {
    chargeTime = Now() + kRechargeSeconds;
  } else if (Now() >= chargeTime) {
    chargeTime = Now() + kRechargeSeconds;
    ChangeCharge(kRechargePoints);
  }
}

void RepairPad::TurnInnerRing() {
  const double wanted = kRingSpeedPerCharge * charge;
  // The speed steps apply per update, not per second: at charge 90 the wanted speed is 360,
  // reached from rest in 360 updates.
  if (secondRingSpeed > wanted)
    secondRingSpeed = std::max(wanted, secondRingSpeed - kRingSlowdown);
  else
    secondRingSpeed = std::min(wanted, secondRingSpeed + kRingSpeedup);
  secondRingAngle -= secondRingSpeed / FrameRate;
  while (secondRingAngle < 0) secondRingAngle += 360;
  while (secondRingAngle > 360) secondRingAngle -= 360;
}

void RepairPad::Draw() {
  DrawRotatedRecord(extraSprites[0], rotation, 0);
  DrawRotatedRecord(extraSprites[1], secondRingAngle, 0);
  DrawRecord(spriteRecord, frame);
}
