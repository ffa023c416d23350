// Round to nearest, ties to even, in the default rounding mode, without a library call.
#pragma once
#include <cmath>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace pixels {

inline int RoundHalfEven(double v) {
#if defined(__SSE2__)
  return _mm_cvtsd_si32(_mm_set_sd(v));
#else
  return static_cast<int>(std::nearbyint(v));
#endif
}

}  // namespace pixels
