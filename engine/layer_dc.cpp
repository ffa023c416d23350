// The layers' GDI drawing: a recording device context per layer and frame, in ideal
// coordinates, played back stretched onto the back buffer when Blt composes the layer; and the
// border around the render area.
#include "engine/coordinates.h"
#include "engine/layer.h"
#include "engine/log.h"
#include "platform/gdi.h"
#include "platform/region.h"
#include "platform/surface.h"
#include "platform/window.h"

namespace {
constexpr long kDefaultTextHeight = 25;
constexpr const char* kLayerFont = "Times New Roman";
constexpr int kStillDrawingRetries = 16;

// A font must not be deleted while it is selected, so the stock font takes its place first. That
// needs a live context: callers run this before they close the recording.
void DropFont(VkLayer& l) {
  if (!l.font) return;
  plat::SelectObject(l.dc, plat::GetStockObject(SYSTEM_FONT));
  plat::DeleteObject(l.font);
  l.font = nullptr;
}
}  // namespace

// Any height below 1 becomes 25, but only a negative one is worth a warning; 0 quietly asks for
// the default. The size is shared by all layers.
long VELDRAKON::SetDCTextSize(long height) {
  if (height < 0)
    VkLogWarning("SetDCTextSize() was given a negative font size: the default size of %ld will be used",
                 kDefaultTextHeight);
  if (height < 1) height = kDefaultTextHeight;
  // The flag makes GetDC change the font of a recording that is already open. Setting the same
  // size again leaves it alone.
  if (height != its_DCTextSize) its_DCTextChanged = true;
  its_DCTextSize = height;
  return kVkOk;
}

long VELDRAKON::GetDCTextSize() { return its_DCTextSize; }

// Hands out the layer's recording context, making it on the first call of a frame and returning
// the same one after that. The layer keeps ownership: its_PlayLayerDC or its_ClearAllVHDC closes
// it, so a caller should ask again each frame and not hold the handle.
HDC VELDRAKON::GetDC(long layer) {
  if (its_NumLayers < 1) {
    if (layer >= 0)
      VkLogError("GetDC() cannot get an hdc to the specified layer %ld: no layers have been created.", layer);
    else
      VkLogError("GetDC() cannot get an hdc to the specified layer: no layers have been created.");
    return nullptr;
  }
  if (layer >= its_NumLayers) {
    VkLogError("GetDC() cannot get an hdc to layer %ld: this layer does not exist.", layer);
    return nullptr;
  }
  if (layer == kVkTopLayer) layer = its_NumLayers - 1;
  if (layer < 0) {
    VkLogError("GetDC() was passed an invalid layer.");
    return nullptr;
  }
  VkLayer& l = *its_Layers[static_cast<size_t>(layer)];
  if (l.dc) {
    if (its_DCTextChanged) {
      DropFont(l);
      l.font = plat::CreateFont(static_cast<int>(its_DCTextSize), kLayerFont);
      // Text recorded earlier in the frame keeps its old size, because the recording stores the
      // font change as one more step.
      plat::SelectObject(l.dc, l.font);
    }
    return l.dc;
  }
  l.dc = plat::CreateEnhMetaFile();
  if (!l.dc) {
    VkLogError("[EXCEPTION] GetDC() could not create virtual hdc for layer %ld: ", layer);
    VkLogAppendWinError();
    return nullptr;
  }
  if (plat::SetMapMode(l.dc, MM_TEXT) == 0)
    VkLogWarning("[EXCEPTION] GetDC() could not set mapping mode for virtual hdc of layer %ld: ", layer);
  // The clip region is in ideal units, as the insets are. If the render width comes to 640 ideal
  // units and the right inset is 10, drawing stops at 630.
  const long right = VkTrunc(VkDivideByScaler(double(its_RenderWidth), its_ScaleX)) - VkTrunc(l.insetRight);
  const long bottom = VkTrunc(VkDivideByScaler(double(its_RenderHeight), its_ScaleY)) - VkTrunc(l.insetBottom);
  HRGN clip = plat::CreateRectRgn(VkTrunc(l.insetLeft), VkTrunc(l.insetTop), right, bottom);
  if (!clip) {
    VkLogWarning("[EXCEPTION] GetDC() could not create clipping region for virtual hdc of layer %ld: ", layer);
  } else {
    if (plat::SelectClipRgn(l.dc, clip) == 0)
      VkLogWarning("[EXCEPTION] GetDC() could not set clip region for virtual hdc of Layer %ld: ", layer);
    // SelectClipRgn works on a copy of the region, so this handle is ours to delete at once.
    plat::DeleteObject(clip);
  }
  // A hollow fill of the ideal area fixes the recording's frame, so playback scales it exactly.
  const RECT ideal{0, 0, its_IdealWidth, its_IdealHeight};
  plat::FillRect(l.dc, &ideal, static_cast<HBRUSH>(plat::GetStockObject(HOLLOW_BRUSH)));
  l.font = plat::CreateFont(static_cast<int>(its_DCTextSize), kLayerFont);
  plat::SelectObject(l.dc, l.font);
  plat::SetBkMode(l.dc, TRANSPARENT);
  its_DCTextChanged = false;
  return l.dc;
}

// Goes by the size of its_Layers and not by its_NumLayers, so it still reaches every layer while
// UpdateAll holds the count at 0.
void VELDRAKON::its_ClearAllVHDC() {
  for (size_t i = 0; i < its_Layers.size(); ++i) {
    VkLayer& l = *its_Layers[i];
    if (!l.dc) continue;
    DropFont(l);
    HENHMETAFILE meta = plat::CloseEnhMetaFile(l.dc);
    if (!meta) {
      VkLogError("[EXCEPTION] Could not clear VHDC for layer %ld: ", static_cast<long>(i));
      VkLogAppendWinError();
    } else if (!plat::DeleteEnhMetaFile(meta)) {
      VkLogError("[EXCEPTION] Could not clear virtual hdc for layer %ld: ", static_cast<long>(i));
      VkLogAppendWinError();
    }
    // Forgotten even when closing or deleting failed, so the next GetDC starts a new recording.
    l.dc = nullptr;
  }
}

// Closes the layer's recording and plays it over what the layer has drawn so far. The recording is
// used up whether or not playback works, and errors are logged without failing the frame.
void VELDRAKON::its_PlayLayerDC(long layer) {
  VkLayer& l = *its_Layers[static_cast<size_t>(layer)];
  if (!l.dc || !its_BackBuffer) return;
  DropFont(l);
  HDC target = nullptr;
  plat::Result r;
  // A surface that keeps reporting an unfinished blit must not hang the frame: after a bounded
  // number of tries the layer's drawing is dropped like any other failure to get the context.
  for (int attempt = 0; attempt < kStillDrawingRetries; ++attempt)
    if ((r = its_BackBuffer->GetDC(&target)) != plat::Result::StillDrawing) break;
  // Closed before the result of the back buffer's GetDC is looked at, so the early return below
  // has a metafile to delete and no context left open.
  HENHMETAFILE meta = plat::CloseEnhMetaFile(l.dc);
  l.dc = nullptr;
  if (!plat::Succeeded(r)) {
    VkLogError("[EXCEPTION] Could not obtain an hdc to the back buffer for virtual hdc: ");
    VkLogAppendPlatError(r);
    if (meta) plat::DeleteEnhMetaFile(meta);
    return;
  }
  if (!meta) {
    VkLogError("[EXCEPTION] Could not create meta file for virtual hdc on layer %ld: ", layer);
    VkLogAppendWinError();
  } else {
    const RECT area{0, 0, its_RenderWidth, its_RenderHeight};
    // Playback stretches the recording's frame to this rectangle: an ideal area of 640 by 480
    // played into 1280 by 960 comes out at twice the size.
    if (!plat::PlayEnhMetaFile(target, meta, &area)) {
      VkLogError("[EXCEPTION] Could not blt virtual hdc for layer %ld: ", layer);
      VkLogAppendWinError();
    }
    if (!plat::DeleteEnhMetaFile(meta)) {
      VkLogError("[EXCEPTION] Could not delete virtual hdc for layer %ld: ", layer);
      VkLogAppendWinError();
    }
  }
  // Reached after a failed playback too, so the surface does not keep its context handed out when
  // the next layer is drawn.
  const plat::Result released = its_BackBuffer->ReleaseDC(target);
  if (!plat::Succeeded(released)) {
    VkLogError("[EXCEPTION] Could not release surface hdc for virtual hdc of layer %ld: ", layer);
    VkLogAppendPlatError(released);
  }
}

// Fills the part of the client area, or of its_OwnedRect when that is set, that lies outside the
// render area. A null brush means black. Full screen, or surfaces that are not ready, give kVkOk
// with nothing drawn.
long VELDRAKON::BltRenderBorder(HBRUSH brush) {
  if (!its_Windowed || !its_RenderWindow) return kVkOk;
  HDC dc = plat::GetDC(its_RenderWindow);
  if (!dc) {
    VkLogError("BltRenderBorder() could not obtain a DC to the client window: ");
    VkLogAppendWinError();
    return kVkFailed;
  }
  RECT ref;
  if (its_OwnedRect) {
    ref = *its_OwnedRect;
  } else if (!plat::GetClientRect(its_RenderWindow, &ref)) {
    VkLogError("BltRenderBorder() could not obtain the dimensions of the client window: ");
    VkLogAppendWinError();
    plat::ReleaseDC(its_RenderWindow, dc);
    return kVkFailed;
  }
  HBRUSH black = static_cast<HBRUSH>(plat::GetStockObject(BLACK_BRUSH));
  if (!brush) brush = black;
  if (its_SurfacesReady) {
    const long ox = its_OriginX, oy = its_OriginY, w = its_RenderWidth, h = its_RenderHeight;
    // For an 800 by 600 area with a 640 by 480 picture at (80, 60), the bands are x 0 to 80, y 0
    // to 60, x 720 to 800 and y 540 to 600. They overlap in the corners.
    const RECT bands[4] = {{ref.left, ref.top, ox, ref.bottom},
                           {ref.left, ref.top, ref.right, oy},
                           {ox + w, ref.top, ref.right, ref.bottom},
                           {ref.left, oy + h, ref.right, ref.bottom}};
    const bool wanted[4] = {ox > 0, oy > 0, ox + w < ref.right, oy + h < ref.bottom};
    bool warned = false;
    for (int i = 0; i < 4; ++i) {
      if (!wanted[i] || plat::FillRect(dc, &bands[i], brush)) continue;
      // The first failed fill is blamed on the caller's brush. Black replaces it for this band and
      // the ones after it, and a fill that fails with black is logged once at most.
      if (brush != black) {
        VkLogWarning("An invalid brush was passed to BltRenderBorder(): a default BLACK brush will be used.");
        brush = black;
        if (plat::FillRect(dc, &bands[i], brush)) continue;
      }
      if (!warned) {
        VkLogWarning("BltRenderBorder() could not perform: ");
        VkLogAppendWinError();
        warned = true;
      }
    }
  }
  plat::ReleaseDC(its_RenderWindow, dc);
  return kVkOk;
}
