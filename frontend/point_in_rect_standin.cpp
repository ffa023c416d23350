#include "frontend/point_in_rect.h"

// Does the least its callers need until the menu widgets land: the plain half-open test.
bool PointInRect(long x, long y, const RECT& r) { return x >= r.left && x < r.right && y >= r.top && y < r.bottom; }
