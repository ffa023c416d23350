// Aspect rule, global gamma, render-stretch limits and the hardware-support switch.
#include "engine/log.h"
#include "engine/veldrakon.h"

namespace {
constexpr long kAbnormalStretchSide = 3000;
// Shared by all engine objects, so the warning comes once per run; the size is accepted either
// way.
bool g_stretchWarned = false;

struct AspectFlags {
  int on, fill, desktop;
};
// Row m - 1 holds method m: the fitted box, the whole window with the box's scales, the whole
// window with the surface's scales, and correction off.
constexpr AspectFlags kAspect[] = {{1, 0, 0}, {1, 1, 0}, {1, 1, 1}, {0, 0, 0}};
}  // namespace

// Flags that match none of the first three rows count as method 4.
long VELDRAKON::GetAspectCorrection() {
  for (unsigned long m = 1; m <= 3; ++m) {
    const AspectFlags& f = kAspect[m - 1];
    if (its_AspectOn == f.on && its_AspectFill == f.fill && its_AspectDesktop == f.desktop) return static_cast<long>(m);
  }
  return 4;
}

long VELDRAKON::SetAspectCorrection(unsigned long method) {
  if (method < 1 || method > 4) {
    VkLogError("SetAspectCorrection() was passed an invalid render method (%ld).", static_cast<long>(method));
    return kVkBadValue;
  }
  if (GetAspectCorrection() == static_cast<long>(method)) return kVkOk;
  const AspectFlags& f = kAspect[method - 1];
  its_AspectOn = f.on;
  its_AspectFill = f.fill;
  its_AspectDesktop = f.desktop;
  if (its_SurfacesReady) {
    // With the remembered attributes cleared, the call below is not taken as a repeat that
    // rebuilds a single palette, though size and rectangle are unchanged.
    its_LastAttr = RenderAttr{};
    RECT* rect = its_OwnedRect.get();
    if (ChangeRenderAttr(static_cast<int>(its_IdealWidth), static_cast<int>(its_IdealHeight), rect, 0, 1) < 0) {
      VkLogError("[EXCEPTION] EnableAspectCorrection() could not update textures after changing aspect.");
      return kVkFailed;
    }
  }
  return kVkOk;
}

// Negative values become 0; there is no upper limit. The palette surfaces are only released here,
// not rebuilt.
long VELDRAKON::SetGlobalGamma(double r, double g, double b) {
  its_GammaR = r < 0 ? 0 : r;
  its_GammaG = g < 0 ? 0 : g;
  its_GammaB = b < 0 ? 0 : b;
  its_ReleaseAllPaletteSurfaces();
  its_TexturesCreated = 0;
  return kVkOk;
}

long VELDRAKON::GetGlobalGamma(double* r, double* g, double* b) {
  if (r) *r = its_GammaR;
  if (g) *g = its_GammaG;
  if (b) *b = its_GammaB;
  return kVkOk;
}

// New limits take effect the next time its_ChooseStretchSize runs; an existing stretch buffer
// keeps its size.
long VELDRAKON::SetRenderStretchRes(long width, long height) {
  if (width < 1 || height < 1) {
    VkLogError("SetRenderStretchRes() FAILED: invalid parameters (%ld, %ld)", width, height);
    return kVkBadValue;
  }
  if (!g_stretchWarned && (width > kAbnormalStretchSide || height > kAbnormalStretchSide)) {
    g_stretchWarned = true;
    VkLogWarning("Render stretch attributes have been set abnormally high (%ld, %ld)", width, height);
  }
  its_StretchLimitWidth = width;
  its_StretchLimitHeight = height;
  return kVkOk;
}

// Does nothing when already on, which spares a needless reactivation. With no active device the
// flag simply waits for the next its_CreateWindowedBackBuffer call.
long VELDRAKON::EnableHWSupport() {
  if (its_HWSupport) return kVkOk;
  its_HWSupport = 1;
  its_ReleaseAllPaletteSurfaces();
  its_TexturesCreated = 0;
  VkLogSuspension quiet;
  if (its_Active) its_ReactivateDevice();
  return kVkOk;
}

long VELDRAKON::DisableHWSupport() {
  if (!its_HWSupport) return kVkOk;
  its_HWSupport = 0;
  its_ReleaseAllPaletteSurfaces();
  its_TexturesCreated = 0;
  VkLogSuspension quiet;
  if (its_Active) its_ReactivateDevice();
  return kVkOk;
}

long VELDRAKON::IsHWSupportEnabled() { return its_HWSupport ? 1 : 0; }
