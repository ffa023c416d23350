// Which vector instructions the converters may use; looked up once per conversion, never per
// pixel. Tests lower the cap to check every narrower path against the same answers.
#pragma once
#include <atomic>

namespace pixels {

// kAvx512 is AVX-512F alone; kAvx512Bytes adds the byte and word instructions (BW, VBMI).
enum class VectorLevel { kPortable = 0, kAvx2 = 1, kAvx512 = 2, kAvx512Bytes = 3 };
constexpr VectorLevel kWidestVectorLevel = VectorLevel::kAvx512Bytes;

inline std::atomic<VectorLevel>& VectorLevelCap() {
  static std::atomic<VectorLevel> cap{kWidestVectorLevel};
  return cap;
}

inline bool AtLeast(VectorLevel level, VectorLevel floor) { return static_cast<int>(level) >= static_cast<int>(floor); }

#if defined(__x86_64__) || defined(__i386__)
inline VectorLevel SupportedVectorLevel() {
  if (!(__builtin_cpu_supports("avx2") && __builtin_cpu_supports("sse4.1"))) return VectorLevel::kPortable;
  if (!__builtin_cpu_supports("avx512f")) return VectorLevel::kAvx2;
  if (__builtin_cpu_supports("avx512bw") && __builtin_cpu_supports("avx512vbmi")) return VectorLevel::kAvx512Bytes;
  return VectorLevel::kAvx512;
}
#endif

inline VectorLevel BestVectorLevel() {
#if defined(__x86_64__) || defined(__i386__)
  static const VectorLevel kSupported = SupportedVectorLevel();
  const VectorLevel cap = VectorLevelCap().load(std::memory_order_relaxed);
  return static_cast<int>(cap) < static_cast<int>(kSupported) ? cap : kSupported;
#else
  return VectorLevel::kPortable;
#endif
}

inline bool HasAvx2() { return BestVectorLevel() != VectorLevel::kPortable; }

}  // namespace pixels
