// The engine's run-time log: one per process, framed error and warning blocks, a repeat cut-off,
// a bounded file and a copy of every piece of text for the debug window.
//
// Engine code logs through the free functions at the bottom (VkLogError, VkLogWarning, ...): they
// do nothing while no engine object exists, and they and every RunTimeLog operation hold one
// recursive lock, because the texture-loader thread logs too.
#pragma once

#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <deque>
#include <mutex>
#include <string>
#include <thread>

#include "platform/surface.h"
#include "platform/win_types.h"

#define VK_PRINTF(f, a) __attribute__((format(printf, f, a)))

// What the log does with text for the debug window; the engine installs the platform's window
// calls, tests install recorders.
struct VkLogWindowOps {
  LRESULT (*send)(HWND window, UINT message, WPARAM wParam, LPARAM lParam) = nullptr;
  bool (*getTitle)(HWND window, char* out, int size) = nullptr;
  bool (*setTitle)(HWND window, const char* text) = nullptr;
  bool (*flash)(HWND window, bool on) = nullptr;
  bool (*isMinimised)(HWND window) = nullptr;
  void (*beep)(UINT type) = nullptr;
};

class RunTimeLog {
public:
  static constexpr int kTextSize = 1025;  // 1024 characters and a terminator
  static constexpr long kMaxWrites = 5000;
  enum Kind { kError = 1, kWarning = 2, kStatus = 3 };

  RunTimeLog();
  ~RunTimeLog();  // closes an open block and the file
  RunTimeLog(const RunTimeLog&) = delete;
  RunTimeLog& operator=(const RunTimeLog&) = delete;

  long Status(const char* fmt, ...) VK_PRINTF(2, 3);
  long Error(const char* fmt, ...) VK_PRINTF(2, 3);
  long Warning(const char* fmt, ...) VK_PRINTF(2, 3);
  void Append(const char* fmt, ...) VK_PRINTF(2, 3);
  long VStatus(const char* fmt, va_list args);
  long VError(const char* fmt, va_list args);
  long VWarning(const char* fmt, va_list args);
  void VAppend(const char* fmt, va_list args);
  void ContinueLine();
  void AppendWinError();
  void AppendDDError(long hr);
  void AppendPlatError(plat::Result r);
  long CopyLastError(char* out);
  long OpenFile(const char* name);
  long SetMaxRepeat(long n);
  void SetWindow(HWND window, UINT message);
  void SetWarningFlash(long ms, long count);
  void SetErrorFlash(long ms, long count);
  int EnableTitle(int on);
  void UpdateWindowTitle();
  void Suspend();
  void Resume();
  bool IsSuspended() const { return suspended_; }
  void EndRepeatBlock();
  void Flush();
  void WriteLine(const char* text);

  HWND Window() const { return window_; }
  const char* FileName() const { return fileName_.c_str(); }
  long WriteCount() const { return writeCount_; }

  // Text written from another thread than the debug window's waits here until that thread
  // drains it (every log call on the window's thread does, and so does each frame).
  void DrainWindowQueue();

  static void SetWindowOps(const VkLogWindowOps& ops);

private:
  struct BlockKind;
  long Entry(const BlockKind& k, const char* fmt, va_list args);
  void AppendText(const char* text);
  void SendToWindow(const char* text, WPARAM kind);
  int RepeatLimitReached() const { return repeatCount_ >= repeatLimit_; }

  char lastError_[kTextSize] = {};
  char lastWarning_[kTextSize] = {};
  char lastStatus_[kTextSize] = {};
  char errorFormat_[kTextSize] = {};
  char warningFormat_[kTextSize] = {};
  std::FILE* file_ = nullptr;
  std::string fileName_;
  HWND window_ = nullptr;
  UINT message_ = 1072;
  std::thread::id windowThread_;
  std::deque<std::pair<WPARAM, std::string>> windowQueue_;
  char keptTitle_[128] = {};
  char composedTitle_[300] = {};
  int currentKind_ = kStatus;
  int previousKind_ = kStatus;
  long repeatCount_ = 0;
  long repeatLimit_ = 9;
  struct Flash {
    long intervalMs = 0, step = 0, counter = 0, count = 0, shownCount = 0;
    bool beeped = false;
  } errorFlash_, warningFlash_;
  bool suspended_ = false;
  bool titleOn_ = true;
  bool keptTitleShown_ = true;
  bool blinkPhase_ = false;
  bool flashing_ = false;
  uint32_t lastFlashMs_ = 0;
  long writeCount_ = 0;
  bool continueLine_ = false;
};

// Points the log's window calls at this platform's windows (done by the first engine object).
void VkInstallLogWindowOps();

// The one recursive lock around every log operation.
std::recursive_mutex& VkLogMutex();

// The process-wide log, or NULL while no engine object exists. Callers outside the log's own
// files use the functions below, which take the lock.
RunTimeLog* VkLogInstance();

long VkLogStatus(const char* fmt, ...) VK_PRINTF(1, 2);
long VkLogError(const char* fmt, ...) VK_PRINTF(1, 2);
long VkLogWarning(const char* fmt, ...) VK_PRINTF(1, 2);
void VkLogAppend(const char* fmt, ...) VK_PRINTF(1, 2);
void VkLogContinueLine();
void VkLogAppendWinError();
void VkLogAppendDDError(long hr);
void VkLogAppendPlatError(plat::Result r);  // the platform's result as a DirectDraw-style text
void VkLogSuspend();
void VkLogResume();

// Suspends the log for a scope and resumes it on every way out.
class VkLogSuspension {
public:
  VkLogSuspension() { VkLogSuspend(); }
  ~VkLogSuspension() { VkLogResume(); }
  VkLogSuspension(const VkLogSuspension&) = delete;
  VkLogSuspension& operator=(const VkLogSuspension&) = delete;
};
