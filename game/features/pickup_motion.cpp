// How a pickup turns, pulses and is drawn.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "base/frame_clock.h"
#include "engine/veldrakon.h"
#include "game/features/pickup.h"
#include "game/game.h"
#include "game/match_game.h"

namespace {

constexpr double kSpawnFrameSeconds = 0.1;
constexpr float kSpawnTurnDegreesPerSecond = 45;
constexpr float kPulsePixelsPerSecond = 15;
constexpr float kPulseStartFactor = 2.2f, kPulseWidestFactor = 1.9f, kPulseNarrowestFactor = 1.3f;
constexpr double kPulseFrameSeconds = 0.15, kPulsePauseSeconds = 0.45;
constexpr size_t kBaseMarkerRow = 0;

bool CanStretch(const SpriteRecord* record) {
  if (record == nullptr || record->sprite == nullptr) return false;
  unsigned long caps = 0;
  record->sprite->GetCaps(&caps);
  return (caps & SpriteCaps::Stretch) != 0;
}

unsigned short FrameNumber(long frame) { return static_cast<unsigned short>(static_cast<int16_t>(frame)); }

}  // namespace

// One step is enough only while a frame turns less than a full circle: 370 becomes 10 and -30
// becomes 330, but 800 would become 440. Exactly 360 is kept.
float WrapDegrees(float degrees) {
  if (degrees > 360) return degrees - 360;
  if (degrees < 0) return degrees + 360;
  return degrees;
}

float Pickup::TurnThisFrame(float degreesPerSecond) { return static_cast<float>(degreesPerSecond / FrameRate); }

long Pickup::FrameCount(const SpriteRecord* record) {
  return record != nullptr && record->sprite != nullptr ? record->sprite->GetNumFrames() : 0;
}

void Pickup::TurnSpawnPoint() {
  if (Now() >= frameTime) {
    const long count = FrameCount(spriteRecord);
    frame = count > 0 ? static_cast<int8_t>((frame + 1) % count) : 0;
    frameTime = Now() + kSpawnFrameSeconds;
  }
  rotation = WrapDegrees(rotation + TurnThisFrame(kSpawnTurnDegreesPerSecond));
}

void Pickup::Pulse() {
  if (!CanStretch(spriteRecord)) {
    // A sprite that cannot stretch runs through its frames instead; Draw makes the same CanStretch
    // test and shows the chosen frame unstretched.
    StepFrames();
    return;
  }
  const float ox = spriteRecord->offsetX, oy = spriteRecord->offsetY;
  // A picture without width has nothing to pulse (and would divide by it).
  if (ox <= 0) return;
  if (pulseWidth <= 0) {
    // For an x offset of 32 the spread is -32 + 70 = 38, so the first width is 32 to 70; the
    // random start lets pickups pulse out of step with one another.
    const int spread = std::max(0, static_cast<int>(-ox) - static_cast<int>(-kPulseStartFactor * ox));
    pulseWidth = static_cast<float>(static_cast<int>(ox) + std::rand() % (spread + 1));
  }
  pulseWidth += static_cast<float>(pulseDirection * kPulsePixelsPerSecond / FrameRate);
  // The height follows the ratio of the offsets: offsets 32 and 16 with a width of 48 give 24.
  pulseHeight = pulseWidth * oy / ox;
  // With an x offset of 32 the turning points are 60 and 42. Testing for reaching or passing them,
  // not for equality, also brings a start at 70 or 32 back into range.
  if (std::floor(kPulseWidestFactor * ox) <= pulseWidth)
    pulseDirection = -1;
  else if (pulseWidth <= std::ceil(kPulseNarrowestFactor * ox))
    pulseDirection = 1;
}

void Pickup::StepFrames() {
  if (Now() < frameTime) return;
  const long count = FrameCount(spriteRecord);
  if (count <= 1) {
    frame = 0;
    return;
  }
  // The frames run back and forth with a longer pause at each end: of five frames, 3 steps to 4,
  // waits 0.45 seconds, then goes back down to 0.
  const long next = frame + pulseDirection;
  if (next <= 0 || next >= count - 1) {
    frame = static_cast<int8_t>(next <= 0 ? 0 : count - 1);
    pulseDirection = static_cast<int8_t>(next <= 0 ? 1 : -1);
    frameTime = Now() + kPulsePauseSeconds;
    return;
  }
  frame = static_cast<int8_t>(next);
  frameTime = Now() + kPulseFrameSeconds;
}

void Pickup::DrawRecord(const SpriteRecord* record, long frameNumber) const {
  if (record == nullptr || record->sprite == nullptr) return;
  record->sprite->Blt(x - record->offsetX, y + record->offsetY, FrameNumber(frameNumber));
}

void Pickup::DrawRotatedRecord(const SpriteRecord* record, double degrees, long frameNumber) const {
  if (record == nullptr || record->sprite == nullptr) return;
  record->sprite->RotateBlt(x - record->offsetX, y + record->offsetY, static_cast<long>(degrees),
                            FrameNumber(frameNumber));
}

void Pickup::Draw() {
  if (active != 0) {
    if (subtype < kFirstWeaponPickup) {
      DrawRotatedRecord(extraSprites[0], rotation, 0);
      DrawRecord(spriteRecord, frame);
      DrawRecord(extraSprites[1], 0);
    } else if (pulseWidth > 0 && CanStretch(spriteRecord)) {
      DrawPulsing();
    } else {
      DrawRecord(spriteRecord, frame);
    }
  }
  // Drawn whether or not the pickup is there, so its place stays marked until it returns; a drop,
  // which does not return, has no marker.
  if (subtype >= kFirstWeaponPickup && respawns != 0) DrawBaseMarker();
}

void Pickup::DrawPulsing() const {
  float left = x - pulseWidth / 2, top = y + pulseHeight / 2;
  // Stretched to a fraction of a pixel, a picture shimmers on a screen drawn at its own size.
  if (smallScreen != 0) left = std::floor(left), top = std::floor(top);
  spriteRecord->sprite->StretchBlt(left, top, pulseWidth, pulseHeight, FrameNumber(frame));
}

void Pickup::DrawBaseMarker() const {
  Game* game = MatchGame();
  if (game == nullptr) return;
  const auto misc = game->SpriteTable(GameSpriteTable::Orb);
  if (misc.size() > kBaseMarkerRow) DrawRecord(&misc[kBaseMarkerRow], 0);
}
