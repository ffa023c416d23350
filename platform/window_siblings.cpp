/*
 * Copies the windows that cover a given one out of an ordered list, either its parent's children
 * or the top-level stack.
 */
#include "platform/window_siblings.h"

#include <algorithm>

#include "platform/sdl/window_object.h"
#include "platform/window.h"

namespace plat {

std::vector<HWND> WindowsAbove(HWND window) {
  if (!IsWindow(window)) return {};
  HWND parent = GetParent(window);
  if (parent) {
    const std::vector<HWND>& siblings = parent->children;
    auto it = std::find(siblings.begin(), siblings.end(), window);
    // The window itself is left out; the newest child gets an empty list.
    return it == siblings.end() ? std::vector<HWND>{} : std::vector<HWND>(it + 1, siblings.end());
  }
  const std::vector<HWND> stack = TopLevelWindows();
  auto it = std::find(stack.begin(), stack.end(), window);
  return std::vector<HWND>(stack.begin(), it);
}

}  // namespace plat
