// Drawing one queued sprite entry through its frame's palette: rotated, stretched or plain,
// with the entry's clip margins as the blit's inset.
#include "engine/sprites/sprite_blit.h"

#include <cmath>

#include "engine/textures/texpal.h"

namespace {

long Trunc(double v) { return static_cast<long>(v); }

// Sizes and margins in ideal units as pixels; what is not a number, or beyond any surface, has
// no pixel size (margins become 0, stretched sizes draw nothing).
constexpr double kFar = 1e9;
bool Measurable(double v) { return std::isfinite(v) && std::fabs(v) < kFar; }
long MarginPixels(double v) { return Measurable(v) ? Trunc(v) : 0; }

long DrawEntry(const VkSpriteDraw& d) {
  if (!d.palette || d.texture < 0) return 0;
  const ___VKSPRITE___::Entry& e = *d.entry;
  const auto k = static_cast<uint32_t>(d.texture);
  RECT inset{0, 0, 0, 0};
  const RECT* margins = nullptr;
  if (d.caps & SpriteCaps::Clip) {
    // A palette whose scale zone tripped draws at its own render scale.
    const bool own = d.palette->IsScaleTripped() != 0;
    const double sx = own ? d.palette->GetRenderScaleX() : d.scaleX;
    const double sy = own ? d.palette->GetRenderScaleY() : d.scaleY;
    inset = RECT{MarginPixels(e.clipLeft * sx), MarginPixels(e.clipTop * sy), MarginPixels(e.clipRight * sx),
                 MarginPixels(e.clipBottom * sy)};
    margins = &inset;
  }
  if ((d.caps & SpriteCaps::Rotate) && e.angle != 0)
    return d.palette->BltTexRotate(k, d.x, d.y, e.angle, d.view, margins);
  if ((d.caps & SpriteCaps::Stretch) && (e.width > 0 || e.height > 0)) {
    // Only one side given is no size at all: nothing is drawn.
    if (e.width <= 0 || e.height <= 0) return 0;
    if (!Measurable(e.width * d.scaleX) || !Measurable(e.height * d.scaleY)) return 0;
    const RECT dest{d.x, d.y, d.x + Trunc(e.width * d.scaleX), d.y + Trunc(e.height * d.scaleY)};
    // Stretching in software reads the palette surface pixel by pixel: keep it in system
    // memory. A failed move has logged its reason and left no surface, so the blit reports it.
    if (!d.hardwareStretch) d.palette->MoveToSystemMemory(nullptr);
    return d.palette->BltTexStretch(k, &dest, d.view, margins);
  }
  return d.palette->BltTexClipped(k, d.x, d.y, d.view, margins);
}

VkSpriteBlitter g_blitter = DrawEntry;

}  // namespace

void VkSetSpriteBlitter(VkSpriteBlitter blitter) { g_blitter = blitter ? blitter : DrawEntry; }

long VkSpriteBlit(const VkSpriteDraw& draw) { return g_blitter(draw); }
