/*
 * Formats log entries and passes each piece of text to a file and a debug window. Errors and
 * warnings share Entry, which opens a framed block when the kind changes and cuts off long runs of
 * one format string; a status message closes the block. Text then goes through WriteLine, which
 * counts writes and limits the file, and SendToWindow, which queues text from other threads. The
 * kind of the previous entry decides what a later append extends. Entries also raise the counters
 * that UpdateWindowTitle turns into flashes and a title with totals.
 */
#include "engine/log.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "engine/dd_errors.h"
#include "platform/time.h"

namespace {

constexpr int kBannerLength = 152;
// One below the largest 32-bit signed value; WriteLine stops counting here, so the counter cannot
// overflow.
constexpr long kMaxWriteCount = 2147483646;
// These codes go to the window and are numbered differently from RunTimeLog::Kind, so WriteLine
// translates.
constexpr WPARAM kWindowError = 2, kWindowWarning = 1, kWindowStatus = 0;

// Shared by all logs and guarded by VkLogMutex. Any pointer in it may be null and is tested before
// it is called.
VkLogWindowOps g_windowOps;

std::string Banner(char end, char fill) {
  std::string s(kBannerLength, fill);
  s.front() = end;
  s.back() = end;
  return s;
}

// Appends text to a 1025-byte buffer without ever passing its end.
void AppendBounded(char* buffer, const char* text) {
  const size_t used = std::strlen(buffer);
  // Keeps the subtraction below from wrapping. With 1020 characters used, strncat may add 4 and
  // then writes its terminator in the last byte.
  if (used >= RunTimeLog::kTextSize - 1) return;
  std::strncat(buffer, text, RunTimeLog::kTextSize - 1 - used);
}

void CopyBounded(char* buffer, const char* text) { std::snprintf(buffer, RunTimeLog::kTextSize, "%s", text); }

// Fills a 1025-byte buffer from its start, cutting what would pass its end; always terminated.
class BoundedText {
public:
  explicit BoundedText(char* buffer) : buffer_(buffer) { buffer_[0] = '\0'; }
  void Append(const char* text) {
    // used_ never passes kRoom, so the difference cannot wrap; once the buffer is full, n is 0.
    const size_t n = std::min(std::strlen(text), kRoom - used_);
    std::memcpy(buffer_ + used_, text, n);
    Advance(n);
  }
  void Repeat(char c, size_t count) {
    const size_t n = std::min(count, kRoom - used_);
    std::memset(buffer_ + used_, c, n);
    Advance(n);
  }

private:
  static constexpr size_t kRoom = RunTimeLog::kTextSize - 1;
  void Advance(size_t n) {
    used_ += n;
    buffer_[used_] = '\0';
  }
  char* buffer_;
  // Also the index of the terminator, which spares Append a scan of the text already there.
  size_t used_ = 0;
};

}  // namespace

// The differences between an error entry and a warning entry.
struct RunTimeLog::BlockKind {
  int kind;
  char bannerFill;
  const char* prefix;
  const char* noun;
  // Format string of the latest entry of this kind. Like lastText and flash, it points into the
  // RunTimeLog, so a BlockKind only lives for one call.
  char* reference;
  char* lastText;
  Flash* flash;
  UINT beepType;
};

// A function-local static is built on first use, so the lock is ready even for a caller that runs
// during static initialisation.
std::recursive_mutex& VkLogMutex() {
  static std::recursive_mutex mutex;
  return mutex;
}

void RunTimeLog::SetWindowOps(const VkLogWindowOps& ops) {
  std::lock_guard lock(VkLogMutex());
  g_windowOps = ops;
}

// An error adds 60 flash steps of 65 ms, about 3.9 seconds; a warning adds 12 steps of 450 ms,
// about 5.4 seconds.
RunTimeLog::RunTimeLog() {
  SetWarningFlash(450, 6);
  SetErrorFlash(65, 30);
}

RunTimeLog::~RunTimeLog() {
  std::lock_guard lock(VkLogMutex());
  // Cleared first, because EndRepeatBlock and WriteLine do nothing while suspended and the open
  // block would lose its closing banner. The file is closed only after that banner is written.
  suspended_ = false;
  EndRepeatBlock();
  DrainWindowQueue();
  if (file_) std::fclose(file_);
  file_ = nullptr;
}

long RunTimeLog::Status(const char* fmt, ...) {
  va_list args;
  va_start(args, fmt);
  const long r = VStatus(fmt, args);
  va_end(args);
  return r;
}

long RunTimeLog::Error(const char* fmt, ...) {
  va_list args;
  va_start(args, fmt);
  const long r = VError(fmt, args);
  va_end(args);
  return r;
}

long RunTimeLog::Warning(const char* fmt, ...) {
  va_list args;
  va_start(args, fmt);
  const long r = VWarning(fmt, args);
  va_end(args);
  return r;
}

void RunTimeLog::Append(const char* fmt, ...) {
  va_list args;
  va_start(args, fmt);
  VAppend(fmt, args);
  va_end(args);
}

long RunTimeLog::VStatus(const char* fmt, va_list args) {
  std::lock_guard lock(VkLogMutex());
  if (suspended_ || !fmt) return 0;
  currentKind_ = kStatus;
  EndRepeatBlock();
  char text[kTextSize];
  std::vsnprintf(text, sizeof text, fmt, args);
  // The line feed goes before the text instead of after it, so a later append can still extend the
  // line. The very first write gets none.
  if (writeCount_ > 0 && !continueLine_) WriteLine("\n");
  WriteLine(text);
  continueLine_ = false;
  previousKind_ = kStatus;
  CopyBounded(lastStatus_, text);
  repeatCount_ = 0;
  return 0;
}

long RunTimeLog::VError(const char* fmt, va_list args) {
  BlockKind k{kError, '!', "(ERROR) ", "error", errorFormat_, lastError_, &errorFlash_, 0x30};
  return Entry(k, fmt, args);
}

long RunTimeLog::VWarning(const char* fmt, va_list args) {
  BlockKind k{kWarning, '-', "(WARNING) ", "warning", warningFormat_, lastWarning_, &warningFlash_, 0};
  return Entry(k, fmt, args);
}

// Returns how many times the current run has repeated: 0 for a new message, 1 for its first
// repeat. While suspended it returns the old count and writes nothing.
long RunTimeLog::Entry(const BlockKind& k, const char* fmt, va_list args) {
  std::lock_guard lock(VkLogMutex());
  if (suspended_ || !fmt) return repeatCount_;
  currentKind_ = k.kind;
  // A status message in between resets previousKind_, so the next error opens a fresh block even
  // if it is the same error.
  const bool newBlock = previousKind_ != k.kind;
  if (newBlock) {
    EndRepeatBlock();
    WriteLine("\n\n");
    WriteLine(Banner('O', k.bannerFill).c_str());
    repeatCount_ = 0;
  }
  char message[kTextSize];
  std::vsnprintf(message, sizeof message, fmt, args);

  // Entries with the same format string are one run, whatever their arguments.
  const bool repeat = !newBlock && std::strncmp(fmt, k.reference, std::strlen(fmt)) == 0;
  if (!repeat) CopyBounded(k.reference, fmt);

  // The entry is built straight into the last text: a long run of repeats past the cut-off
  // then costs little more than formatting its message.
  char* entry = k.lastText;
  if (continueLine_) {
    CopyBounded(entry, message);
  } else {
    // Line feeds at the start of the message move in front of the prefix, so that "\n\nBad" gives
    // two extra blank lines and then "(ERROR) Bad". Right after an opening banner they are
    // dropped.
    const size_t feeds = std::strspn(message, "\n");
    BoundedText text{entry};
    text.Repeat('\n', newBlock ? 0 : feeds);
    text.Append("\n");
    text.Append(k.prefix);
    text.Append(message + feeds);
  }

  if (repeat) {
    // With the default limit of 9 the first entry and nine repeats are written, ten in all. Later
    // repeats are only counted.
    if (repeatCount_ < repeatLimit_) WriteLine(entry);
    ++repeatCount_;
  } else {
    // Reached when a different message follows in the same block. A change of kind has already had
    // its summary from EndRepeatBlock, which reset the count. A run of 25 has repeatCount_ 24 and
    // is reported as 25.
    if (RepeatLimitReached()) {
      char summary[200];
      std::snprintf(summary, sizeof summary, "\n...Enough is Enough!  This %s has occurred %ld times consecutively.\n",
                    k.noun, repeatCount_ + 1);
      WriteLine(summary);
    }
    WriteLine(entry);
    repeatCount_ = 0;
  }

  continueLine_ = false;
  previousKind_ = k.kind;
  // Bounds the flashing however fast entries arrive: with a step of 60 the counter goes to 60,
  // then 120, and grows again only after falling below 120.
  if (k.flash->counter < 2 * k.flash->step) k.flash->counter += k.flash->step;
  ++k.flash->count;
  // Nothing resets beeped, so each kind beeps once in the life of the log.
  if (!k.flash->beeped) {
    k.flash->beeped = true;
    if (g_windowOps.beep) g_windowOps.beep(k.beepType);
  }
  return repeatCount_;
}

void RunTimeLog::EndRepeatBlock() {
  std::lock_guard lock(VkLogMutex());
  if (suspended_) return;
  if (previousKind_ == kError || previousKind_ == kWarning) {
    const bool error = previousKind_ == kError;
    if (RepeatLimitReached()) {
      char summary[200];
      std::snprintf(summary, sizeof summary, "\n...Enough is Enough!  This %s has occurred %ld times consecutively.",
                    error ? "error" : "warning", repeatCount_ + 1);
      WriteLine(summary);
    }
    WriteLine("\n");
    WriteLine(Banner('C', error ? '!' : '-').c_str());
    WriteLine("\n");
  }
  repeatCount_ = 0;
  // From here on, appended text belongs to the status line and the next error or warning opens a
  // new block.
  previousKind_ = kStatus;
  Flush();
}

// Extends the latest entry in the output and in its stored copy. Callers must hold the lock and
// have checked for suspension.
void RunTimeLog::AppendText(const char* text) {
  char* last = previousKind_ == kError ? lastError_ : previousKind_ == kWarning ? lastWarning_ : lastStatus_;
  // The tenth entry leaves repeatCount_ at 9 and its continuation is still written; the eleventh
  // makes it 10, so its continuation is dropped along with it.
  if (repeatCount_ > repeatLimit_) return;  // the continuation of a cut-off entry
  WriteLine(text);
  AppendBounded(last, text);
}

void RunTimeLog::VAppend(const char* fmt, va_list args) {
  std::lock_guard lock(VkLogMutex());
  if (suspended_ || !fmt) return;
  // The window receives the continuation under the same kind as the entry it extends.
  currentKind_ = previousKind_;
  char text[kTextSize];
  std::vsnprintf(text, sizeof text, fmt, args);
  const bool oneFeed = text[0] == '\n' && text[1] != '\n';
  if (oneFeed && (previousKind_ == kError || previousKind_ == kWarning)) {
    // Continuation lines start one column before the end of the entry's prefix.
    const int blanks = previousKind_ == kError ? 7 : 9;
    std::string indented = "\n" + std::string(blanks, ' ') + (text + 1);
    CopyBounded(text, indented.c_str());
  }
  AppendText(text);
}

// Joins the next status, error or warning to the current line: that entry gets no line feed or
// prefix of its own, and then clears the flag.
void RunTimeLog::ContinueLine() {
  std::lock_guard lock(VkLogMutex());
  if (!suspended_) continueLine_ = true;
}

void RunTimeLog::AppendWinError() {
  std::lock_guard lock(VkLogMutex());
  if (suspended_) return;
  currentKind_ = previousKind_;
  char text[kTextSize];
  // errno belongs to the calling thread and later library calls may change it, so call this right
  // after the failure.
  std::snprintf(text, sizeof text, "%s", std::strerror(errno));
  size_t n = std::strlen(text);
  while (n > 0 && (text[n - 1] == '\n' || text[n - 1] == '\r')) text[--n] = '\0';
  AppendText(text);
}

void RunTimeLog::AppendDDError(long hr) {
  std::lock_guard lock(VkLogMutex());
  if (suspended_) return;
  currentKind_ = previousKind_;
  char text[kTextSize];
  // For an unknown code the mask keeps the low 32 bits, so a negative value in a 64-bit long
  // prints as eight hex digits instead of sixteen.
  if (const char* known = VkDDErrorText(hr))
    std::snprintf(text, sizeof text, "%s", known);
  else
    std::snprintf(text, sizeof text, "Undefined Direct Draw error (0x%lx).",
                  static_cast<unsigned long>(hr) & 0xFFFFFFFFUL);
  AppendText(text);
}

void RunTimeLog::AppendPlatError(plat::Result r) { AppendDDError(VkDDResultOf(r)); }

// A null out only asks for the length. Otherwise out must have room for length + 1 bytes, at most
// 1025.
long RunTimeLog::CopyLastError(char* out) {
  std::lock_guard lock(VkLogMutex());
  const long length = static_cast<long>(std::strlen(lastError_));
  if (out) std::memcpy(out, lastError_, static_cast<size_t>(length) + 1);
  return length;
}

long RunTimeLog::OpenFile(const char* name) {
  std::lock_guard lock(VkLogMutex());
  if (!name) return -1;
  // Opened before the old file is closed, so a failure leaves the current log running. The write
  // count carries over to the new file.
  std::FILE* opened = std::fopen(name, "w");
  if (!opened) return -1;
  if (file_) std::fclose(file_);
  file_ = opened;
  fileName_.assign(name, std::min<size_t>(std::strlen(name), 259));
  return 0;
}

long RunTimeLog::SetMaxRepeat(long n) {
  std::lock_guard lock(VkLogMutex());
  const long previous = repeatLimit_;
  // n counts the entries written in full, while the limit counts repeats after the first, hence n
  // - 1. Zero or less restores the default of ten entries.
  repeatLimit_ = n > 0 ? n - 1 : 9;
  return previous;
}

void RunTimeLog::SetWindow(HWND window, UINT message) {
  std::lock_guard lock(VkLogMutex());
  window_ = window;
  windowQueue_.clear();  // queued text was meant for the previous receiver
  if (suspended_) return;
  // The calling thread is taken as the window's own, so this must be called on the thread that
  // handles the window's messages.
  windowThread_ = std::this_thread::get_id();
  keptTitle_[0] = '\0';
  if (window && g_windowOps.getTitle && !g_windowOps.getTitle(window, keptTitle_, sizeof keptTitle_))
    keptTitle_[0] = '\0';
  message_ = message;
}

void RunTimeLog::SetWarningFlash(long ms, long count) {
  std::lock_guard lock(VkLogMutex());
  warningFlash_.intervalMs = ms;
  warningFlash_.step = 2 * count;
}

void RunTimeLog::SetErrorFlash(long ms, long count) {
  std::lock_guard lock(VkLogMutex());
  errorFlash_.intervalMs = ms;
  errorFlash_.step = 2 * count;
}

int RunTimeLog::EnableTitle(int on) {
  std::lock_guard lock(VkLogMutex());
  const int previous = titleOn_ ? 1 : 0;
  titleOn_ = on != 0;
  return previous;
}

void RunTimeLog::Suspend() {
  std::lock_guard lock(VkLogMutex());
  // A plain flag, not a nesting count: one Resume ends any number of Suspend calls. Entries made
  // in between are dropped, not kept.
  suspended_ = true;
}

void RunTimeLog::Resume() {
  std::lock_guard lock(VkLogMutex());
  suspended_ = false;
}

void RunTimeLog::Flush() {
  std::lock_guard lock(VkLogMutex());
  if (file_) std::fflush(file_);
}

// Counts calls, not lines, so banners and bare line feeds use up the limit too. The file takes
// 4999 writes, the 5000th is replaced by the notice, and later text reaches only the window.
void RunTimeLog::WriteLine(const char* text) {
  std::lock_guard lock(VkLogMutex());
  if (suspended_ || !text) return;
  if (writeCount_ < kMaxWriteCount) ++writeCount_;
  if (file_) {
    if (writeCount_ < kMaxWrites) {
      std::fputs(text, file_);
      // Flushed after each write so that the text survives a crash of the process.
      std::fflush(file_);
    } else if (writeCount_ == kMaxWrites) {
      std::fprintf(file_, "\n\n---------- Max number of log entries (%d) has been reached. -----------\n\n\n",
                   static_cast<int>(kMaxWrites));
      std::fflush(file_);
    }
  }
  const WPARAM kind = currentKind_ == kError ? kWindowError : currentKind_ == kWarning ? kWindowWarning : kWindowStatus;
  SendToWindow(text, kind);
}

void RunTimeLog::SendToWindow(const char* text, WPARAM kind) {
  if (!window_ || !g_windowOps.send) return;
  if (std::this_thread::get_id() != windowThread_) {
    // Another thread's text waits for the window's own thread: a send across threads would
    // block this thread until that one pumps its messages.
    windowQueue_.emplace_back(kind, text);
    return;
  }
  // Older text from other threads goes out first, which keeps the window in the order of the log.
  DrainWindowQueue();
  // The window gets a bare pointer that is good only during this call, so send must deliver the
  // message before it returns.
  g_windowOps.send(window_, message_, kind, reinterpret_cast<LPARAM>(text));
}

void RunTimeLog::DrainWindowQueue() {
  std::lock_guard lock(VkLogMutex());
  if (!window_ || !g_windowOps.send || std::this_thread::get_id() != windowThread_) return;
  while (!windowQueue_.empty()) {
    // Taken off the queue before sending: if the window's handler logs something itself, the
    // nested drain must not send this text again.
    auto [kind, text] = std::move(windowQueue_.front());
    windowQueue_.pop_front();
    g_windowOps.send(window_, message_, kind, reinterpret_cast<LPARAM>(text.c_str()));
  }
}

void RunTimeLog::UpdateWindowTitle() {
  std::lock_guard lock(VkLogMutex());
  if (!window_) return;
  DrainWindowQueue();
  const uint32_t now = plat::TickCount();
  // Unsigned subtraction stays right when the tick counter wraps: 5 - 4294967291 gives 10.
  const uint32_t sinceFlash = now - lastFlashMs_;
  if (errorFlash_.counter > 0 || warningFlash_.counter > 0) {
    // Errors flash first; the warning counter waits until the error counter has run out.
    Flash& f = errorFlash_.counter < 1 ? warningFlash_ : errorFlash_;
    if (sinceFlash >= static_cast<uint32_t>(f.intervalMs)) {
      if (g_windowOps.flash) g_windowOps.flash(window_, true);
      lastFlashMs_ = now;
      --f.counter;
    }
    blinkPhase_ = true;
    flashing_ = true;
  } else {
    if (flashing_) {
      if (g_windowOps.flash) g_windowOps.flash(window_, false);
      flashing_ = false;
    }
    const bool anyLogged = errorFlash_.count > 0 || warningFlash_.count > 0;
    // Once the flashing is over, the title keeps alternating between the totals and the kept text
    // at the warning interval.
    if (anyLogged && sinceFlash >= static_cast<uint32_t>(warningFlash_.intervalMs)) {
      blinkPhase_ = !blinkPhase_;
      lastFlashMs_ = now;
    }
  }
  // Compares with the totals of the previous call, so the title is composed again only when one
  // has moved. The shown counts must therefore be updated after this, at the end.
  const bool changed = errorFlash_.count != errorFlash_.shownCount || warningFlash_.count != warningFlash_.shownCount;
  if (changed)
    std::snprintf(composedTitle_, sizeof composedTitle_, "%s  >>> %ld %s, %ld %s <<<", keptTitle_, errorFlash_.count,
                  errorFlash_.count == 1 ? "Error" : "Errors", warningFlash_.count,
                  warningFlash_.count == 1 ? "Warning" : "Warnings");
  const bool minimised = g_windowOps.isMinimised && g_windowOps.isMinimised(window_);
  auto setTitle = [&](const char* t) {
    if (g_windowOps.setTitle) g_windowOps.setTitle(window_, t);
  };
  if (!minimised) {
    if (blinkPhase_ && titleOn_) {
      // Sets the title only when its text would differ from what is showing, not on each call.
      if (changed || keptTitleShown_) {
        setTitle(composedTitle_);
        keptTitleShown_ = false;
      }
    } else if (!blinkPhase_ && !keptTitleShown_) {
      setTitle(keptTitle_);
      keptTitleShown_ = true;
    }
  } else if (!keptTitleShown_) {
    setTitle(keptTitle_);
    keptTitleShown_ = true;
  }
  errorFlash_.shownCount = errorFlash_.count;
  warningFlash_.shownCount = warningFlash_.count;
}
