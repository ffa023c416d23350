// Region handles, and window regions.
#include "platform/gdi_internal.h"
#include "platform/region.h"
#include "platform/sdl/display_internal.h"
#include "platform/window.h"

namespace plat {
namespace {

// Emptiness is tested first, so NULLREGION is returned before the rectangles are counted; one
// rectangle gives SIMPLEREGION, two or more give COMPLEXREGION.
int Kind(const Region& r) {
  if (r.IsEmpty()) return NULLREGION;
  return r.Rects().size() == 1 ? SIMPLEREGION : COMPLEXREGION;
}

// The corners may come in either order: (10, 20, 5, 8) becomes left 5, top 8, right 10, bottom 20,
// so SetRect is not handed reversed edges.
RECT Normalised(long left, long top, long right, long bottom) {
  return RECT{std::min(left, right), std::min(top, bottom), std::max(left, right), std::max(top, bottom)};
}

void ApplyWindowRegion(HWND window, void* region) { sdl::ShapeWindow(window, RegionOf(static_cast<HRGN>(region))); }

void DestroyWindowRegion(void* region) { DeleteObject(static_cast<HRGN>(region)); }

}  // namespace

HRGN CreateRectRgn(long left, long top, long right, long bottom) {
  auto* r = new RegionObject();
  r->region.SetRect(Normalised(left, top, right, bottom));
  return gdi::Register(r);
}

HRGN CreateRectRgnIndirect(const RECT& r) { return CreateRectRgn(r.left, r.top, r.right, r.bottom); }

const Region* RegionOf(HRGN region) {
  RegionObject* r = gdi::RegionObj(region);
  return r != nullptr ? &r->region : nullptr;
}

bool SetRectRgn(HRGN region, long left, long top, long right, long bottom) {
  RegionObject* r = gdi::RegionObj(region);
  if (r == nullptr) return false;
  r->region.SetRect(Normalised(left, top, right, bottom));
  return true;
}

int CombineRgn(HRGN dst, HRGN a, HRGN b, int mode) {
  RegionObject* d = gdi::RegionObj(dst);
  const Region* ra = RegionOf(a);
  // RGN_COPY uses only a, so b may be null in that mode; reusing ra here keeps the check below
  // from rejecting the call.
  const Region* rb = mode == RGN_COPY ? ra : RegionOf(b);
  if (d == nullptr || ra == nullptr || rb == nullptr) return RGN_ERROR;
  // Built in a local because dst may be the same handle as a or b, and so that an unknown mode
  // leaves dst as it was.
  Region result;
  switch (mode) {
    case RGN_AND: result = ra->Intersect(*rb); break;
    case RGN_OR: result = ra->Union(*rb); break;
    case RGN_XOR: result = ra->Xor(*rb); break;
    case RGN_DIFF: result = ra->Subtract(*rb); break;
    case RGN_COPY: result = *ra; break;
    default: return RGN_ERROR;
  }
  d->region = std::move(result);
  return Kind(d->region);
}

int GetRgnBox(HRGN region, RECT* box) {
  const Region* r = RegionOf(region);
  if (r == nullptr || box == nullptr) return RGN_ERROR;
  *box = r->Bounds();
  return Kind(*r);
}

int OffsetRgn(HRGN region, long dx, long dy) {
  RegionObject* r = gdi::RegionObj(region);
  if (r == nullptr) return RGN_ERROR;
  r->region.Offset(dx, dy);
  return Kind(r->region);
}

bool PtInRegion(HRGN region, long x, long y) {
  const Region* r = RegionOf(region);
  return r != nullptr && r->Contains(x, y);
}

bool GetRegionRects(HRGN region, std::vector<RECT>* rects) {
  const Region* r = RegionOf(region);
  if (r == nullptr || rects == nullptr) return false;
  *rects = r->Rects();
  return true;
}

bool SetWindowRgn(HWND window, HRGN region, bool redraw) {
  // The initialiser of a static local runs once, on the first call, so the hooks are in place
  // before SetWindowRegion is given a region.
  static const bool hooked = [] {
    SetWindowRegionHooks(WindowRegionHooks{&ApplyWindowRegion, &DestroyWindowRegion});
    return true;
  }();
  (void)hooked;
  // A null region passes through to SetWindowRegion; a handle that is not null but yields no
  // region fails here, before the window is touched.
  if (region != nullptr && RegionOf(region) == nullptr) return false;
  return SetWindowRegion(window, region, redraw);
}

int GetWindowRgn(HWND window, HRGN region) {
  RegionObject* out = gdi::RegionObj(region);
  const Region* shape = RegionOf(static_cast<HRGN>(GetWindowRegion(window)));
  if (out == nullptr || shape == nullptr) return RGN_ERROR;
  // The shape is copied, so later changes to the caller's region leave the window's own alone.
  out->region = *shape;
  return Kind(out->region);
}

}  // namespace plat
