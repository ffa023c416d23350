/*
 * Holds three replaceable functions for time, error boxes and log lines, and falls back to the
 * platform's own when one is empty.
 */
#include "net/net_hooks.h"

#include <cstdio>
#include <utility>

#include "platform/message_box.h"
#include "platform/time.h"

namespace {

// A static inside the function is built on first use, so a hook works even during another file's
// static initialisation.
NetClockFn& Clock() {
  static NetClockFn clock;
  return clock;
}
NetTextFn& Box() {
  static NetTextFn box;
  return box;
}
NetTextFn& Log() {
  static NetTextFn log;
  return log;
}

}  // namespace

uint32_t NetNow() { return Clock() ? Clock()() : plat::TickCount(); }

void NetShowErrorBox(std::string_view text) {
  if (Box()) {
    Box()(text);
    return;
  }
  plat::MessageBox(nullptr, text, "Winsock Error", MB_OK | MB_ICONERROR);
}

void NetLog(std::string_view text) {
  if (Log()) {
    Log()(text);
    return;
  }
  std::fwrite(text.data(), 1, text.size(), stderr);
}

void SetNetClock(NetClockFn clock) { Clock() = std::move(clock); }
void SetNetErrorBox(NetTextFn box) { Box() = std::move(box); }
void SetNetLog(NetTextFn log) { Log() = std::move(log); }
