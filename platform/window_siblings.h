// The windows stacked above a window: its later siblings for a child window (children are
// stacked in the order they were made, the newest on top), the windows before it in the
// stacking order for a top-level one. The engine cuts them out of the area it presents into.
#pragma once
#include <vector>

#include "platform/win_types.h"

namespace plat {

std::vector<HWND> WindowsAbove(HWND window);

}  // namespace plat
