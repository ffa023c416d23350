// Window timers: WM_TIMER for a window every period, taken from its thread's queue once no
// posted message and no painting is waiting, at most one pending per timer.
#pragma once
#include <cstdint>

#include "platform/messages.h"
#include "platform/win_types.h"

// The shortest period; a period below it (0 included) runs at it.
constexpr UINT USER_TIMER_MINIMUM = 10;

namespace plat {

// Starts or restarts the window's timer `id` (WM_TIMER's first parameter). Nonzero on success,
// 0 for a window that is gone.
uintptr_t SetTimer(HWND window, uintptr_t id, UINT periodMs);
// False when the window has no such timer.
bool KillTimer(HWND window, uintptr_t id);

// The queue's part: the first due timer of a window of the calling thread (filter nullptr:
// any), as its WM_TIMER; removing it starts the timer's next period.
bool TakeDueTimer(MSG* msg, HWND filter, bool remove);

}  // namespace plat
