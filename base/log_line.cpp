#include "base/log_line.h"

#include <cstdio>
#include <cstring>
#include <mutex>

#include "platform/time.h"
#include "platform/window.h"

HWND LogWindow = nullptr;
std::atomic<uint32_t> LogLineConsumed{1};

namespace {

constexpr size_t kLineBytes = 1024;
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

// Without a window nothing would ever consume a posted line, so it is written to stderr at once.
void LogLineAsync(const char* text) {
  static char buffer[kLineBytes];
  if (!LogWindow) {
    char line[kLineBytes];
    FormatLine(line, text);
    WriteToStderr(line);
    return;
  }
  while (LogLineConsumed.load(std::memory_order_acquire) != 1) plat::Sleep(0);
  FormatLine(buffer, text);
  LogLineConsumed.store(0, std::memory_order_release);
  plat::PostMessage(LogWindow, kLogLineMessage, 0, reinterpret_cast<LPARAM>(buffer));
}
