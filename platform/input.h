// Input devices: a keyboard read as 256 bytes indexed by DirectInput scan codes (the codes the
// key bindings store), and a mouse read as buffered relative motion. Both are fed by the same
// event translation that makes window messages, so scripted input reaches them too.
#pragma once
#include <cstddef>
#include <cstdint>
#include <deque>
#include <mutex>

#include "platform/win_types.h"

namespace plat {

enum class InputResult {
  Ok,
  BufferOverflow,       // success, but buffered records were dropped since the last read
  InputLost,            // the focus changed since the device was acquired; acquire again
  NotAcquired,          // read before Acquire (or after Unacquire)
  OtherAppHasPriority,  // an exclusive foreground device whose window is not active
  InvalidParam,
};
const char* InputResultText(InputResult result);
inline bool Succeeded(InputResult r) { return r == InputResult::Ok || r == InputResult::BufferOverflow; }

// The keyboard state has one byte per scan code; the top bit is set while the key is held.
constexpr size_t kKeyboardStateSize = 256;
constexpr uint8_t kKeyHeld = 0x80;

// The DirectInput scan code of a key, by SDL scancode number; 0 for a key without one.
uint8_t ScanCodeFromSdlScancode(int sdlScancode);

// A keyboard read in the background without exclusive use. Any focus change after Acquire
// makes reads report InputLost (the device is then unacquired) until it is acquired again.
class KeyboardDevice {
public:
  KeyboardDevice();
  ~KeyboardDevice();
  KeyboardDevice(const KeyboardDevice&) = delete;
  KeyboardDevice& operator=(const KeyboardDevice&) = delete;

  InputResult Acquire();
  void Unacquire();
  bool Acquired() const;
  InputResult GetState(uint8_t (&state)[kKeyboardStateSize]);

private:
  mutable std::mutex mutex_;
  bool acquired_ = false;
  bool lost_ = false;
  uint64_t focusGeneration_ = 0;
};

// A record of the buffered mouse: which axis or button changed and by how much (motion in
// counts, the wheel in its delta of 120 a notch, buttons 0x80 pressed or 0 released).
enum class MouseObject : uint8_t { X, Y, Wheel, Button0, Button1, Button2, Button3 };
struct MouseRecord {
  MouseObject object = MouseObject::X;
  int32_t value = 0;
  uint32_t timeMs = 0;
  uint32_t sequence = 0;
};

// Relative motion since the last state read, and the four buttons (0x80 while held).
constexpr int kMouseButtons = 4;
struct MouseState {
  long x = 0, y = 0, z = 0;
  uint8_t buttons[kMouseButtons] = {};
};

// The mouse as a device. Exclusive use means the window holds the mouse while acquired
// (hidden cursor, relative motion); a foreground device is lost when the focus changes and
// reads report InputLost until it is acquired again.
class MouseDevice {
public:
  MouseDevice();
  ~MouseDevice();
  MouseDevice(const MouseDevice&) = delete;
  MouseDevice& operator=(const MouseDevice&) = delete;

  InputResult SetCooperativeLevel(HWND window, bool exclusive, bool foreground);
  // The number of records kept between reads (the game asks for 8); 0 turns buffering off.
  InputResult SetBufferSize(size_t records);
  size_t BufferSize() const;

  InputResult Acquire();
  void Unacquire();
  bool Acquired() const;
  // True while exclusively acquired: the window has the mouse captured.
  bool Captured() const;

  InputResult GetState(MouseState* state);
  // Takes up to *count records, oldest first; *count becomes the number taken.
  InputResult GetData(MouseRecord* records, size_t* count);

  // The event translation calls these for every mouse event while the device exists.
  void FeedMotion(int dx, int dy, uint32_t timeMs);
  void FeedWheel(int delta, uint32_t timeMs);
  void FeedButton(int button, bool down, uint32_t timeMs);
  // A foreground device is lost at once, so a captured mouse is let go with the focus.
  void FeedFocusChange();

private:
  bool LostLocked();
  void PushLocked(MouseObject object, int32_t value, uint32_t timeMs);
  void SetCaptureLocked(bool on);

  mutable std::mutex mutex_;
  HWND window_ = nullptr;
  bool exclusive_ = false;
  bool foreground_ = false;
  bool acquired_ = false;
  bool captured_ = false;
  bool lost_ = false;
  bool overflowed_ = false;
  uint64_t focusGeneration_ = 0;
  size_t bufferSize_ = 0;
  std::deque<MouseRecord> records_;
  uint32_t sequence_ = 0;
  MouseState state_;
};

// The count of focus changes the translation has seen; devices compare it with the count at
// their last Acquire.
uint64_t FocusGeneration();
void NoteFocusChange();

}  // namespace plat
