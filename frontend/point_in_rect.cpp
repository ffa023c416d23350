/*
 * Tests a point strictly, so an empty rectangle contains nothing.
 */
#include "frontend/point_in_rect.h"

bool PointInRect(long x, long y, const RECT& r) { return x > r.left && x < r.right && y > r.top && y < r.bottom; }
