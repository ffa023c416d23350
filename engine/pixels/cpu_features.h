// Which vector instructions the converters may use; looked up once per conversion, never per
// pixel. Tests lower the cap to check every narrower path against the same answers.
#pragma once
#include <atomic>

namespace pixels {

enum class VectorLevel { kPortable = 0, kAvx2 = 1, kAvx512 = 2 };

inline std::atomic<VectorLevel>& VectorLevelCap() {
  static std::atomic<VectorLevel> cap{VectorLevel::kAvx512};
  return cap;
}

inline VectorLevel BestVectorLevel() {
#if defined(__x86_64__) || defined(__i386__)
  static const VectorLevel kSupported = !(__builtin_cpu_supports("avx2") && __builtin_cpu_supports("sse4.1"))
                                            ? VectorLevel::kPortable
                                        : __builtin_cpu_supports("avx512f") ? VectorLevel::kAvx512
                                                                            : VectorLevel::kAvx2;
  const VectorLevel cap = VectorLevelCap().load(std::memory_order_relaxed);
  return static_cast<int>(cap) < static_cast<int>(kSupported) ? cap : kSupported;
#else
  return VectorLevel::kPortable;
#endif
}

inline bool HasAvx2() { return BestVectorLevel() != VectorLevel::kPortable; }

}  // namespace pixels
