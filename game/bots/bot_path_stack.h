// The waypoint cells a bot still has to walk to, the next one on top.
#pragma once
#include <cstdint>
#include <span>

#include "base/containers/value_stack.h"

class NavGrid;

// Pushes the first entries of the path that fit the stack's free room, the last of them
// first, so path[0] ends on top. Pushing from the path's far end would fill the stack with
// the goal side and lose the entries the walker needs next. The last push's result (true when
// it failed); a path of which nothing fits fails.
bool PushPathStartOnTop(ValueStack* stack, std::span<const uint32_t> path);

class BotPathStack {
public:
  static constexpr uint32_t kEntries = 32;

  BotPathStack() : stack_(ValueStackCreate(kEntries)) {}
  ~BotPathStack() { ValueStackDestroy(&stack_); }
  BotPathStack(const BotPathStack&) = delete;
  BotPathStack& operator=(const BotPathStack&) = delete;

  // Replaces what the stack holds with the start side of the grid's last waypoint path.
  bool Load(const NavGrid& grid);
  // These return true when they failed, as the stack they wrap.
  bool Pop(uint32_t* cell) { return ValueStackPop(stack_, cell); }
  bool Peek(uint32_t* cell) const { return ValueStackPeek(stack_, cell); }
  void Clear() { ValueStackClear(stack_); }
  uint32_t Count() const { return stack_ ? stack_->count : 0; }
  ValueStack* Stack() { return stack_; }

private:
  ValueStack* stack_;
};
