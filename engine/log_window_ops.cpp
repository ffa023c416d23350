// The log's debug-window calls on this platform's windows.
#include <cstring>

#include "engine/log.h"
#include "platform/window.h"

namespace {

LRESULT Send(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return plat::SendMessage(window, message, wParam, lParam);
}

bool GetTitle(HWND window, char* out, int size) {
  if (!plat::IsWindow(window)) return false;
  std::snprintf(out, static_cast<size_t>(size), "%s", plat::GetWindowText(window).c_str());
  return true;
}

bool SetTitle(HWND window, const char* text) { return plat::SetWindowText(window, text); }

// The window system here has no caption flashing; the title counter still shows the counts.
bool Flash(HWND, bool) { return true; }

bool IsMinimised(HWND window) { return (plat::GetWindowStyle(window) & WS_MINIMIZE) != 0; }

// No system sounds on this platform.
void Beep(UINT) {}

}  // namespace

void VkInstallLogWindowOps() {
  VkLogWindowOps ops;
  ops.send = Send;
  ops.getTitle = GetTitle;
  ops.setTitle = SetTitle;
  ops.flash = Flash;
  ops.isMinimised = IsMinimised;
  ops.beep = Beep;
  RunTimeLog::SetWindowOps(ops);
}
