/*
 * Creates, reshapes and deletes one region handle; SetRgn changes the existing region in place, so
 * the handle stays the same, and creates one only when the constructor could not.
 */
#include "engine/smart_region.h"

#include "engine/log.h"
#include "platform/gdi.h"

SMARTREGION::SMARTREGION() : region_(plat::CreateRectRgn(0, 0, 1, 1)) {
  if (!region_) {
    VkLogError("[EXCEPTION] SMARTREGION constructor failed to create its region: ");
    VkLogAppendWinError();
  }
}

SMARTREGION::~SMARTREGION() {
  if (region_) plat::DeleteObject(region_);
}

HRGN SMARTREGION::SetRgn(long left, long top, long right, long bottom) {
  if (region_) {
    // A failed reshape returns NULL but keeps region_, so a later call can try again.
    if (plat::SetRectRgn(region_, left, top, right, bottom)) return region_;
    VkLogError("[EXCEPTION] SMARTREGION::SetRgn() failed to set it's region: ");
    VkLogAppendWinError();
    return nullptr;
  }
  region_ = plat::CreateRectRgn(left, top, right, bottom);
  if (!region_) {
    VkLogError("[EXCEPTION] SMARTREGION::SetRgn() failed to create its region: ");
    VkLogAppendWinError();
  }
  return region_;
}
