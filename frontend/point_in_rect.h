// Whether a point lies in a rectangle, edges included on the top and left.
#pragma once
#include "platform/win_types.h"

bool PointInRect(long x, long y, const RECT& rect);
