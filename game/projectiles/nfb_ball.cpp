/*
 * Runs a ball that bounces off blocks or sticks to them, then bursts into pellets when its life
 * ends. OnCollide shortens the life and lets Bounce choose between sticking and reflecting, while
 * Update keeps the clock running in both states. A direct mech hit takes another path: it removes
 * the ball without going through Explode, so no pellets appear. Hit damage and knockback are
 * applied just where DecidesDamage holds; sound and effect need only a game.
 */
#include "game/effect_system.h"
#include "game/game.h"
#include "game/mechs/mech.h"
#include "game/projectiles/projectiles.h"
#include "game/protocol/host_events.h"
#include "game/sound_cues.h"
#include "game/world/block.h"
#include "sound/sound_ids.h"

namespace {

constexpr double kArmingSeconds = 0.12;
constexpr double kFrameSeconds = 0.025;
constexpr int kSpinFrames = 12;
constexpr int kHeadingOffset = 180;
constexpr double kBounceLifeSeconds = 1;
// Compared with the cosine of the angle between the reversed flight direction and the normal. For
// unit vectors, 0.6 means that hits within about 53 degrees of head-on stick and flatter ones
// bounce.
constexpr float kStickAbove = 0.6f;
constexpr float kBounceSpeed = 8.2f;
constexpr int8_t kStuckFrameTop = 15, kStuckFrameRight = 12, kStuckFrameBottom = 13, kStuckFrameLeft = 14;
constexpr int32_t kEffectBurst = 3;
constexpr int kPellets = 8;
constexpr float kEvenPelletSpeed = 9.0f, kOddPelletSpeed = 9.2f;
constexpr uint8_t kPelletDamage = 4;
constexpr float kFreeSpreadStart = -16, kFreeSpreadStep = 4;
constexpr float kStuckSpreadStart = -4, kStuckSpreadStep = 1;

int8_t StuckFrame(WorldPoint normal) {
  if (normal.y > 0) return kStuckFrameTop;
  if (normal.x > 0) return kStuckFrameRight;
  if (normal.y < 0) return kStuckFrameBottom;
  return kStuckFrameLeft;
}

}  // namespace

NfbBall::NfbBall(const SpriteRecord* sprite) : Projectile(kKindProjectile, kNfbBall, sprite) { blastFlag = 1; }

void NfbBall::Launch(uint32_t ownerIdValue, uint32_t teamValue, WorldPoint position, WorldPoint direction,
                     float launchSpeed, float extra, double lifetimeSeconds, uint8_t damageValue,
                     const WorldPoint* target) {
  Projectile::Launch(ownerIdValue, teamValue, position, direction, launchSpeed, extra, lifetimeSeconds, damageValue,
                     target);
  burstX = direction.x;
  burstY = direction.y;
  armTime = Now() + kArmingSeconds;
  stuck = 0;
  frameTime = Now() + kFrameSeconds;
  HeadAlong(kHeadingOffset);
}

void NfbBall::Update() {
  Arm();
  if (Now() > lifeEnd) {
    Kill();
    return;
  }
  // Comes after the life test, so a stuck ball still bursts on time. It also keeps the spin from
  // overwriting the stuck frame.
  if (stuck != 0) return;
  if (Now() >= frameTime) {
    frame = static_cast<int8_t>((frame + 1) % kSpinFrames);
    frameTime = Now() + kFrameSeconds;
  }
  Move();
}

void NfbBall::Draw() {
  // Stuck frames are chosen by block side, so they are drawn without the flight heading.
  if (stuck != 0)
    GameObject::Draw();
  else
    DrawRotated();
}

bool NfbBall::OnCollide(GameObject* other) {
  // A stuck ball ignores its block, which would otherwise cost it more life and repeat the sound
  // at each contact.
  if (other->kind != kKindBlock || stuck != 0) return false;
  const auto& block = static_cast<const Block&>(*other);
  if (!StoppedBy(block)) return false;
  // Paid on sticking as well as on bouncing: with 2.5 s left, a ball has 1.5 s after the contact.
  lifeEnd -= kBounceLifeSeconds;
  Bounce(block);
  if (Game* game = World()) PlayAt(*game, kSoundNfbHit, x, y);
  return true;
}

void NfbBall::Bounce(const Block& block) {
  const BlockEdge edge = FindBlockEdge(*this, block);
  // Without a crossed edge the burst direction sends the ball straight back.
  const WorldPoint normal = edge.found ? edge.normal : WorldPoint{burstX, burstY};
  if (edge.found) MoveOutOfBlock(*this, block, normal);
  const float facing = -directionX * normal.x - directionY * normal.y;
  if (edge.found && facing > kStickAbove) {
    stuck = 1;
    frame = StuckFrame(normal);
    velocityX = velocityY = 0;
    return;
  }
  const WorldPoint reflected = Reflect({directionX, directionY}, normal);
  directionX = burstX = reflected.x;
  directionY = burstY = reflected.y;
  // The bounce speed replaces the launch speed instead of scaling it, so later bounces do not slow
  // the ball further.
  velocityX = directionX * kBounceSpeed;
  velocityY = directionY * kBounceSpeed;
  HeadAlong(kHeadingOffset);
}

void NfbBall::HitMech(Mech* mech) {
  Game* game = World();
  if (game != nullptr && DecidesDamage(*game)) {
    // In team games the shooter is spared with his team mates.
    if (mech->team == 0 || mech->team != team) mech->TakeHit(damage, ownerId, team);
    Knockback(*mech, ballMass);
    SendCorrectionToClients(*game, *mech);
  }
  // A ball that hits a mech does not burst.
  remove = 1;
  if (game != nullptr) {
    PlayAt(*game, kSoundNfbXplode, x, y);
    game->effects.SpawnAt(kEffectBurst, {x, y});
  }
}

void NfbBall::Explode() {
  remove = 1;
  Game* game = World();
  if (game == nullptr) return;
  PlayAt(*game, kSoundNfbXplode, x, y);
  game->effects.SpawnAt(kEffectBurst, {x, y});
  // Free pellets get spreads -16, -12 and so on up to 12; stuck ones get -4 to 3, a much narrower
  // fan.
  const float start = stuck != 0 ? kStuckSpreadStart : kFreeSpreadStart;
  const float step = stuck != 0 ? kStuckSpreadStep : kFreeSpreadStep;
  for (int i = 0; i < kPellets; ++i) {
    Projectile* pellet = TakeProjectile(*game, kPellet);
    // An empty pool shortens the burst; pellets already launched fly on.
    if (pellet == nullptr) break;
    // The zero is the pellet's arming delay, so it arms at its first Arm call.
    pellet->Launch(ownerId, team, {x, y}, {burstX, burstY}, i % 2 == 0 ? kEvenPelletSpeed : kOddPelletSpeed,
                   start + static_cast<float>(i) * step, 0, kPelletDamage, nullptr);
  }
}
