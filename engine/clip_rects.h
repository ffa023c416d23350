// Where the clip's frame lands: its placement scaled to render pixels and cut to the layer's
// view, with the part of the frame that the cut leaves.
#pragma once

#include "platform/win_types.h"

struct VkClipPlacement {
  double x, y, width, height;  // ideal units; width or height -1 is the frame's own size
};

// False when nothing is drawn (a size of 0, an empty destination, or one wholly outside).
bool VkClipRects(const VkClipPlacement& p, double scaleX, double scaleY, long frameWidth, long frameHeight,
                 const RECT& view, RECT* dst, RECT* src);
