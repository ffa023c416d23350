// The null palette: ten noise textures that every unresolved texture reference draws from, so
// a missing group flickers on screen instead of vanishing. Also the engine object's hooks that
// make and destroy palettes and release their surfaces.
#include "engine/textures/null_palette.h"

#include <algorithm>
#include <new>

#include "engine/log.h"
#include "engine/textures/texpal.h"
#include "platform/surface.h"

namespace {

// Two values, neither of them the colour key 0.
void FillNoise(uint8_t* bits, long pitch, int width, int height, int depth) {
  // Covers the whole surface, so the spare rows and the spare column around the cells hold noise
  // too. Rows start at y * pitch because a surface row may be longer than its pixels.
  for (int y = 0; y < height; ++y) {
    uint8_t* row = bits + y * pitch;
    for (int x = 0; x < width; ++x) {
      const bool odd = (VELDRAKON::its_Rand() & 1) != 0;
      if (depth == 24) {
        const uint8_t v[3] = {odd ? uint8_t{1} : uint8_t{0xFF}, odd ? uint8_t{1} : uint8_t{0xFE},
                              odd ? uint8_t{1} : uint8_t{0xFE}};
        for (int i = 0; i < 3; ++i) row[x * 3 + i] = v[i];
      } else if (depth == 32) {
        // Written low byte first whatever the host's order: 0x00010001 gives the bytes 01 00 01 00
        // and 0xFFFEFFFE gives FE FF FE FF.
        const uint32_t v = odd ? 0x00010001u : 0xFFFEFFFEu;
        for (int i = 0; i < 4; ++i) row[x * 4 + i] = static_cast<uint8_t>(v >> (8 * i));
      } else {
        // Depths 15 and 16 both come here, at two bytes a pixel. Any other depth would be written
        // as if it were 16 bits, so the caller must reject it first.
        const uint16_t v = odd ? 0x0001 : 0xFFFE;
        row[x * 2] = static_cast<uint8_t>(v);
        row[x * 2 + 1] = static_cast<uint8_t>(v >> 8);
      }
    }
  }
}

}  // namespace

// Stacks n noise cells of one size in a single column, on one system-memory surface in the
// target's pixel format. Returns 0, or -1 on failure.
long TEXPAL::CreateNullPalette(plat::Display* device, plat::Surface* target, int32_t n, int32_t w, int32_t h,
                               double renderScaleX, double renderScaleY) {
  if (device == nullptr) {
    VkLogError("[EXCEPTION] Cannot create null palette: a rendering device was not specified.");
    return -1;
  }
  if (target == nullptr) {
    VkLogError("[EXCEPTION] Cannot create null palette: no blitting destination was specified.");
    return -1;
  }
  if (n < 1 || w < 1 || h < 1) return -1;
  // Only arguments that passed the checks get this far, so a rejected call leaves the palette's
  // present contents alone.
  Release();
  its_SetName("Null Palette");
  texCount_ = n;
  columns_ = 1;
  rows_ = n;
  transType_ = TexPalValue::kTransNone;
  index_ = 0;
  imageWidth_ = static_cast<uint32_t>(w);
  imageHeight_ = static_cast<uint32_t>(n) * static_cast<uint32_t>(h);
  frameWidth_ = w;
  frameHeight_ = h;
  renderScaleX_ = renderScaleX;
  renderScaleY_ = renderScaleY;
  // The cast cuts off the fraction, so a small scale could give 0: a width of 3 at 0.25 is 0.75,
  // which is cut to 0 and raised to 1.
  scaledFrameWidth_ = std::max(static_cast<int32_t>(w * renderScaleX), 1);
  scaledFrameHeight_ = std::max(static_cast<int32_t>(h * renderScaleY), 1);
  texWidth_ = w;
  texHeight_ = h;
  widenByOne_ = heightenByOne_ = 1;
  priority_ = 0;
  device_ = device;
  target_ = target;
  try {
    frameRects_.assign(static_cast<size_t>(n), RECT{});
    texOffsets_.assign(static_cast<size_t>(n), 0);
  } catch (const std::bad_alloc&) {
    VkLogError("[EXCEPTION] Out of memory: Could not allocate %d palette frame rects for tex pal %d of \"%s.\"", n, 0,
               "Null Palette");
    return -1;
  }
  // One spare row parts neighbouring cells. With a scaled height of 32 the cells start at rows 0,
  // 33 and 66, and cell 1 spans rows 33 to 65, the end excluded.
  const int32_t cellH = scaledFrameHeight_ + 1;
  const plat::Result made = plat::CreateOffscreenSurface(scaledFrameWidth_ + 1, n * cellH, target->Format(),
                                                         plat::MemoryPlacement::System, &surface_);
  if (!plat::Succeeded(made)) {
    VkLogError("[EXCEPTION] Cannot create tex pal #%d of \"%s\": Could not create DD surface: ", 0, "Null Palette");
    VkLogAppendPlatError(made);
    its_ReleaseSurface();
    return -1;
  }
  const int depth = surface_->Format().depth;
  if (depth != 15 && depth != 16 && depth != 24 && depth != 32) {
    VkLogError("[EXCEPTION] Cannot create NULL texture palette: %ld is an unsupported bit depth.",
               static_cast<long>(depth));
    its_ReleaseSurface();
    return -1;
  }
  surfaceBitDepth_ = static_cast<uint32_t>(depth);
  void* bits = nullptr;
  long pitch = 0;
  const plat::Result locked = surface_->Lock(nullptr, &bits, &pitch);
  if (!plat::Succeeded(locked)) {
    VkLogError("[EXCEPTION] Cannot create NULL texture palette texturing: ");
    VkLogAppendPlatError(locked);
    its_ReleaseSurface();
    return -1;
  }
  for (int32_t k = 0; k < n; ++k) {
    frameRects_[static_cast<size_t>(k)] = RECT{0, k * cellH, scaledFrameWidth_, k * cellH + scaledFrameHeight_};
    // Byte offset of the cell's first pixel from the start of the locked bits: cell 2 with a cellH
    // of 33 and a pitch of 128 begins at 8448.
    texOffsets_[static_cast<size_t>(k)] = static_cast<int32_t>(k * cellH * pitch);
  }
  FillNoise(static_cast<uint8_t*>(bits), pitch, surface_->Width(), surface_->Height(), depth);
  surface_->Unlock();
  colourKeyOn_ = 0;
  nullPalette_ = 1;
  active_ = 1;
  return 0;
}

// Returns null when memory runs out. The new object has no noise surface until CreateNullPalette
// has run on it.
TEXPAL* VkCreateNullPalette(VELDRAKON*) { return new (std::nothrow) TEXPAL(); }

void VkDestroyPalette(TEXPAL* palette) { delete palette; }

void VkReleasePaletteSurfaces(TEXPAL* palette) {
  if (palette != nullptr) palette->Deactivate();
}
