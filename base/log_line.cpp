#include "base/log_line.h"

#include <chrono>
#include <cstdio>
#include <cstring>
#include <mutex>

#include "platform/time.h"
#include "platform/window.h"

HWND LogWindow = nullptr;
std::atomic<uint32_t> LogLineConsumed{1};

namespace {

constexpr size_t kLineBytes = 1024;
// How long another thread waits for the log window to take its previous line. At exit nobody
// pumps the window while the main thread joins that thread, so the wait must end.
constexpr uint32_t kConsumeWaitMs = 1000;
std::mutex stderrLock;

// A line ends with "\r\n"; a longer text is cut to fit the buffer.
void FormatLine(char (&buffer)[kLineBytes], const char* text) {
  std::snprintf(buffer, sizeof buffer - 2, "%s", text ? text : "");
  std::strcat(buffer, "\r\n");
}

void WriteToStderr(const char* line) {
  std::lock_guard lock(stderrLock);
  std::fputs(line, stderr);
  std::fflush(stderr);
}

}  // namespace

// The line goes to stderr, and to the log window when one is open.
void LogLine(const char* text) {
  static char buffer[kLineBytes];
  FormatLine(buffer, text);
  WriteToStderr(buffer);
  if (LogWindow) plat::SendMessage(LogWindow, kLogLineMessage, 0, reinterpret_cast<LPARAM>(buffer));
}

namespace {

// Counted in real time: a virtual clock runs on with the main thread's frames, not with this wait.
bool WaitForConsumedLine() {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kConsumeWaitMs);
  while (LogLineConsumed.load(std::memory_order_acquire) != 1) {
    if (std::chrono::steady_clock::now() >= deadline) return false;
    plat::Sleep(0);
  }
  return true;
}

}  // namespace

// Without a window, or while the window has not taken the previous line in time, the line goes
// to stderr only: the buffer may still be queued for the window.
void LogLineAsync(const char* text) {
  static char buffer[kLineBytes];
  char line[kLineBytes];
  FormatLine(line, text);
  WriteToStderr(line);
  if (!LogWindow || !WaitForConsumedLine()) return;
  std::memcpy(buffer, line, sizeof buffer);
  LogLineConsumed.store(0, std::memory_order_release);
  plat::PostMessage(LogWindow, kLogLineMessage, 0, reinterpret_cast<LPARAM>(buffer));
}
