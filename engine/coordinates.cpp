// The four coordinate spaces (ideal, render, screen, world of a layer) and their getters.
#include "engine/coordinates.h"

#include "engine/layer.h"
#include "engine/log.h"
#include "engine/veldrakon.h"

long VELDRAKON::GetIdealWidth() { return its_IdealWidth; }
long VELDRAKON::GetIdealHeight() { return its_IdealHeight; }
long VELDRAKON::GetRenderWidth() { return its_RenderWidth; }
long VELDRAKON::GetRenderHeight() { return its_RenderHeight; }

// The right and bottom edges lie one past the last pixel: an origin of 100 and a width of 640 give
// 100 to 740.
void VELDRAKON::GetRenderRect(RECT* out) {
  if (!out) return;
  out->left = its_OriginX;
  out->top = its_OriginY;
  out->right = its_OriginX + its_RenderWidth;
  out->bottom = its_OriginY + its_RenderHeight;
}

void VELDRAKON::GetGlobalScalers(double* sx, double* sy) {
  if (sx) *sx = its_ScaleX;
  if (sy) *sy = its_ScaleY;
}

long VELDRAKON::IsWindowedMode() { return its_Windowed ? 1 : 0; }
long VELDRAKON::GetNumLayers() { return its_NumLayers; }
long VELDRAKON::GetCurDevice() { return static_cast<long>(its_CurDevice); }
long VELDRAKON::GetCurMode() { return its_CurMode; }

// Before activation the scalers are 0: the virtual screen then has no size.
long VELDRAKON::GetVirtualScreenWidth() {
  // For example, 1920 render pixels at a scaler of 1.5 make 1280 ideal units.
  return its_ScaleX == 0.0 ? 0 : VkTrunc(static_cast<double>(its_RenderWidth) / its_ScaleX);
}

long VELDRAKON::GetVirtualScreenHeight() {
  return its_ScaleY == 0.0 ? 0 : VkTrunc(static_cast<double>(its_RenderHeight) / its_ScaleY);
}

long VELDRAKON::GetScreenShot(char const*, int, unsigned long) { return 0; }
long VELDRAKON::GetScreenShot(void*, unsigned long, unsigned long&, unsigned long) { return 0; }

// Takes off the origin, then divides: with an origin of 100 and a scaler of 2, screen 500 becomes
// 200.
void VELDRAKON::ScreenToRender(long* x, long* y) {
  // Differences are taken in doubles: a coordinate near the long range minus the origin would overflow.
  if (x) *x = VkTrunc(VkDivideByScaler(static_cast<double>(*x) - static_cast<double>(its_OriginX), its_ScaleX));
  if (y) *y = VkTrunc(VkDivideByScaler(static_cast<double>(*y) - static_cast<double>(its_OriginY), its_ScaleY));
}

// The product is truncated before the origin is added, so a round trip can lose a unit: at a
// scaler of 1.5 and an origin of 100, 3 becomes 104, which ScreenToRender turns into 2.
void VELDRAKON::RenderToScreen(long* x, long* y) {
  if (x) *x = VkAddClamped(VkTrunc(static_cast<double>(*x) * its_ScaleX), its_OriginX);
  if (y) *y = VkAddClamped(VkTrunc(static_cast<double>(*y) * its_ScaleY), its_OriginY);
}

// Scales as RenderToScreen does but leaves out the origin; either pointer may be null to convert
// one axis alone.
void VELDRAKON::IdealToRender(long* x, long* y) {
  if (x) *x = VkTrunc(static_cast<double>(*x) * its_ScaleX);
  if (y) *y = VkTrunc(static_cast<double>(*y) * its_ScaleY);
}

void VELDRAKON::RenderToIdeal(long* x, long* y) {
  if (x) *x = VkTrunc(VkDivideByScaler(static_cast<double>(*x), its_ScaleX));
  if (y) *y = VkTrunc(VkDivideByScaler(static_cast<double>(*y), its_ScaleY));
}

// The tooHigh text is used as a format and must take one long, while the other text is printed as
// it stands. The output is written only on success.
long VELDRAKON::its_ResolveLayer(long layer, const char* tooHigh, const char* other, long* out) {
  if (layer >= 0 && layer >= its_NumLayers) {
    VkLogError(tooHigh, layer);
    return kVkBadLayer;
  }
  if (layer == kVkTopLayer && its_NumLayers > 0) layer = its_NumLayers - 1;
  // With no layers kVkTopLayer was not replaced above, so it is refused here along with the other
  // negative values.
  if (layer < 0) {
    VkLogError("%s", other);
    return kVkBadLayer;
  }
  *out = layer;
  return kVkOk;
}

namespace {
// After a refused layer the caller finds 0 in its outputs rather than its own unconverted input.
void ZeroOutputs(long* x, long* y) {
  if (x) *x = 0;
  if (y) *y = 0;
}
}  // namespace

// Expands to several statements and may return from the method using it. It needs layer, x and y
// in scope, declares index and l, and takes a string literal, since the name is joined to the
// texts at compile time.
#define VK_RESOLVE_CONVERSION_LAYER(name)                                                                          \
  long index = 0;                                                                                                  \
  if (its_ResolveLayer(layer, name "() was passed an invalid layer (%ld.)", name "() was passed an invalid layer", \
                       &index) != kVkOk) {                                                                         \
    ZeroOutputs(x, y);                                                                                             \
    return kVkBadLayer;                                                                                            \
  }                                                                                                                \
  const VkLayer& l = *its_Layers[static_cast<size_t>(index)]

// World y grows upwards and screen y downwards, so y is taken from the last row: with a height of
// 600, a scaler of 1, and camera and origin at 0, world 0 lands on row 599.
long VELDRAKON::WorldToScreen(long layer, long* x, long* y) {
  VK_RESOLVE_CONVERSION_LAYER("WorldToScreen");
  if (x) *x = VkAddClamped(VkTrunc((static_cast<double>(*x) - l.cameraX) * its_ScaleX), its_OriginX);
  if (y)
    *y = VkAddClamped(
        VkTrunc(static_cast<double>(its_RenderHeight - 1) - (static_cast<double>(*y) - l.cameraY) * its_ScaleY),
        its_OriginY);
  return kVkOk;
}

// The camera is in world units, so it is added after the division and before truncating. With a
// height of 600, a scaler of 2, no origin and cameraY 50, row 399 gives 200 / 2 + 50 = 150.
long VELDRAKON::ScreenToWorld(long layer, long* x, long* y) {
  VK_RESOLVE_CONVERSION_LAYER("ScreenToWorld");
  if (x)
    *x = VkTrunc(VkDivideByScaler(static_cast<double>(*x) - static_cast<double>(its_OriginX), its_ScaleX) + l.cameraX);
  if (y)
    *y = VkTrunc(VkDivideByScaler(static_cast<double>(its_OriginY + its_RenderHeight - 1) - static_cast<double>(*y),
                                  its_ScaleY) +
                 l.cameraY);
  return kVkOk;
}

// Render coordinates start at the origin, so unlike WorldToScreen nothing is added and VkTrunc
// alone keeps the result in range.
long VELDRAKON::WorldToRender(long layer, long* x, long* y) {
  VK_RESOLVE_CONVERSION_LAYER("WorldToRender");
  if (x) *x = VkTrunc((static_cast<double>(*x) - l.cameraX) * its_ScaleX);
  if (y) *y = VkTrunc(static_cast<double>(its_RenderHeight - 1) - (static_cast<double>(*y) - l.cameraY) * its_ScaleY);
  return kVkOk;
}

// For example, with a scaler of 2 and cameraX 10, render x 100 gives 60, which WorldToRender takes
// back to 100.
long VELDRAKON::RenderToWorld(long layer, long* x, long* y) {
  VK_RESOLVE_CONVERSION_LAYER("RenderToWorld");
  if (x) *x = VkTrunc(VkDivideByScaler(static_cast<double>(*x), its_ScaleX) + l.cameraX);
  if (y)
    *y = VkTrunc(VkDivideByScaler(static_cast<double>(its_RenderHeight - 1) - static_cast<double>(*y), its_ScaleY) +
                 l.cameraY);
  return kVkOk;
}
