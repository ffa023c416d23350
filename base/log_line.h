// The program's log: its own lines, from the main thread (LogLine) and from other threads
// (LogLineAsync), to stderr and to the start-up log window when one is open.
#pragma once
#include <atomic>
#include <cstdint>

#include "platform/win_types.h"

// Message by which a line reaches the log window (second parameter: the text with "\r\n").
constexpr UINT kLogLineMessage = 1905;

extern HWND LogWindow;
// 1 when the log window has taken the last posted line.
extern std::atomic<uint32_t> LogLineConsumed;

void LogLine(const char* text);
void LogLineAsync(const char* text);
