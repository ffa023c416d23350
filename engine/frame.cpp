// Frame presentation: the per-frame housekeeping, composition of every enabled layer, and the
// flip or copy that shows the frame.
#include <optional>

#include "engine/coordinates.h"
#include "engine/layer.h"
#include "engine/line_queue.h"
#include "engine/log.h"
#include "engine/ptrtrack.h"
#include "engine/textures/texture_creation.h"
#include "engine/textures/texture_pictures.h"
#include "engine/tiles/layer_tiles.h"
#include "engine/tiles/tile.h"
#include "engine/tiles/tile_cover.h"
#include "engine/tiles/tilemap.h"
#include "platform/display.h"
#include "platform/surface_deferred.h"
#include "platform/time.h"

namespace {
constexpr uint32_t kFailedFrameSleepMs = 5;
constexpr uint32_t kLostDeviceSleepMs = 600;
constexpr int kQuietPresentFailures = 4;
}  // namespace

// Ends a frame that will not be composed. With KeepQueues the only cleanup is to drop the layers'
// GDI recordings through its_ClearAllVHDC; without it the whole cleanup is left to ClearVBltr.
void VELDRAKON::its_DiscardFrame(unsigned long flags) {
  if (flags & BltFlag::KeepQueues)
    its_ClearAllVHDC();
  else
    ClearVBltr();
}

// Answers 1 or 0, not a kVk code, and Blt tests it that way. Once its_TexturesCreated is set, the
// call costs one comparison per frame. A failure also clears its_CompositionAllowed and
// its_SurfacesReady, which a later success here does not set again.
long VELDRAKON::its_CreateAllTextures() {
  if (its_TexturesCreated) return 1;
  if (!its_Display || !its_BackBuffer) return 0;
  size_t failed = 0;
  if (!VkCreateMissingPaletteSurfaces(this, &failed)) {
    its_TexturesCreated = 0;
    if (its_BitDepth >= 15)
      VkLogError("[EXCEPTION] COULD NOT RESIZE A TEXTURE PALLETTE OF GROUP #%d.", static_cast<int>(failed));
    its_CompositionAllowed = 0;
    its_SurfacesReady = 0;
    return 0;
  }
  its_ActivationWaiting = 0;
  its_AttrWaiting = 0;
  its_TexturesCreated = 1;
  return 1;
}

// Shows the stretch buffer in the window while no new frame is drawn. It answers 1 when there is
// nothing to do or a surface is lost, and 0 when the stretch itself could not be made.
long VELDRAKON::its_BltRenderStretch() {
  if (!its_StretchBuffer || !its_Windowed) return 1;
  RECT d, f, unused;
  if (!its_GetClipRects(&d, &unused, &f)) return 1;
  if ((its_Primary && its_Primary->IsLost()) || its_StretchBuffer->IsLost()) return 1;
  RECT s{0, 0, its_StretchWidth, its_StretchHeight};
  const long fw = f.right - f.left, fh = f.bottom - f.top;
  // Both extents are divisors for kx and ky just below, so an empty window area has to leave here.
  if (fw == 0 || fh == 0) {
    VkLogError("[EXCEPTION] Could not stretch real time stretch buffer to screen: division by zero.");
    return 0;
  }
  // Cut the snapshot in proportion to what the screen edge cuts off the window's area.
  const double kx = double(its_StretchWidth) / double(fw), ky = double(its_StretchHeight) / double(fh);
  if (d.top > f.top) s.top += VkTrunc(double(d.top - f.top) * ky);
  // With a 640-wide snapshot shown over a 1280-wide area, kx is 0.5; if the screen edge hides 100
  // pixels on the left, the source starts at 50, and what stays visible keeps its scale.
  if (d.left > f.left) s.left += VkTrunc(double(d.left - f.left) * kx);
  if (f.bottom > d.bottom) s.bottom -= VkTrunc(double(f.bottom - d.bottom) * ky);
  if (f.right > d.right) s.right -= VkTrunc(double(f.right - d.right) * kx);
  if (its_SetWindowClipper() != kVkOk) return 0;
  const plat::Result r = its_Primary->Blt(&d, *its_StretchBuffer, &s);
  if (!plat::Succeeded(r)) {
    VkLogError("[EXCEPTION] Could not stretch real time stretch buffer to screen: ");
    VkLogAppendPlatError(r);
    return 0;
  }
  return 1;
}

// Draws one layer from bottom to top: its content, then its lines, then its GDI recording.
// kVkFailed makes its_ComposeLayers recover the device and draw the same layer again.
long VELDRAKON::its_ComposeLayer(long i, unsigned long flags) {
  VkLayer& layer = *its_Layers[static_cast<size_t>(i)];
  if (!VkDrawLayerContent(this, i, flags)) return kVkFailed;
  // The test for a loss comes before the lines are cleared and the recording is played, since both
  // are used up by that; a second attempt after recovery still finds them.
  if ((its_Primary && its_Primary->IsLost()) || (its_BackBuffer && its_BackBuffer->IsLost())) return kVkFailed;
  its_DrawLines(i);
  if (layer.lines && !(flags & BltFlag::KeepQueues)) layer.lines->Clear();
  its_PlayLayerDC(i);
  return kVkOk;
}

// Searches from the top down, so the first hit is the highest enabled layer whose tiles cover the
// whole back buffer. The answer -1 makes "i < cover" false for every layer, and then none counts
// as drawn over.
long VELDRAKON::its_CoveringLayer() {
  if (!its_BackBuffer) return -1;
  // Layer 0 has nothing under it to leave undrawn.
  for (long i = its_NumLayers - 1; i > 0; --i) {
    VkLayer& layer = *its_Layers[static_cast<size_t>(i)];
    if (!layer.enabled || !layer.tileMap || !layer.tileMap->HasTiles()) continue;
    const VkTileCamera camera = VkTileMapCamera(layer, its_ScaleX, its_ScaleY, its_RenderHeight);
    if (VkTileMapCoversTarget(*layer.tileMap, camera.x, camera.y, layer.view, *its_BackBuffer)) return i;
  }
  return -1;
}

long VELDRAKON::its_ComposeUnder(long i, unsigned long flags, bool drawnOver) {
  if (!drawnOver || !its_BackBuffer) return its_ComposeLayer(i, flags);
  // Every blit of the layer is still checked and answered, and everything else it does happens.
  its_BackBuffer->SetDrawnOver(true);
  const long composed = its_ComposeLayer(i, flags);
  // The mark has to go before the next layer is composed, or the covering layer itself would be
  // treated as drawn over.
  if (its_BackBuffer) its_BackBuffer->SetDrawnOver(false);
  return composed;
}

long VELDRAKON::its_ComposeLayers(unsigned long flags) {
  // Every layer's plain copies into the back buffer wait and are then made line by line across
  // the layers: where one layer's tiles lie over another's, each pixel is written once.
  std::optional<plat::DeferredBlits> layers;
  texpictures::Reset();
  // The deferral is bound to the back buffer and ends when this function returns, before Blt goes
  // on to its_Present.
  if (its_BackBuffer) layers.emplace(*its_BackBuffer);
  // With a cover of 3, layers 0 to 2 are composed as drawn over, while layer 3 and those above it
  // are drawn normally.
  long cover = its_CoveringLayer();
  for (long i = 0; i < its_NumLayers; ++i) {
    if (!its_Layers[static_cast<size_t>(i)]->enabled) continue;
    bool redone = false;
    while (its_ComposeUnder(i, flags, i < cover) != kVkOk) {
      // A recovered device has new surfaces: the rest of the frame is drawn in full.
      cover = -1;
      if (its_ReactivateDevice() != kVkOk) {
        ClearVBltr();
        return kVkFailed;
      }
      // Each layer gets one retry. A second failure still runs the recovery once more, and only
      // then gives up the frame with its queues cleared.
      if (redone) {
        VkLogError("[EXCEPTION] Could not perform blt after successfull data loss recovery.");
        ClearVBltr();
        return kVkFailed;
      }
      redone = true;
    }
  }
  return kVkOk;
}

// Full screen either copies or flips; a window copies its visible part. A result of kVkOk does not
// prove that the picture appeared: a lost surface in full screen, a failed flip or an empty clip
// area also give it.
long VELDRAKON::its_Present(unsigned long flags) {
  if (!its_Windowed) {
    if (its_BackInSystemMemory || (flags & BltFlag::CopyPresent)) {
      const plat::Result r = its_Primary->Blt(nullptr, *its_BackBuffer, nullptr);
      if (plat::Succeeded(r)) {
        its_PresentFailures = 0;
        its_LastFlipCompleted = 1;
        return kVkOk;
      }
      if (r == plat::Result::SurfaceLost) {
        its_ReactivationPending = 1;
        return kVkOk;
      }
      // With the limit at 4, the first four failures after the count was zeroed pass without a
      // message and the fifth is logged.
      if (++its_PresentFailures > kQuietPresentFailures) {
        VkLogError("Could not blt back buffer: ");
        VkLogAppendPlatError(r);
      }
      ClearVBltr();
      return kVkFailed;
    }
    // A failed flip is only remembered here. Blt sees the cleared flag at the next frame and flips
    // again before it composes anything.
    its_LastFlipCompleted = plat::Succeeded(its_Primary->Flip()) ? 1 : 0;
    return kVkOk;
  }
  RECT dst, src;
  if (!its_GetClipRects(&dst, &src, nullptr)) return kVkOk;
  if (its_SetWindowClipper() != kVkOk) return kVkOk;
  plat::Result r = its_Primary->Blt(&dst, *its_BackBuffer, &src);
  if (plat::Succeeded(r)) return kVkOk;
  // The same copy is tried a second time before the failure counts.
  r = its_Primary->Blt(&dst, *its_BackBuffer, &src);
  if (plat::Succeeded(r)) {
    its_PresentFailures = 0;
    return kVkOk;
  }
  // A lost surface is repaired at the start of the next frame.
  if (r == plat::Result::SurfaceLost) its_ReactivationPending = 1;
  if (++its_PresentFailures > kQuietPresentFailures) {
    VkLogError("[EXCEPTION] Could not blt back buffer: ");
    VkLogAppendPlatError(r);
  }
  ClearVBltr();
  return kVkFailed;
}

// Runs one frame in a fixed order: housekeeping, device recovery, textures, a flip left over from
// the last frame, then composition and presentation. Each stage relies on the ones before it, and
// many exits return kVkOk without showing anything.
long VELDRAKON::Blt(unsigned long flags) {
  if (its_WinFlash && its_Windowed) {
    std::lock_guard lock(VkLogMutex());
    if (RunTimeLog* log = VkLogInstance()) log->UpdateWindowTitle();
  }
  // Stands ahead of every early return, so tile animation keeps its pace through frames that are
  // skipped.
  VkAdvanceTileClock();
  if ((flags & BltFlag::SkipUntilTexturesReady) && (!its_TexturesCreated || its_StretchBuffer)) return kVkOk;
  its_ReleaseTexAccess();
  its_ReleaseScreenAccess();
  if (its_Windowed && (its_Active || its_InvalidModeSet)) its_AutoDetectModeChange();

  if (its_InvalidModeSet) {
    its_InvalidModeHandler();
    ClearVBltr();
    // The short sleep keeps a caller that loops on Blt from spinning while no frame can be drawn.
    plat::Sleep(kFailedFrameSleepMs);
    return kVkUnsupportedMode;
  }
  if (its_DeviceLost) {
    plat::Sleep(kLostDeviceSleepMs);
    // The recovery resumes the log on every way out.
    VkLogSuspension quiet;
    if (its_ReactivateDevice() != kVkOk) {
      ClearVBltr();
      plat::Sleep(kFailedFrameSleepMs);
      return kVkFailed;
    }
  }
  if (its_ReactivationPending) {
    // Cleared before the attempt, so one request leads to one recovery. The request comes from a
    // presentation or a flip that reported a lost surface.
    its_ReactivationPending = 0;
    if (its_ReactivateDevice() != kVkOk) {
      ClearVBltr();
      plat::Sleep(kFailedFrameSleepMs);
      return kVkFailed;
    }
  }
  if (its_Active && !its_CreateAllTextures()) {
    ClearVBltr();
    plat::Sleep(kFailedFrameSleepMs);
    return kVkFailed;
  }
  if (!its_SurfacesReady || !its_Active || !its_CompositionAllowed) {
    its_DiscardFrame(flags);
    plat::Sleep(kFailedFrameSleepMs);
    return kVkOk;
  }
  RECT dst, src;
  if (!its_GetClipRects(&dst, &src, nullptr)) {
    its_DiscardFrame(flags);
    return kVkOk;
  }
  if (!its_Windowed && !its_LastFlipCompleted) {
    const plat::Result r = its_Primary->Flip();
    if (r == plat::Result::SurfaceLost) {
      its_ReactivationPending = 1;
      ClearVBltr();
      return kVkOk;
    }
    if (!plat::Succeeded(r)) {
      VkLogError("Could not flip back buffer: ");
      VkLogAppendPlatError(r);
    }
  }
  // Housekeeping stops here, after recovery, texture creation and the repeated flip, but before
  // the stretch buffer is dropped.
  if (flags & BltFlag::HousekeepingOnly) return kVkOk;
  if ((its_Windowed && (flags & BltFlag::SkipIfWindowed)) || (!its_Windowed && (flags & BltFlag::SkipIfFullScreen)))
    return kVkOk;
  its_StretchBuffer.reset();
  if (its_ClearPending) {
    if (ClearBackRender(0, 0, 0) != kVkOk) VkLogAppend(": internal exception.");
    its_ClearPending = 0;
  }
  // its_ComposeLayers has already called ClearVBltr when it fails, so nothing is left to clean up
  // here.
  if (!(flags & BltFlag::NoCompose) && its_ComposeLayers(flags) != kVkOk) return kVkFailed;
  if (flags & BltFlag::NoPresent) {
    if (!(flags & BltFlag::NoCompose)) its_ClearAllVHDC();
    return kVkOk;
  }
  const long presented = its_Present(flags);
  if (presented != kVkOk) return presented;
  // Composition closes the recordings of the layers it draws; this releases those of disabled
  // layers, which it passed over.
  if (!(flags & BltFlag::NoCompose)) its_ClearAllVHDC();
  return kVkOk;
}

// Hides the layers by setting the count to 0 for the duration of the call. The layer objects stay
// in its_Layers, and the count must be put back afterwards.
long VELDRAKON::UpdateAll() {
  const long layers = its_NumLayers;
  its_NumLayers = 0;
  Blt(BltFlag::HousekeepingOnly);
  its_NumLayers = layers;
  return 1;
}
