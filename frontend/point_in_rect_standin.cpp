#include "frontend/point_in_rect.h"

// The plain half-open test: left and top edges in, right and bottom edges out.
bool PointInRect(long x, long y, const RECT& r) { return x >= r.left && x < r.right && y >= r.top && y < r.bottom; }
