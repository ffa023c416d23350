// SMARTREGION: the owner of one region handle, reshaped in place so the visible-region
// computation of every frame reuses the same handles instead of making new ones.
#pragma once

#include "platform/region.h"
#include "platform/win_types.h"

class SMARTREGION {
public:
  SMARTREGION();  // a 1 x 1 rectangle at the origin
  ~SMARTREGION();
  SMARTREGION(const SMARTREGION&) = delete;
  SMARTREGION& operator=(const SMARTREGION&) = delete;

  // Reshapes the region to the rectangle, or makes it when there is none; NULL on failure.
  HRGN SetRgn(long left, long top, long right, long bottom);
  HRGN SetRgn(const RECT& r) { return SetRgn(r.left, r.top, r.right, r.bottom); }
  HRGN GetRgn() const { return region_; }

private:
  HRGN region_ = nullptr;
};
