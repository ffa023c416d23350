/*
 * Fires the shotgun's two shots, a fan of pellets and a single heavy ball. Both go through the
 * base weapon's steps in the same order: SpendShot decides whether anything happens, then come
 * recoil, the launch through Shoot, and ClearFireBits. The two share one ammunition count and one
 * refire wait, so either shot delays the other.
 */
#include <cstdlib>

#include "game/game.h"
#include "game/mechs/mech.h"
#include "game/projectiles/projectile.h"
#include "game/weapons/weapons.h"
#include "platform/time.h"
#include "sound/sound_ids.h"

namespace {

constexpr float kBlastRecoil = 1.0f;
constexpr float kMuzzlePixels = 30;
constexpr int32_t kEffectMuzzle = 10;
constexpr int kPellets = 8;
constexpr float kEvenPelletSpeed = 9.0f, kOddPelletSpeed = 9.2f;
constexpr int kFirstSpread = -4;
constexpr double kPelletArmingSeconds = 0.5;
constexpr float kBallRecoil = 2.25f;
constexpr float kBallSpeed = 8.2f;
constexpr double kBallLifetimeSeconds = 2;
constexpr int kBallDamageFactor = 8;
constexpr int32_t kEffectBall = 13;

}  // namespace

Shotgun::Shotgun(Mech* owner) : Weapon(owner, 1, 0, 1.5f, 10, 30, 4) {}

void Shotgun::PrimaryFire() {
  if (!SpendShot(refire)) return;
  Recoil(kBlastRecoil);
  // Reseeds the C library's one shared generator, so two blasts within the same tick start the
  // same rand sequence.
  std::srand(plat::TickCount());
  SoundAtOwner(kSoundShotgun);
  if (Game* game = World())
    game->effects.SpawnAt(kEffectMuzzle, {owner->x + owner->aimDirectionX * kMuzzlePixels,
                                          owner->y + owner->aimDirectionY * kMuzzlePixels});
  for (int i = 0; i < kPellets; ++i) {
    // Even pellets fly at 9.0 and odd ones at 9.2, which staggers the fan. The extra value runs
    // from -4 for the first pellet to 3 for the last, with 0 at i = 4.
    const float pelletSpeed = i % 2 == 0 ? kEvenPelletSpeed : kOddPelletSpeed;
    // A null means no further pellet can be had; those already launched fly on, and the round
    // stays spent.
    if (Shoot(kPellet, pelletSpeed, static_cast<float>(i + kFirstSpread), kPelletArmingSeconds, damage) == nullptr)
      break;
  }
  ClearFireBits();
}

void Shotgun::SecondaryFire() {
  if (!SpendShot(refire)) return;
  Recoil(kBallRecoil);
  // With the base damage of 4 the ball does 8 * 4 = 32. The product is cast to a byte, so a damage
  // above 31 would wrap.
  Projectile* ball =
      Shoot(kNfbBall, kBallSpeed, 0, kBallLifetimeSeconds, static_cast<uint8_t>(kBallDamageFactor * damage));
  if (ball == nullptr) return;
  EffectWith(*ball, kEffectBall);
  SoundAtOwner(kSoundNfbFire);
  ClearFireBits();
}
