// Whether a point lies strictly inside a rectangle: a point on any edge is outside.
#pragma once
#include "platform/win_types.h"

bool PointInRect(long x, long y, const RECT& rect);
