// Conversions of doubles to the engine's integer coordinates.
#pragma once

#include <climits>
#include <cmath>

// Truncates toward zero, clamped to the long range (NaN gives 0) so that no conversion is
// undefined whatever the scalers and cameras hold.
inline long VkTrunc(double v) {
  if (std::isnan(v)) return 0;
  if (v >= static_cast<double>(LONG_MAX)) return LONG_MAX;
  if (v <= static_cast<double>(LONG_MIN)) return LONG_MIN;
  return static_cast<long>(v);
}

// Adds an origin to a clamped coordinate without passing the long range.
inline long VkAddClamped(long a, long b) {
  long sum = 0;
  if (__builtin_add_overflow(a, b, &sum)) return b > 0 ? LONG_MAX : LONG_MIN;
  return sum;
}

// Every division by a scaler adds the smallest normalised float, so a zero scaler does not trap.
constexpr double kVkScalerGuard = 1.1754943508222875e-38;
inline double VkDivideByScaler(double v, double scaler) { return v / (scaler + kVkScalerGuard); }
