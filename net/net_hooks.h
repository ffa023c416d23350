// Where the peers read the time and send their error boxes and log lines. The game keeps the
// defaults (the tick count, a "Winsock Error" box, stderr until the log window takes over);
// tests install their own clock and collectors.
#pragma once
#include <cstdint>
#include <functional>
#include <string_view>

using NetClockFn = std::function<uint32_t()>;
using NetTextFn = std::function<void(std::string_view)>;

uint32_t NetNow();
void NetShowErrorBox(std::string_view text);
void NetLog(std::string_view text);

// An empty function restores the default.
void SetNetClock(NetClockFn clock);
void SetNetErrorBox(NetTextFn box);
void SetNetLog(NetTextFn log);
