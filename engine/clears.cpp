// Screen clears, and the discarding of a frame's queued drawing.
#include "engine/layer.h"
#include "engine/line_queue.h"
#include "engine/log.h"
#include "engine/sprites/sprite_layers.h"
#include "platform/surface.h"

namespace {
// A lost surface counts as a completed clear: the callers return kVkOk for it and log nothing.
bool LostOrOk(plat::Result r) { return plat::Succeeded(r) || r == plat::Result::SurfaceLost; }

plat::Result FillWith(plat::Surface& surface, const RECT* rect, unsigned char r, unsigned char g, unsigned char b) {
  return surface.Fill(rect, plat::PackColour(surface.Format(), r, g, b));
}
}  // namespace

// Screen access is released before the fill, and the whole surface is filled because the rectangle
// is null. ClearRender and ClearScreen reuse this result or call.
long VELDRAKON::ClearBackRender(unsigned char r, unsigned char g, unsigned char b) {
  if (!its_BackBuffer) return kVkNoDevice;
  its_ReleaseScreenAccess();
  const plat::Result result = FillWith(*its_BackBuffer, nullptr, r, g, b);
  if (LostOrOk(result)) return kVkOk;
  VkLogError("ClearBackRender() failed: ");
  VkLogAppendPlatError(result);
  return kVkFailed;
}

long VELDRAKON::ClearRender(unsigned char r, unsigned char g, unsigned char b) {
  if (!its_BackBuffer || !its_Primary || !its_SurfacesReady) return kVkNoDevice;
  its_ReleaseScreenAccess();
  const long back = ClearBackRender(r, g, b);
  if (back != kVkOk) {
    VkLogAppend(": internal ClearRender() exception.");
    return back;
  }
  // A stretch buffer that cannot be filled is logged, but the clear goes on and the return value
  // does not show it.
  if (its_StretchBuffer) {
    const plat::Result s = FillWith(*its_StretchBuffer, nullptr, r, g, b);
    if (!LostOrOk(s)) {
      VkLogError("[EXCEPTION] ClearRender() could not clear real time render stretch buffer: ");
      VkLogAppendPlatError(s);
    }
  }
  RECT dst, src;
  // Without a target rectangle there is nothing to fill on the primary surface, yet the back
  // buffer is already cleared, so the call succeeds.
  if (!its_GetClipRects(&dst, &src, nullptr)) return kVkOk;
  // Full screen has no window clipper to refresh; only windowed rendering keeps one.
  if (its_Windowed && its_SetWindowClipper() != kVkOk) return kVkFailed;
  const plat::Result p = FillWith(*its_Primary, &dst, r, g, b);
  if (LostOrOk(p)) return kVkOk;
  VkLogError("ClearRender() failed: ");
  VkLogAppendPlatError(p);
  return kVkFailed;
}

long VELDRAKON::ClearScreen(unsigned char r, unsigned char g, unsigned char b) {
  if (!its_BackBuffer || !its_Primary || !its_SurfacesReady) return kVkNoDevice;
  its_ReleaseScreenAccess();
  // The back buffer is still cleared when the clipper cannot be set, but the primary surface stays
  // untouched and the call reports failure.
  if (its_Windowed && its_SetWindowClipper() != kVkOk) {
    ClearBackRender(r, g, b);
    return kVkFailed;
  }
  if (its_StretchBuffer) {
    const plat::Result s = FillWith(*its_StretchBuffer, nullptr, r, g, b);
    if (!LostOrOk(s)) {
      VkLogError("[EXCEPTION] ClearScreen() could not clear real time render stretch buffer: ");
      VkLogAppendPlatError(s);
    }
  }
  // All three start as Ok because the first branch below fills in only two of them.
  plat::Result results[3] = {plat::Result::Ok, plat::Result::Ok, plat::Result::Ok};
  if (its_Windowed || its_BackInSystemMemory) {
    results[0] = FillWith(*its_Primary, nullptr, r, g, b);
    results[1] = FillWith(*its_BackBuffer, nullptr, r, g, b);
  } else {
    // One fill is shown by the flip and the second covers the surface that then becomes the back
    // buffer. its_BackBuffer must be fetched again between them, or the second fill would use the
    // old pointer.
    results[0] = FillWith(*its_BackBuffer, nullptr, r, g, b);
    results[1] = its_Primary->Flip();
    its_BackBuffer = its_Primary->BackBuffer();
    results[2] = FillWith(*its_BackBuffer, nullptr, r, g, b);
  }
  // Loss is looked for in every result before any failure is reported: a failed first fill with a
  // lost second one still returns kVkOk and logs nothing.
  for (plat::Result x : results)
    if (x == plat::Result::SurfaceLost) return kVkOk;
  for (plat::Result x : results) {
    if (!plat::Succeeded(x)) {
      VkLogError("ClearScreen() failed: ");
      VkLogAppendPlatError(x);
      return kVkFailed;
    }
  }
  return kVkOk;
}

// Sprite queues are emptied for each layer, while line queues are optional and skipped when null.
long VELDRAKON::ClearVBltr() {
  for (long i = 0; i < its_NumLayers; ++i) {
    VkClearSpriteQueues(this, i);
    VkLayer& layer = *its_Layers[static_cast<size_t>(i)];
    if (layer.lines) layer.lines->Clear();
  }
  its_ClearAllVHDC();
  return kVkOk;
}
