// The free log functions other engine code calls; each takes the log's lock and does nothing
// while no engine object (and so no log) exists.
#include <cstdarg>

#include "engine/log.h"
#include "engine/veldrakon.h"

// Forwards log calls to the engine's current log through two WithLog overloads, one for calls with
// a result and one for calls without. Each public function wraps its call in a lambda, which runs
// while the mutex is still held. VkLogInstance takes no lock itself; the helpers call it after
// locking.
RunTimeLog* VkLogInstance() { return VELDRAKON::its_Log; }

namespace {

// The type of the fallback comes from an unevaluated call, so the null pointer is never
// dereferenced. Status, error and warning calls pass 0L and so return 0 without a log.
template <typename F>
auto WithLog(F f, decltype(f(*static_cast<RunTimeLog*>(nullptr))) otherwise) {
  std::lock_guard lock(VkLogMutex());
  RunTimeLog* log = VkLogInstance();
  return log ? f(*log) : otherwise;
}

template <typename F>
void WithLog(F f) {
  std::lock_guard lock(VkLogMutex());
  if (RunTimeLog* log = VkLogInstance()) f(*log);
}

}  // namespace

long VkLogStatus(const char* fmt, ...) {
  va_list args;
  va_start(args, fmt);
  // args is captured by reference, so the lambda must finish before va_end; WithLog runs it before
  // returning.
  const long r = WithLog([&](RunTimeLog& log) { return log.VStatus(fmt, args); }, 0L);
  va_end(args);
  return r;
}

long VkLogError(const char* fmt, ...) {
  va_list args;
  va_start(args, fmt);
  const long r = WithLog([&](RunTimeLog& log) { return log.VError(fmt, args); }, 0L);
  va_end(args);
  return r;
}

long VkLogWarning(const char* fmt, ...) {
  va_list args;
  va_start(args, fmt);
  const long r = WithLog([&](RunTimeLog& log) { return log.VWarning(fmt, args); }, 0L);
  va_end(args);
  return r;
}

void VkLogAppend(const char* fmt, ...) {
  va_list args;
  va_start(args, fmt);
  WithLog([&](RunTimeLog& log) { log.VAppend(fmt, args); });
  va_end(args);
}

void VkLogContinueLine() {
  WithLog([](RunTimeLog& log) { log.ContinueLine(); });
}
void VkLogAppendWinError() {
  WithLog([](RunTimeLog& log) { log.AppendWinError(); });
}
void VkLogAppendDDError(long hr) {
  WithLog([hr](RunTimeLog& log) { log.AppendDDError(hr); });
}
void VkLogAppendPlatError(plat::Result r) {
  WithLog([r](RunTimeLog& log) { log.AppendPlatError(r); });
}
void VkLogSuspend() {
  WithLog([](RunTimeLog& log) { log.Suspend(); });
}
void VkLogResume() {
  WithLog([](RunTimeLog& log) { log.Resume(); });
}
