// The mech's frame: smoke, fire and item use, steering, dashes, travel, filing and facing.
#include <cmath>
#include <cstdlib>

#include "base/frame_clock.h"
#include "game/game.h"
#include "game/input/command_bits.h"
#include "game/match_game.h"
#include "game/mechs/mech.h"
#include "game/world/block.h"

namespace {

constexpr int16_t kSmokeBelowHealth = 50;
constexpr double kFastSmokeSeconds = 0.2;
constexpr int kSmokeSpreadPixels = 20;
constexpr int32_t kEffectSmoke = 10;
constexpr double kItemUseSeconds = 1;
constexpr float kDashFactor = 2.42f;
constexpr float kTopSpeedFactor = 2.5f;
// The longest move that meets walls in one piece: deeper into a wall of 45-pixel pieces, the
// push out of one piece can go sideways into the next.
constexpr double kLongestStepPixels = 6;
// Multiplying by this turns a position into a cell number: x = 100 gives 2.22, so column 2.
constexpr float kCellPixelsInverse = 1.0f / 45;
constexpr double kDegreesPerRadian = 57.2958;
constexpr int kAimHeadingOffset = 90;
constexpr int kDegreesPerGroup = 45;
constexpr int kDirectionGroups = 8;
constexpr int kFramesPerGroup = 6;
constexpr float kStandingSpeed = 0.1f;
constexpr float kFramesPerSpeed = 1.25f;
constexpr uint32_t kDashBits =
    CommandBits::kDashUp | CommandBits::kDashDown | CommandBits::kDashLeft | CommandBits::kDashRight;

// Gives -19 to 19; zero comes up twice as often as any other value, because both signs lead to it.
int SignedSpread() {
  const int offset = std::rand() % kSmokeSpreadPixels;
  return std::rand() % 2 == 0 ? -offset : offset;
}

// Loops because the walking angle less the aim heading can lie more than one full turn below zero.
int WrapDegrees(int degrees) {
  while (degrees < 0) degrees += 360;
  while (degrees >= 360) degrees -= 360;
  return degrees;
}

}  // namespace

// The order matters: Dash adds to the velocity Steer has limited, Travel caps the sum and moves,
// the sectors are updated from the new position, and Face picks the frame from the speed Travel
// computed.
void Mech::Update() {
  if (active == 0) return;
  EmitSmoke();
  FireAndUseItem();
  Steer();
  Dash();
  Travel();
  if (Game* game = MatchGame()) game->UpdateSectors(this);
  Face();
}

void Mech::EmitSmoke() {
  if (health >= kSmokeBelowHealth) return;
  // Whole-number division sets the pace: health 49 gives 4 - 1 = 3 seconds between puffs, 20 gives
  // 1, and below 20 the result is zero or less, so the fast interval applies.
  const int seconds = health / 10 - 1;
  smokeInterval = seconds <= 0 ? kFastSmokeSeconds : seconds;
  if (GameTime < nextSmokeTime) return;
  const int offsetX = SignedSpread();
  const int offsetY = SignedSpread();
  nextSmokeTime = GameTime + smokeInterval;
  if (Game* game = MatchGame())
    game->effects.Spawn(kEffectSmoke, {x + offsetX, y + offsetY}, {velocityX, velocityY}, {0, 0});
}

void Mech::FireAndUseItem() {
  if (Weapon* weapon = CurrentWeapon()) {
    if (commands & CommandBits::kPrimaryFire) weapon->PrimaryFire();
    if (commands & CommandBits::kSecondaryFire) weapon->SecondaryFire();
    weapon->Update();
  }
  if (commands & CommandBits::kUseItem) {
    if (item.hasItem != 0 && GameTime >= itemUseTime) {
      item.UseSpecial();
      itemUseTime = GameTime + kItemUseSeconds;
    }
    // Cleared even when the item could not be used, so a press during the one-second wait is lost
    // rather than kept. The fire bits stay set here.
    commands &= ~CommandBits::kUseItem;
  }
  // A shield ends here when its time is up, or in TakeHit when its points run out.
  if (item.ShieldRunning() && item.activeUntil < GameTime) item.Clear();
}

// Turns the held keys into a wanted velocity and moves the current one toward it by a limited
// change. Positive y is up; up wins over down and left over right when both are held.
void Mech::Steer() {
  // With no key held the mech steers against its own motion.
  float wishY = (commands & CommandBits::kMoveUp)     ? walkSpeed
                : (commands & CommandBits::kMoveDown) ? -walkSpeed
                                                      : -std::floor(velocityY);
  float wishX = (commands & CommandBits::kMoveLeft)    ? -walkSpeed
                : (commands & CommandBits::kMoveRight) ? walkSpeed
                                                       : -std::floor(velocityX);
  // Scaling to length 1 keeps diagonals from being faster: up and left together give about 0.71 of
  // the walking speed on each axis. A zero wish is left alone to avoid dividing by zero.
  if (const float length = std::hypot(wishX, wishY); length > 0) {
    wishX /= length;
    wishY /= length;
  }
  float changeX = walkSpeed * wishX - velocityX, changeY = walkSpeed * wishY - velocityY;
  // Both parts shrink by the same factor, so the limit shortens the change but keeps its
  // direction.
  if (const float length = std::hypot(changeX, changeY); length > accelerationLimit) {
    changeX *= accelerationLimit / length;
    changeY *= accelerationLimit / length;
  }
  accelerationX = changeX / mass;
  accelerationY = changeY / mass;
  const double scale = static_cast<double>(GameSpeedPercent) / (FrameRate + 1);
  velocityX = static_cast<float>(velocityX + accelerationX * scale);
  velocityY = static_cast<float>(velocityY + accelerationY * scale);
}

// Adds one burst along a single axis, checked in the order up, down, left, right. It bypasses the
// acceleration limit, so only the cap in Travel bounds it.
void Mech::Dash(double cooldownSeconds) {
  if (GameTime >= dashReadyTime && (commands & kDashBits) != 0) {
    const float boost = accelerationLimit * kDashFactor * walkSpeed;
    if (commands & CommandBits::kDashUp)
      velocityY += boost;
    else if (commands & CommandBits::kDashDown)
      velocityY -= boost;
    else if (commands & CommandBits::kDashLeft)
      velocityX -= boost;
    else
      velocityX += boost;
    dashReadyTime = GameTime + cooldownSeconds;
  }
  // Dash presses made before the cooldown ends are dropped, not saved for later.
  commands &= ~kDashBits;
}

void Mech::Travel() {
  previousX = x;
  previousY = y;
  speed = std::hypot(velocityX, velocityY);
  directionX = speed > 0 ? velocityX / speed : 0;
  directionY = speed > 0 ? velocityY / speed : 0;
  // The velocity itself is cut, not just this frame's move, so steering in the next frame starts
  // from the capped value.
  if (const float top = kTopSpeedFactor * walkSpeed; speed > top) {
    velocityX = directionX * top;
    velocityY = directionY * top;
    speed = top;
  }
  const double scale = static_cast<double>(GameSpeedPercent) / FrameRate;
  Game* game = MatchGame();
  const double length = static_cast<double>(speed) * scale;
  if (game == nullptr || length <= kLongestStepPixels) {
    x = static_cast<float>(x + velocityX * scale);
    y = static_cast<float>(y + velocityY * scale);
  } else {
    // A move of 20 pixels gives 20 / 6 = 3.33, rounded up to 4 steps of 5 pixels.
    TravelInSteps(*game, static_cast<int>(std::ceil(length / kLongestStepPixels)), scale);
  }
  cellColumn = static_cast<int32_t>(x * kCellPixelsInverse);
  cellRow = static_cast<int32_t>(y * kCellPixelsInverse);
  cellIndex = cellRow * static_cast<int32_t>(game != nullptr ? game->cellsAcross : 0) + cellColumn;
  PlaceBox();
}

// A long move (a dash, or a low frame rate) goes in short steps, each stopped at the blocks it
// meets as a walk is: a move deep into a wall can otherwise be pushed out sideways into the
// wall's next block, which pushes it back, and the mech stays inside.
void Mech::TravelInSteps(Game& game, int steps, double scale) {
  const float startX = x, startY = y;
  const double part = scale / steps;
  for (int i = 0; i < steps; ++i) {
    // While a step's blocks are handled, the previous position is the start of that step, not of
    // the whole move.
    previousX = x;
    previousY = y;
    x = static_cast<float>(x + velocityX * part);
    y = static_cast<float>(y + velocityY * part);
    PlaceBox();
    // The box is rebuilt after each block because the collision can shift the mech, and later
    // overlap tests need its new edges.
    ForEachOverlappingBlock(game.sectors, *this, [this](GameObject& block) {
      CollideStatic(static_cast<Block&>(block));
      PlaceBox();
      return false;
    });
  }
  // Puts back the frame's starting point, so previousX and previousY mean the same after a stepped
  // move as after a single one.
  previousX = startX;
  previousY = startY;
}

// Must follow every change of x or y. Since y grows upward, top is the larger value.
void Mech::PlaceBox() {
  top = y + halfHeight;
  left = x - halfWidth;
  bottom = y - halfHeight;
  right = x + halfWidth;
}

// Sets the aim heading, then the walking direction relative to it, so the walking frames depend on
// whether the mech moves with or across its aim.
void Mech::Face() {
  int aim = static_cast<int>(std::atan2(aimDirectionY, aimDirectionX) * kDegreesPerRadian + kAimHeadingOffset);
  if (aim < 0)
    aim += 360;
  else if (aim >= 360)
    aim -= 360;
  aimHeading = static_cast<int16_t>(aim);
  const int walking = WrapDegrees(static_cast<int>(std::atan2(velocityY, velocityX) * kDegreesPerRadian - aimHeading));
  heading = static_cast<int16_t>(walking);
  // Adding the remainder rounds to the nearest group: 22 degrees gives 44 / 45 = 0, 23 gives 46 /
  // 45 = 1. From 338 degrees on the result is 8, which the last remainder turns back to 0.
  directionGroup = static_cast<uint8_t>(((walking + walking % kDegreesPerGroup) / kDegreesPerGroup) % kDirectionGroups);
  if (speed < kStandingSpeed) {
    frame = 0;
    return;
  }
  // Frame 0 is for standing, so steps run from 1 to 6: speed 2 gives 1 + 2 = 3, and speed 4 or
  // more gives 6. The highest frame is 7 * 6 + 6 = 48.
  const int step = std::min(kFramesPerGroup, 1 + static_cast<int>(kFramesPerSpeed * speed));
  frame = static_cast<int8_t>(directionGroup * kFramesPerGroup + step);
}
