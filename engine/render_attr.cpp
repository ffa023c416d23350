// Render attributes: the ideal size, the render area inside the window, the scalers and the
// back buffer of windowed rendering, and the one-palette-per-call rebuild of repeated calls.
#include <cstdlib>

#include "engine/coordinates.h"
#include "engine/layer.h"
#include "engine/log.h"
#include "engine/textures/texture_creation.h"
#include "engine/tiles/tilemap.h"
#include "platform/display.h"
#include "platform/window.h"

namespace {

constexpr long kDefaultStretchWidth = 800, kDefaultStretchHeight = 600;

bool SameRect(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

}  // namespace

// Takes the area from rect, or from the client area when rect is null, and derives the scales,
// its_RenderRect and the render origin from it. Returns 0 when the client rect cannot be read, the
// surface has no height or nothing would be visible; its_LastReference and the scales may already
// have changed by then.
long VELDRAKON::its_CreateRenderRect(RECT* rect) {
  RECT reference;
  if (rect) {
    reference = *rect;
  } else if (!plat::GetClientRect(its_RenderWindow, &reference)) {
    VkLogError("Could not obtain client rect: ");
    VkLogAppendWinError();
    return 0;
  }
  // Stored before the visibility checks can fail: ChangeRenderAttr compares the client rect with
  // it to tell whether the window has changed since.
  its_LastReference = reference;
  long width, height, x = 0, y = 0;
  if (!its_Windowed) {
    width = its_SurfaceWidth;
    height = its_SurfaceHeight;
  } else {
    width = std::labs(reference.right - reference.left);
    height = std::labs(reference.bottom - reference.top);
    if (rect) {
      x = reference.left;
      y = reference.top;
    }
  }
  if (its_SurfaceHeight < 1) return 0;
  const double idealW = static_cast<double>(its_IdealWidth), idealH = static_cast<double>(its_IdealHeight);
  if (!its_Windowed || !its_AspectOn) {
    its_ScaleX = static_cast<double>(width) / idealW;
    its_ScaleY = static_cast<double>(height) / idealH;
  } else {
    const double a = idealH / idealW;
    // The ideal size cancels out of both products, so the fitted box takes the surface's shape.
    // With a 1600x800 surface, a 400x400 ideal and a 1000x800 window, a is 1, p is 2 and h is 500,
    // giving scales of 2.5 and 1.25. In a 1000x400 window 500 is too tall, so h becomes 400 and w
    // 800.
    const double p = static_cast<double>(its_SurfaceWidth) / static_cast<double>(its_SurfaceHeight) * a;
    long w = width, h = VkTrunc(a / p * static_cast<double>(width));
    if (h > height) {
      h = height;
      w = VkTrunc(idealW / idealH * static_cast<double>(height) * p);
    }
    its_ScaleX = static_cast<double>(w) / idealW;
    its_ScaleY = static_cast<double>(h) / idealH;
    if (its_AspectDesktop) {
      its_ScaleX = static_cast<double>(its_SurfaceWidth) / idealW;
      its_ScaleY = static_cast<double>(its_SurfaceHeight) / idealH;
    }
    // Without fill the area shrinks to the box and is centred: a box of 500 rows in 800 moves y
    // down by 150. With fill the whole window is kept and only the scales differ.
    if (!its_AspectFill) {
      x += (width - w) / 2;
      y += (height - h) / 2;
      width = w;
      height = h;
    }
  }
  if (width <= 0 || height <= 0) return 0;
  if (width > its_SurfaceWidth) width = its_SurfaceWidth;
  if (height > its_SurfaceHeight) height = its_SurfaceHeight;
  if (!(x < its_SurfaceWidth && x + its_SurfaceWidth > 0 && y < its_SurfaceHeight && y + its_SurfaceHeight >= 1))
    return 0;
  // The rectangle starts at 0,0, so its right and bottom are the width and height that
  // ChangeRenderAttr reads; the position goes to SetRenderOrigin alone.
  its_RenderRect = RECT{0, 0, width, height};
  SetRenderOrigin(x, y);
  return 1;
}

// One step of the work ChangeRenderAttr queued: rebuilds the palette at its_NextPalette and
// returns how many are left, so three palettes give 2, 1, 0. Either failure clears
// its_SurfacesReady, which makes the next ChangeRenderAttr call run the full setup instead of
// resuming.
long VELDRAKON::its_RebuildNextPalette() {
  if (its_NextPalette < 0 || its_NextPalette >= static_cast<long>(its_Palettes.size())) {
    VkLogError("[EXCEPTION] Asyncronouse function control data has been corrupted.");
    its_SurfacesReady = 0;
    return kVkFailed;
  }
  if (!VkRebuildPalette(this, static_cast<size_t>(its_NextPalette))) {
    VkLogError("[EXCEPTION] COULD NOT RESIZE A TEXTURE PALETTE OF GROUP #%d.", static_cast<int>(its_NextPalette));
    its_CompositionAllowed = 0;
    its_TexturesCreated = 0;
    its_SurfacesReady = 0;
    return kVkFailed;
  }
  ++its_NextPalette;
  return --its_AttrWaiting;
}

// Keeps a back buffer that is not lost and already has the render size. Otherwise it tries video
// memory, if hardware support is on, and then system memory. its_BackBuffer is set to the surface
// that its_OwnedBackBuffer owns, and stays null after a failure.
long VELDRAKON::its_CreateWindowedBackBuffer() {
  const bool show = its_ActivationInProgress || its_DumpWindowResChanges;
  if (its_BackBuffer && !its_BackBuffer->IsLost() && its_BackBuffer->Width() == its_RenderWidth &&
      its_BackBuffer->Height() == its_RenderHeight) {
    if (show)
      VkLogAppend(its_BackInSystemMemory ? "Back buffer resides in SYSTEM memory: "
                                         : "Back buffer resides in VIDEO memory: ");
    return kVkOk;
  }
  // Direct-access objects unlock through its_BackBuffer, so they must let go before the buffer is
  // freed.
  its_ReleaseScreenAccess();
  its_OwnedBackBuffer.reset();
  its_BackBuffer = nullptr;
  const int w = static_cast<int>(its_RenderWidth), h = static_cast<int>(its_RenderHeight);
  plat::Result r = plat::Result::Generic;
  if (its_HWSupport) {
    const bool local = its_Display->Caps().nonLocalMemoryTotal > 0;
    const plat::MemoryPlacement place = local ? plat::MemoryPlacement::LocalVideo : plat::MemoryPlacement::Video;
    r = its_Display->CreateSurface(w, h, place, &its_OwnedBackBuffer);
    if (!plat::Succeeded(r) && local) r = its_Display->CreateSurface(w, h, place, &its_OwnedBackBuffer);
    its_BackInSystemMemory = 0;
  }
  // Also the path taken with hardware support off, since r then still holds its initial failure
  // value.
  if (!plat::Succeeded(r)) {
    r = its_Display->CreateSurface(w, h, plat::MemoryPlacement::System, &its_OwnedBackBuffer);
    its_BackInSystemMemory = 1;
  }
  if (!plat::Succeeded(r)) {
    VkLogAppend("FAILED...");
    VkLogError("[EXCEPTION] Could not resize the back buffer to %ldx%ld: ", its_RenderWidth, its_RenderHeight);
    VkLogAppendPlatError(r);
    its_SurfacesReady = 0;
    return kVkFailed;
  }
  its_BackBuffer = its_OwnedBackBuffer.get();
  if (show)
    VkLogAppend(its_BackInSystemMemory ? "Back buffer created in SYSTEM memory: "
                                       : "Back buffer created in VIDEO memory: ");
  return kVkOk;
}

// A first call sets up the render area, back buffer and layers, then returns the number of
// palettes still to rebuild. Each repeat with the same arguments and a nonzero step rebuilds one,
// until the result is 0; a call after that starts the whole setup again. An area that is not
// visible gives kVkOk with its_SurfacesReady left at 0.
long VELDRAKON::ChangeRenderAttr(int idealWidth, int idealHeight, RECT const* rect, int clear, int step) {
  if (its_InvalidModeSet) return kVkOk;
  // The caller may pass the engine's own rectangle, which is replaced below.
  RECT rectCopy{};
  if (rect) {
    rectCopy = *rect;
    rect = &rectCopy;
  }
  // While the engine reactivates itself, the stored rectangle stays in force and the passed one
  // does not replace it.
  const bool newRect = !its_ReactivatingSelf;
  RECT client{};
  // With no rect the live client area is compared, so a window resized between two calls starts a
  // new setup instead of continuing the old one.
  const bool sameRect = rect ? its_LastAttr.hadRect && SameRect(*rect, its_LastAttr.rect)
                             : !its_LastAttr.hadRect && plat::GetClientRect(its_RenderWindow, &client) &&
                                   SameRect(client, its_LastReference);
  if (its_AttrWaiting > 0 && its_SurfacesReady && idealWidth == its_LastAttr.idealWidth &&
      idealHeight == its_LastAttr.idealHeight && clear == its_LastAttr.clear && sameRect) {
    if (!its_Active) return kVkOk;
    if (step == 0) {
      its_BltRenderStretch();
      return its_AttrWaiting;
    }
    // A direct repeat while an activation waits: that activation's next repeat only counts down.
    if (its_ActivationWaiting > 0 && !its_RebuildBusy) ++its_Countdown;
    return its_RebuildNextPalette();
  }

  // From here on it is a new setup. The zero count keeps a later call from resuming the old queue
  // if a check below fails.
  its_AttrWaiting = 0;
  its_Countdown = its_ActivationWaiting;
  if (!its_Active) {
    VkLogWarning("Cannot change rendering attributes: no rendering device is currently activated.");
    return kVkFailed;
  }
  if (its_BitDepth <= 8) return kVkFailed;
  if (idealWidth < 1 && idealHeight < 1) {
    VkLogError("Cannot change rendering attributes: the specified ideal width (%d) and height (%d) are invalid.",
               idealWidth, idealHeight);
    return kVkFailed;
  }
  if (idealWidth < 1) {
    VkLogError("Cannot change rendering attributes: the specified ideal width (%d) is invalid.", idealWidth);
    return kVkFailed;
  }
  if (idealHeight < 1) {
    VkLogError("Cannot change rendering attributes: the specified ideal height (%d) is invalid.", idealHeight);
    return kVkFailed;
  }
  its_ReleaseScreenAccess();
  // Resizing a window without a clear shows the last frame stretched until the next real one.
  const bool stretchShortcut = its_SurfacesReady && newRect && its_BackBuffer && !its_BackBuffer->IsLost() &&
                               its_Windowed && !clear && idealWidth == its_IdealWidth &&
                               idealHeight == its_IdealHeight && !its_StretchBuffer;
  // Must run before its_RenderWidth and its_RenderHeight are overwritten below: the stretch size
  // is derived from the old frame's size.
  if (stretchShortcut) its_ChooseStretchSize();
  its_IdealWidth = idealWidth;
  its_IdealHeight = idealHeight;
  // Stays 0 until the setup is complete, so no early return below leaves the surfaces marked
  // ready.
  its_SurfacesReady = 0;

  if (newRect) {
    if (rect)
      its_OwnedRect = std::make_unique<RECT>(*rect);
    else
      its_OwnedRect.reset();
  }
  const bool show = newRect && (!its_Windowed || its_ActivationInProgress || its_DumpWindowResChanges);
  if (!its_CreateRenderRect(its_OwnedRect.get())) {
    if (newRect && (its_ActivationInProgress || its_DumpWindowResChanges))
      VkLogStatus("\nRendering disabled... render area is not visible.");
    return kVkOk;
  }
  its_ReleaseAllPaletteSurfaces();
  its_RenderWidth = its_RenderRect.right;
  its_RenderHeight = its_RenderRect.bottom;
  its_CompositionAllowed = 0;
  its_TexturesCreated = 0;
  if (show)
    VkLogStatus(its_Windowed ? "\nSetting render resolution to WINDOWED %ldx%ldx%ld from %ldx%ld ideal: "
                             : "\nSetting render resolution to FULLSCREEN %ldx%ldx%ld from %ldx%ld ideal: ",
                its_RenderWidth, its_RenderHeight, its_BitDepth, its_IdealWidth, its_IdealHeight);
  if (stretchShortcut) {
    // Copies from its_BackBuffer, so it has to come before its_CreateWindowedBackBuffer, which may
    // free that surface.
    its_MakeStretchBuffer();
    its_BltRenderStretch();
  }
  if (its_Windowed && its_CreateWindowedBackBuffer() != kVkOk) return kVkFailed;

  for (long i = 0; i < its_NumLayers; ++i) {
    const VkLayer& l = *its_Layers[static_cast<size_t>(i)];
    if (l.tileMap) l.tileMap->SetScale(its_ScaleX, its_ScaleY);  // tiles follow the new render scale
    ClipLayer(i, l.insetTop, l.insetLeft, l.insetBottom, l.insetRight);
  }
  its_CompositionAllowed = 1;
  if (show) {
    VkLogAppend("OK.");
    if (its_ActivationInProgress) VkLogStatus("%s", "");
  }
  // Recorded only once the setup has succeeded, for the repeat test above. Without a rect, the
  // stored rectangle is not compared; hadRect decides that.
  its_LastAttr.idealWidth = idealWidth;
  its_LastAttr.idealHeight = idealHeight;
  its_LastAttr.clear = clear;
  its_LastAttr.hadRect = rect != nullptr;
  its_LastAttr.rect = rect ? *rect : its_RenderRect;
  its_NextPalette = 0;
  its_AttrWaiting = static_cast<long>(its_Palettes.size());
  its_SurfacesReady = 1;
  if (clear) {
    ClearRender(0, 0, 0);
    BltRenderBorder(nullptr);
  }
  its_ClearPending = 1;
  return its_AttrWaiting;
}

// Scales the current render size down by the first limit it exceeds, width before height, keeping
// its proportions. With limits of 800x600, 1600x900 becomes 800x450 and 500x1000 becomes 300x600.
void VELDRAKON::its_ChooseStretchSize() {
  long w = its_RenderWidth, h = its_RenderHeight;
  if (w > its_StretchLimitWidth) {
    h = VkTrunc(double(h) / double(w) * double(its_StretchLimitWidth));
    w = its_StretchLimitWidth;
  } else if (h > its_StretchLimitHeight) {
    w = VkTrunc(double(w) / double(h) * double(its_StretchLimitHeight));
    h = its_StretchLimitHeight;
  }
  its_StretchWidth = w;
  its_StretchHeight = h;
}

// The snapshot of the current frame the window shows while its new size is being set up.
void VELDRAKON::its_MakeStretchBuffer() {
  plat::Result r = its_Display->CreateSurface(static_cast<int>(its_StretchWidth), static_cast<int>(its_StretchHeight),
                                              plat::MemoryPlacement::System, &its_StretchBuffer);
  bool second = false;
  // A second try is made only if the failed size was above the default on some side. The lowered
  // limits stay in force for later calls.
  if (!plat::Succeeded(r) && (its_StretchWidth > kDefaultStretchWidth || its_StretchHeight > kDefaultStretchHeight)) {
    VkLogWarning(
        "[EXCEPTION] Not enough memory to create render stretch buffer of the given size (%ld, %ld)... default res "
        "of %ld by %ld has been reset.",
        its_StretchLimitWidth, its_StretchLimitHeight, kDefaultStretchWidth, kDefaultStretchHeight);
    VkLogAppend("\n            Making a second attempt with default resolution...");
    its_StretchLimitWidth = kDefaultStretchWidth;
    its_StretchLimitHeight = kDefaultStretchHeight;
    its_ChooseStretchSize();
    r = its_Display->CreateSurface(static_cast<int>(its_StretchWidth), static_cast<int>(its_StretchHeight),
                                   plat::MemoryPlacement::System, &its_StretchBuffer);
    second = true;
  }
  if (!plat::Succeeded(r)) {
    if (second) VkLogAppend(" FAILED.");
    VkLogError("[EXCEPTION] Could not create real time render stretch buffer: ");
    VkLogAppendPlatError(r);
    its_StretchBuffer.reset();
    return;
  }
  const plat::Result copied = its_StretchBuffer->Blt(nullptr, *its_BackBuffer, nullptr);
  if (!plat::Succeeded(copied)) {
    VkLogError("[EXCEPTION] Could not stretch render to real time stretch buffer: ");
    VkLogAppendPlatError(copied);
    // A buffer without a picture is not kept; the null pointer also lets a later resize take the
    // stretch shortcut again.
    its_StretchBuffer.reset();
    return;
  }
  if (second) VkLogAppend(" SUCCESS.");
}
