/*
 * Holds the steps the loading screens share: textures, sprites, slides, the opening picture and
 * the dots. Engine calls go through the one engine set by AttachLoadScreens and are skipped while
 * there is none. The functions that loop until they are done call Tick on each pass, so the
 * attached callback keeps running meanwhile. SlideStep, TurnMech and Dots only calculate, and the
 * callers draw with their results.
 */
#include "frontend/load_screen_parts.h"

#include <cmath>
#include <utility>

#include "base/frame_clock.h"
#include "frontend/loading_screens.h"
#include "platform/time.h"

namespace load_screens {

namespace {

constexpr unsigned long kScreenPriority = TexLoadPriority::Lowest;
// Half of a 1024 by 768 screen.
constexpr float kHalfHeight = 384, kHalfWidth = 512;
constexpr double kOpeningSpeed = 2000;  // inset pixels per second
// A slide whose clock stands still must still end.
constexpr int kMostSlidePasses = 100000;

// Borrowed, not owned: it has to stay valid until another engine or null is attached.
VELDRAKON* attachedEngine = nullptr;
std::function<void()> attachedTick;

}  // namespace

VELDRAKON* Engine() { return attachedEngine; }

void Tick() {
  if (attachedTick) attachedTick();
}

void Present(unsigned long flags) {
  if (attachedEngine) attachedEngine->Blt(flags);
}

void LoadGroup(const char* file, long group, int copy) {
  if (attachedEngine) attachedEngine->LoadTexturePalettes(file, group, kScreenPriority, copy);
}

void LoadMechGroup() {
  VELDRAKON* engine = Engine();
  if (!engine) return;
  LoadGroup("textures\\MechPreview.tex", kMechGroup);
  engine->SetTexTransType(TexTransType::ColorKey, kMechGroup, kVkAllPalettes);
  engine->SetTexFilterMethod(TexFilterMethod::Bilinear, 0, kMechGroup, kVkAllPalettes);
  engine->ScaleTexPalette(2.0, 2.0, kMechGroup, kVkAllPalettes);
}

// Returns null without an engine or when creation fails, so callers test the result. The sprite is
// given back through ReleaseSprite.
___VKSPRITE___* MakeSprite(long group, long palette, long zOrder, unsigned long caps) {
  VELDRAKON* engine = Engine();
  ___VKSPRITE___* sprite = nullptr;
  if (!engine || engine->CreateSpriteBase(sprite, kVkTopLayer, zOrder, 1, caps) != kVkOk) return nullptr;
  sprite->SetMapMode(SpriteMapMode::Ideal);
  sprite->BindFrame(0, group, palette, 0);
  return sprite;
}

// Clears the caller's pointer even when the sprite is no longer valid, so a second call does
// nothing.
void ReleaseSprite(___VKSPRITE___*& sprite) {
  if (sprite != nullptr && sprite->IsValid()) sprite->Release();
  sprite = nullptr;
}

void ShowOnlyTopLayer() {
  if (!attachedEngine) return;
  // Disabling comes first, because it covers all layers and would switch the top one off again.
  attachedEngine->DisableLayer(kVkAllLayers);
  attachedEngine->EnableLayer(kVkTopLayer);
}

void HoldForShortestShow(uint32_t startMs, uint32_t shortestMs, void (*update)()) {
  // The unsigned difference stays right when the tick count wraps: from 0xFFFFFFF0 to 0x10 is 32
  // ms.
  while (plat::TickCount() - startMs < shortestMs) {
    Tick();
    update();
    plat::Sleep(0);
  }
}

// Moves one frame towards the target, at topSpeed outside the ramp and slower in proportion inside
// it. Speeds are pixels per frame at 100 frames a second: topSpeed 8, ramp 100 and 50 pixels to go
// give speed 4, so 4 pixels at 100 frames a second and 8 at 50. Within one pixel it lands exactly
// on the target.
float SlideStep(float position, float target, float topSpeed, float ramp, double frameRate) {
  const float d = target - position;
  const float distance = std::fabs(d);
  if (distance <= 1) return target;
  const float speed = distance >= ramp ? topSpeed : topSpeed * distance / ramp;
  return position + (d / distance) * speed * 100 / static_cast<float>(frameRate);
}

// Draws and presents each position before asking goOn, so at least one frame is shown and the last
// position is on screen when it returns.
void Slide(float from, float to, float topSpeed, float ramp, const std::function<bool(float)>& goOn,
           const std::function<void(float)>& draw) {
  float y = from;
  for (int pass = 0; pass < kMostSlidePasses; ++pass) {
    Tick();
    y = SlideStep(y, to, topSpeed, ramp, FrameRate);
    draw(y);
    Present();
    if (!goOn(y)) return;
  }
}

// Uncovers the picture by shrinking the layer's insets from half the screen to nothing, and
// returns only when both are used up.
void OpenFromCentre(___VKSPRITE___* background) {
  VELDRAKON* engine = Engine();
  if (!engine) return;
  float vertical = kHalfHeight, horizontal = kHalfWidth;
  // Only the first pass moves at half speed, so the picture does not jump open.
  while (vertical > 0 || horizontal > 0) {
    Tick();
    const float step = static_cast<float>(kOpeningSpeed / FrameRate);
    // At 100 frames a second the step is 20: the insets go from 384 and 512 to 374 and 502, then
    // to 354 and 482.
    vertical -= vertical >= kHalfHeight ? step / 2 : step;
    horizontal -= horizontal >= kHalfWidth ? step / 2 : step;
    engine->ClipLayer(kVkTopLayer, vertical, horizontal, vertical, horizontal);
    if (background) background->Blt(0, 0, 0);
    Present();
  }
}

// Returns how many dots to light, running 0, 1, 2, 3 and back to 0, at most one step per call. The
// first call only starts the timer. Times are compared as signed differences, so a wrapping tick
// count does no harm.
uint32_t Dots::Advance(uint32_t nowMs) {
  if (!started) {
    started = true;
    dueMs = nowMs + kIntervalMs;
    return count;
  }
  // A timer due more than one interval ahead means the clock went back: it starts over from now
  // rather than hold the dots until the clock catches up.
  if (static_cast<int32_t>(dueMs - nowMs) > static_cast<int32_t>(kIntervalMs)) dueMs = nowMs + kIntervalMs;
  if (static_cast<int32_t>(nowMs - dueMs) > 0) {
    count = (count + 1) % 4;
    // A slightly late call keeps the rhythm by counting from the old due time. One more than an
    // interval late starts from now, so missed steps are not made up in a burst.
    const bool farBehind = static_cast<int32_t>(nowMs - dueMs) > static_cast<int32_t>(kIntervalMs);
    dueMs = farBehind ? nowMs + kIntervalMs : dueMs + kIntervalMs;
  }
  return count;
}

void DrawDots(___VKSPRITE___* dots, uint32_t count, long captionGroup, long dotGroup, long dotPalette, float captionX,
              float captionY) {
  VELDRAKON* engine = Engine();
  if (!engine || !dots) return;
  const float dotWidth = float(engine->GetTexWidth(dotGroup, dotPalette));
  const float dotHeight = float(engine->GetTexHeight(dotGroup, dotPalette));
  const float x = captionX + float(engine->GetTexWidth(captionGroup, 0));
  // Two dot heights above the caption's lower edge: caption y 279, height 40 and dot height 10
  // give 299. UpdateLevelLoadScreen places its dimmed dots by the same sum, so change both
  // together.
  const float y = captionY + float(engine->GetTexHeight(captionGroup, 0)) - 2 * dotHeight;
  for (uint32_t i = 0; i < count; ++i) dots->Blt(x + float(i) * dotWidth, y, 0);
}

// The second remainder keeps the result within 0 to 359 for negative angles too: 355 gives 2, and
// -10 gives 357.
long TurnMech(long angle) {
  constexpr long kStepDegrees = 7, kFullTurn = 360;
  return ((angle + kStepDegrees) % kFullTurn + kFullTurn) % kFullTurn;
}

}  // namespace load_screens

// Replaces both the engine and the callback; an empty callback makes Tick do nothing.
void AttachLoadScreens(VELDRAKON* engine, std::function<void()> tick) {
  load_screens::attachedEngine = engine;
  load_screens::attachedTick = std::move(tick);
}
