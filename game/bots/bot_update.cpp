// The bot's frame: what it hears, perceives, decides and aims, then the mech step and the
// fire bits; and the mech step of a bot, which enters play by itself.
#include <cmath>

#include "base/frame_clock.h"
#include "game/bots/bot_mech.h"
#include "game/bots/bot_tables.h"
#include "game/game.h"
#include "game/input/command_bits.h"
#include "game/match_game.h"

namespace {

constexpr float kAimSnapPixels = 5;
constexpr float kAimStepPixels = 10;

}  // namespace

void BotMech::Update() {
  ProcessEvents();
  if (active == 0) {
    const Game* game = MatchGame();
    const uint32_t others = game != nullptr ? static_cast<uint8_t>(game->playerCount) - 1u : 0u;
    if (PtrArrayCount(enemies) + PtrArrayCount(allies) != others) RebuildLists();
    BalanceRole();
    Move();
    return;
  }
  FrameInPlay();
}

void BotMech::FrameInPlay() {
  if (pathActive != 0 && FollowPath()) {
    rethink = 1;
    pathActive = 0;
    ClearMovement();
    action = kActionNone;
  }
  Perceive();
  if (actionRoutine != nullptr) (this->*actionRoutine)();
  if (thinkRoutine != nullptr) (this->*thinkRoutine)();
  if (threatCount != 0) {
    Dodge();
    threatCount = 0;
  }
  AimAndFire();
  EaseAimPoint();
  const int32_t point[2] = {aimX, aimY};
  SetAimPoint(point);
  Move();
  FireFromBits();
  previousCommands = commands;
}

void BotMech::EaseAimPoint() {
  // A target that is not a finite number never becomes an aim point.
  if (!std::isfinite(aimTargetX) || !std::isfinite(aimTargetY)) return;
  const auto pointX = static_cast<float>(aimX), pointY = static_cast<float>(aimY);
  if (pointX == aimTargetX && pointY == aimTargetY) return;
  const float dx = aimTargetX - pointX, dy = aimTargetY - pointY;
  const float length = std::hypot(dx, dy);
  if (length < kAimSnapPixels) {
    aimX = static_cast<int32_t>(aimTargetX);
    aimY = static_cast<int32_t>(aimTargetY);
    return;
  }
  aimX += static_cast<int32_t>(dx / length * kAimStepPixels);
  aimY += static_cast<int32_t>(dy / length * kAimStepPixels);
}

void BotMech::FireFromBits() {
  Weapon* weapon = CurrentWeapon();
  if (weapon == nullptr) return;
  if (commands & CommandBits::kPrimaryFire) weapon->PrimaryFire();
  if (commands & CommandBits::kSecondaryFire) weapon->SecondaryFire();
  weapon->Update();
}

void BotMech::Move() {
  if (active == 0) {
    if (respawnTime < GameTime) {
      x = previousX;
      y = previousY;
      SpawnIn();
      Reset();
    }
    return;
  }
  if (health <= 0) {
    Die(kDeathKilled);
    return;
  }
  // Bots fire in their own frame and use repair kits as they aim; a shield runs out by itself.
  EmitSmoke();
  Steer();
  Dash(dashCooldown);
  Mech::Travel();
  if (Game* game = MatchGame()) game->UpdateSectors(this);
  Face();
}

bool BotMech::OnCollide(GameObject* other) {
  if (other->kind != kKindProjectile) return Mech::OnCollide(other);
  // Bots play only where kills are decided, on a host or in practice.
  HitByProjectile(*other, true);
  return false;
}
