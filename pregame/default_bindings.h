// The two default sets of key bindings, as scan codes in binding order.
#pragma once
#include <array>
#include <cstdint>

#include "base/registry_settings.h"

using BindingSet = std::array<uint8_t, kKeyBindingCount>;

// W, S, A, D, E, L Shift, L Ctrl, T, F1-F4, Tab.
inline constexpr BindingSet kDefaultBindings1 = {17, 31, 30, 32, 18, 42, 29, 20, 59, 60, 61, 62, 15};
// The arrows, NUM 0, R Shift, R Ctrl, T, F1-F4, Tab.
inline constexpr BindingSet kDefaultBindings2 = {200, 208, 203, 205, 82, 54, 157, 20, 59, 60, 61, 62, 15};
