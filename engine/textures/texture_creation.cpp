// The frame's creation of missing palette surfaces: every inactive palette is activated for the
// current back buffer and render scales, then the null palette at the null-texture size.
#include "engine/textures/texture_creation.h"

#include <algorithm>

#include "engine/log.h"
#include "engine/textures/texpal.h"
#include "platform/display.h"

namespace {
constexpr int32_t kNullTextureCount = 10;
}  // namespace

long VELDRAKON::its_ActivatePalette(TEXPAL* palette) {
  if (palette == nullptr) return kVkFailed;
  return palette->Activate(its_Display.get(), its_BackBuffer, its_ScaleX, its_ScaleY, its_HWSupport) == 0 ? kVkOk
                                                                                                          : kVkFailed;
}

// Without a set size the texture is a square of a tenth of the ideal width, at least 1: a width of
// 1024 gives 102x102. A set size holds the width in its low 16 bits and the height above them, so
// 0x00400080 means 128x64, each capped at the ideal screen.
void VELDRAKON::its_NullTextureSize(long* width, long* height) const {
  long w = std::max(its_IdealWidth / 10, 1L), h = w;
  if (its_NullTexSize != 0) {
    w = std::min(static_cast<long>(its_NullTexSize & 0xFFFF), std::max(its_IdealWidth, 1L));
    h = std::min(static_cast<long>(its_NullTexSize >> 16), std::max(its_IdealHeight, 1L));
  }
  *width = w;
  *height = h;
}

long VELDRAKON::its_MakeNullPalette() {
  if (its_NullPalette == nullptr) return kVkFailed;
  long w = 0, h = 0;
  its_NullTextureSize(&w, &h);
  return its_NullPalette->CreateNullPalette(its_Display.get(), its_BackBuffer, kNullTextureCount,
                                            static_cast<int32_t>(w), static_cast<int32_t>(h), its_ScaleX,
                                            its_ScaleY) == 0
             ? kVkOk
             : kVkFailed;
}

// Stops at the first failure. Palettes activated before it stay active, so a later call skips them
// and resumes at the one that failed.
bool VELDRAKON::its_CreateMissingTextures(size_t* failed) {
  for (TEXPAL* p : its_Palettes) {
    if (p == nullptr || p->IsActive()) continue;
    if (its_ActivatePalette(p) != kVkOk) {
      *failed = p->GetIndex();
      return false;
    }
  }
  if (its_NullPalette != nullptr && !its_NullPalette->IsActive() && its_MakeNullPalette() != kVkOk) {
    long w = 0, h = 0;
    its_NullTextureSize(&w, &h);
    VkLogError("[EXCEPTION] COULD NOT CREATE NULL TEXTURE PALETTE OF SIZE %ldx%ld.", w, h);
    // Both flags are cleared only when the null palette fails; an ordinary palette's failure
    // leaves them to the caller.
    its_CompositionAllowed = 0;
    its_SurfacesReady = 0;
    // The caller's own message names a palette; this failure has said what it is.
    *failed = static_cast<size_t>(-1);
    return false;
  }
  return true;
}

bool VkRebuildPalette(VELDRAKON* engine, size_t index) { return engine->its_RebuildPaletteAt(index) == kVkOk; }

bool VkCreateMissingPaletteSurfaces(VELDRAKON* engine, size_t* failed) {
  return engine->its_CreateMissingTextures(failed);
}

// There is no IsActive test here, unlike in its_CreateMissingTextures, so an active palette goes
// through activation again. An index past the end or an empty slot gives kVkFailed.
long VELDRAKON::its_RebuildPaletteAt(size_t index) {
  if (index >= its_Palettes.size()) return kVkFailed;
  return its_ActivatePalette(its_Palettes[index]);
}
