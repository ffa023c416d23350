// Which vector instructions the converters may use; looked up once per conversion, never per
// pixel. Tests turn the wide paths off to check the portable ones against the same answers.
#pragma once
#include <atomic>

namespace pixels {

inline std::atomic<bool>& WidePathsAllowed() {
  static std::atomic<bool> allowed{true};
  return allowed;
}

inline bool HasAvx2() {
#if defined(__x86_64__) || defined(__i386__)
  static const bool kAvx2 = __builtin_cpu_supports("avx2") && __builtin_cpu_supports("sse4.1");
  return kAvx2 && WidePathsAllowed().load(std::memory_order_relaxed);
#else
  return false;
#endif
}

}  // namespace pixels
