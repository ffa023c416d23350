// What the loading screens share: their engine, their texture groups and sprites, the caption
// slides, the opening from the centre and the cycling dots.
#pragma once
#include <cstdint>
#include <functional>

#include "engine/veldrakon.h"

namespace load_screens {

// The screens' fixed texture groups.
constexpr long kBackgroundGroup = 731;  // textures\LoadScreen.tex
constexpr long kLoadingGroup = 732;     // textures\loading.tex: caption, dot, dimmed dot
constexpr long kMechGroup = 733;        // textures\MechPreview.tex
constexpr long kLevelBoxGroup = 734;    // textures\levelload.tex
constexpr long kConnectGroup = 735;     // textures\connect.tex: caption, dot

// Null when the screens have no engine.
VELDRAKON* Engine();
// One step of the frame clock.
void Tick();
void Present(unsigned long flags = 0);

void LoadGroup(const char* file, long group, int copy = 0);
// The mech picture: colour-keyed, filtered and doubled.
void LoadMechGroup();
___VKSPRITE___* MakeSprite(long group, long palette, long zOrder, unsigned long caps);
void ReleaseSprite(___VKSPRITE___*& sprite);
// Only the top layer draws.
void ShowOnlyTopLayer();
// However quickly the load went, keeps a screen up, ticking the game and drawing it with update,
// until it has shown for shortestMs since startMs.
void HoldForShortestShow(uint32_t startMs, uint32_t shortestMs, void (*update)());

// The next position of a slide toward target: full speed (ideal pixels per hundredth of a
// second) until ramp away, slowing in proportion nearer, snapping on within a pixel.
float SlideStep(float position, float target, float topSpeed, float ramp, double frameRate);
// Slides from one y to another, drawing and presenting each pass while goOn holds.
void Slide(float from, float to, float topSpeed, float ramp, const std::function<bool(float)>& goOn,
           const std::function<void(float)>& draw);
// Opens the top layer from the centre of the screen, drawing the background each pass.
void OpenFromCentre(___VKSPRITE___* background);

// A screen's cycling dots: 0 to 3, one more every interval.
struct Dots {
  static constexpr uint32_t kIntervalMs = 500;
  bool started = false;
  uint32_t dueMs = 0;
  uint32_t count = 0;
  // The count at nowMs. A timer more than one interval behind starts over from now rather
  // than catch up dot by dot; one more than an interval ahead (the clock went back) too.
  uint32_t Advance(uint32_t nowMs);
};
// Draws count dots right after the caption at the foot of its line.
void DrawDots(___VKSPRITE___* dots, uint32_t count, long captionGroup, long dotGroup, long dotPalette, float captionX,
              float captionY);

// The mech's next angle, within 0-359.
long TurnMech(long angle);

}  // namespace load_screens
