// The engine's exported log methods.
#include <cstring>

#include "engine/log.h"
#include "engine/veldrakon.h"
#include "platform/window.h"

namespace {
constexpr long kLongestErrorText = 500;
}

HWND VELDRAKON::GetDbgWnd() { return its_DebugWindow ? its_DebugWindow : its_RenderWindow; }

long VELDRAKON::SetDbgWnd(HWND window) {
  RECT r;
  std::lock_guard lock(VkLogMutex());
  // The rectangle itself is not used; the call serves as the test that the handle still names a
  // window.
  if (window && plat::GetWindowRect(window, &r)) {
    its_DebugWindow = window;
    if (its_Log) its_Log->SetWindow(window, kVkLogMessage);
    return 1;
  }
  if (its_DebugWindow && plat::GetWindowRect(its_DebugWindow, &r)) {
    VkLogWarning(
        "OutputDebugToWindow() was passed an invalid window handle: messages will continue to be sent to current "
        "window.");
    return 0;
  }
  // Neither the new nor the old window exists, so the log goes back to the render window, the same
  // one GetDbgWnd falls back to.
  its_DebugWindow = nullptr;
  if (its_Log) its_Log->SetWindow(its_RenderWindow, kVkLogMessage);
  VkLogWarning(
      "OutputDebugToWindow() was passed an invalid window handle: messages will be sent to VELDRAKON's window.");
  return 0;
}

char* VELDRAKON::GetLastError() {
  static char copy[RunTimeLog::kTextSize];
  static char tooLong[] = "Error is too long to describe.";
  std::lock_guard lock(VkLogMutex());
  if (!its_Log) return nullptr;
  // The first call passes no buffer and asks only for the length. At 501 or more the fixed
  // sentence is returned, at 0 or 1 NULL, and only lengths between are copied. The result is a
  // static buffer that the next call overwrites.
  const long length = its_Log->CopyLastError(nullptr);
  if (length > kLongestErrorText) return tooLong;
  if (length < 2) return nullptr;
  its_Log->CopyLastError(copy);
  return copy;
}

int VELDRAKON::EnableWinFlash(int on) {
  const int previous = its_WinFlash;
  its_WinFlash = on;
  return previous;
}

int VELDRAKON::DumpTexLoadDat(int on) {
  const int previous = its_DumpTexLoadDat;
  its_DumpTexLoadDat = on;
  return previous;
}

int VELDRAKON::DumpWindowResChanges(int on) {
  const int previous = its_DumpWindowResChanges;
  its_DumpWindowResChanges = on;
  return previous;
}

long VELDRAKON::ChangeMaxRepeat(unsigned long n) {
  std::lock_guard lock(VkLogMutex());
  // Clamped before the cast so that it stays positive in a 32-bit long: 0xFFFFFFFF becomes
  // 0x7FFFFFFF.
  return its_Log ? its_Log->SetMaxRepeat(static_cast<long>(n > 0x7FFFFFFFUL ? 0x7FFFFFFFUL : n)) : 0;
}
