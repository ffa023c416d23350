// Rectangular regions: sets of pixels made of rectangles, with union, difference and
// intersection, their bounding box and their rectangle list; a window region shapes a window.
#pragma once
#include <vector>

#include "platform/win_types.h"

namespace plat {

// A region as non-overlapping rectangles (half-open: right and bottom are outside), kept in
// bands: sorted by top, then left, neighbours in a band merged.
class Region {
public:
  Region() = default;
  explicit Region(const RECT& r) { SetRect(r); }

  void SetRect(const RECT& r);
  void SetEmpty() { rects_.clear(); }
  bool IsEmpty() const { return rects_.empty(); }
  const std::vector<RECT>& Rects() const { return rects_; }
  RECT Bounds() const;  // {0, 0, 0, 0} when empty
  bool Contains(long x, long y) const;
  void Offset(long dx, long dy);

  Region Union(const Region& other) const;
  Region Intersect(const Region& other) const;
  Region Subtract(const Region& other) const;
  Region Xor(const Region& other) const { return Subtract(other).Union(other.Subtract(*this)); }

  bool operator==(const Region& other) const;

private:
  static Region FromRects(std::vector<RECT> rects);
  std::vector<RECT> rects_;
};

struct RegionObject;

}  // namespace plat

using HRGN = plat::RegionObject*;

// The results of region calls, by their well-known numbers.
constexpr int RGN_ERROR = 0;
constexpr int NULLREGION = 1;
constexpr int SIMPLEREGION = 2;
constexpr int COMPLEXREGION = 3;

// CombineRgn modes.
constexpr int RGN_AND = 1;
constexpr int RGN_OR = 2;
constexpr int RGN_XOR = 3;
constexpr int RGN_DIFF = 4;
constexpr int RGN_COPY = 5;

namespace plat {

// Handles for the region calls (freed with DeleteObject, platform/gdi.h).
HRGN CreateRectRgn(long left, long top, long right, long bottom);
HRGN CreateRectRgnIndirect(const RECT& r);
bool SetRectRgn(HRGN region, long left, long top, long right, long bottom);
// dst = a <mode> b (b unused by RGN_COPY); dst may be a or b. Returns the kind of dst.
int CombineRgn(HRGN dst, HRGN a, HRGN b, int mode);
int GetRgnBox(HRGN region, RECT* box);
int OffsetRgn(HRGN region, long dx, long dy);
bool PtInRegion(HRGN region, long x, long y);
// The rectangles of the region (the data of GetRegionData); false for a bad handle.
bool GetRegionRects(HRGN region, std::vector<RECT>* rects);
// The region behind a live handle, nullptr for a bad one.
const Region* RegionOf(HRGN region);

// Shapes a window with a region in window coordinates; the window owns it afterwards (the
// caller must not delete it). nullptr gives the window back its rectangle.
bool SetWindowRgn(HWND window, HRGN region, bool redraw);
// Copies the window's region into region; RGN_ERROR when the window has none.
int GetWindowRgn(HWND window, HRGN region);

}  // namespace plat
