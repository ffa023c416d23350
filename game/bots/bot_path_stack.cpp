/*
 * Fills a bot's waypoint stack so that the next cell to walk to lies on top, dropping the old
 * entries before each load.
 */
#include "game/bots/bot_path_stack.h"

#include <algorithm>

#include "game/bots/nav_grid.h"

bool PushPathStartOnTop(ValueStack* stack, std::span<const uint32_t> path) {
  if (path.empty()) return false;
  const uint32_t room = stack ? stack->capacity - stack->count : 0;
  const size_t n = std::min<size_t>(path.size(), room);
  // A null stack has no room and so counts as failed.
  if (n == 0) return true;
  bool failed = false;
  for (size_t k = n; k-- > 0;) failed = ValueStackPush(stack, path[k]);
  return failed;
}

bool BotPathStack::Load(const NavGrid& grid) {
  Clear();
  return grid.PushWaypointPath(stack_);
}
