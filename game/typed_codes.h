// Hidden codes typed as key presses during a match: game speed, mosaic tiles and wild colours.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>

inline constexpr size_t kTypedCodes = 5;

// How far each code has been typed; kept across states.
using TypedCodePositions = std::array<uint8_t, kTypedCodes>;
