// The keyboard and mouse devices, fed by the event translation.
#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <vector>

#include "platform/input.h"
#include "platform/sdl/event_keys.h"
#include "platform/sdl/input_feed.h"
#include "platform/sdl/window_object.h"
#include "platform/window.h"

namespace plat {
namespace {

// Serves keyboard and mouse state to the program and tells it when a change of focus has cost it a
// device. Each device stores the focus generation at which it was acquired, and a later number
// means the device is lost until it is acquired again. Mice register in a shared list, through
// which the event translation feeds them motion, wheel and buttons; the keyboard holds no keys
// itself but copies the shared key table. Where both locks are held, the list's mutex is taken
// first and the device's second.
std::atomic<uint64_t> gFocusGeneration{0};

// The pointers are not owned: a mouse adds itself when constructed and removes itself when
// destroyed.
struct MouseList {
  std::mutex mutex;
  std::vector<MouseDevice*> devices;
};

// The list is never deleted, so a mouse destroyed during static destruction still finds it and its
// mutex.
MouseList& Mice() {
  static MouseList* list = new MouseList;
  return *list;
}

// The list stays locked during the calls, so a mouse being destroyed on another thread waits until
// the loop is done. For the same reason fn must not create or destroy a mouse, which would lock
// the mutex twice.
template <typename Fn>
void ForEachMouse(Fn fn) {
  MouseList& list = Mice();
  std::lock_guard lock(list.mutex);
  for (MouseDevice* m : list.devices) fn(*m);
}

}  // namespace

const char* InputResultText(InputResult result) {
  switch (result) {
    case InputResult::Ok: return "The operation completed successfully.";
    case InputResult::BufferOverflow: return "The device buffer overflowed and some input was lost.";
    case InputResult::InputLost: return "Access to the input device has been lost. It must be re-acquired.";
    case InputResult::NotAcquired: return "The operation cannot be performed unless the device is acquired.";
    case InputResult::OtherAppHasPriority: return "Another window has priority over this device.";
    case InputResult::InvalidParam: return "An invalid parameter was passed.";
  }
  return "Unknown input result.";
}

uint64_t FocusGeneration() { return gFocusGeneration.load(); }

void NoteFocusChange() {
  // The number rises first, since the mice compare their own against it in the call that follows.
  // Keyboards are not told; they notice at their next GetState.
  ++gFocusGeneration;
  ForEachMouse([](MouseDevice& m) { m.FeedFocusChange(); });
}

KeyboardDevice::KeyboardDevice() = default;
KeyboardDevice::~KeyboardDevice() = default;

InputResult KeyboardDevice::Acquire() {
  std::lock_guard lock(mutex_);
  acquired_ = true;
  lost_ = false;
  focusGeneration_ = FocusGeneration();
  return InputResult::Ok;
}

void KeyboardDevice::Unacquire() {
  std::lock_guard lock(mutex_);
  acquired_ = false;
  lost_ = false;
}

bool KeyboardDevice::Acquired() const {
  std::lock_guard lock(mutex_);
  return acquired_;
}

InputResult KeyboardDevice::GetState(uint8_t (&state)[kKeyboardStateSize]) {
  std::lock_guard lock(mutex_);
  // Acquired at generation 4, a keyboard that finds 5 here is lost, and stays so on later calls
  // until Acquire or Unacquire clears the flag. Unlike a mouse, it has no foreground setting that
  // limits this.
  if (acquired_ && focusGeneration_ != FocusGeneration()) {
    acquired_ = false;
    lost_ = true;
  }
  if (lost_) return InputResult::InputLost;
  if (!acquired_) return InputResult::NotAcquired;
  sdl::CopyInputCodeState(state);
  return InputResult::Ok;
}

MouseDevice::MouseDevice() {
  MouseList& list = Mice();
  std::lock_guard lock(list.mutex);
  list.devices.push_back(this);
}

MouseDevice::~MouseDevice() {
  {
    // Leaving the list comes first, so no feed can reach the device while the rest of it is taken
    // down.
    MouseList& list = Mice();
    std::lock_guard lock(list.mutex);
    std::erase(list.devices, this);
  }
  std::lock_guard lock(mutex_);
  // Ends relative mode if this mouse was still capturing, as nothing else would release it on its
  // behalf.
  SetCaptureLocked(false);
}

// A change to exclusive_ reaches the capture only at the next Acquire, while foreground_ counts
// from the next loss check on.
InputResult MouseDevice::SetCooperativeLevel(HWND window, bool exclusive, bool foreground) {
  if (window && !IsWindow(window)) return InputResult::InvalidParam;
  if (foreground && !window) return InputResult::InvalidParam;
  std::lock_guard lock(mutex_);
  window_ = window;
  exclusive_ = exclusive;
  foreground_ = foreground;
  return InputResult::Ok;
}

// Shrinking drops the newest records, in line with a full buffer keeping its oldest: with ten
// waiting, a size of 4 keeps the first four. Size 0 turns records off, but GetState goes on
// working.
InputResult MouseDevice::SetBufferSize(size_t records) {
  std::lock_guard lock(mutex_);
  bufferSize_ = records;
  while (records_.size() > bufferSize_) records_.pop_back();
  return InputResult::Ok;
}

size_t MouseDevice::BufferSize() const {
  std::lock_guard lock(mutex_);
  return bufferSize_;
}

InputResult MouseDevice::Acquire() {
  std::lock_guard lock(mutex_);
  // A refusal here leaves the device as it was, so a lost one goes on reporting InputLost.
  if (foreground_ && (!IsWindow(window_) || sdl::Active() != sdl::TopLevelOf(window_)))
    return InputResult::OtherAppHasPriority;
  // Acquiring a mouse that is already acquired keeps its waiting records and motion. After a loss
  // or Unacquire it starts empty, so no old input is delivered.
  if (!acquired_) {
    records_.clear();
    state_ = MouseState{};
    overflowed_ = false;
  }
  acquired_ = true;
  lost_ = false;
  focusGeneration_ = FocusGeneration();
  SetCaptureLocked(exclusive_);
  return InputResult::Ok;
}

void MouseDevice::Unacquire() {
  std::lock_guard lock(mutex_);
  acquired_ = false;
  lost_ = false;
  SetCaptureLocked(false);
}

bool MouseDevice::Acquired() const {
  std::lock_guard lock(mutex_);
  return acquired_;
}

bool MouseDevice::Captured() const {
  std::lock_guard lock(mutex_);
  return captured_;
}

// The caller holds mutex_. Only a foreground mouse is lost to a focus change; others keep their
// input. Once set, lost_ keeps the answer true until Acquire or Unacquire.
bool MouseDevice::LostLocked() {
  if (acquired_ && foreground_ && focusGeneration_ != FocusGeneration()) {
    acquired_ = false;
    lost_ = true;
    SetCaptureLocked(false);
  }
  return lost_;
}

void MouseDevice::FeedFocusChange() {
  std::lock_guard lock(mutex_);
  // The answer is not needed: the call is made for its effect, which frees the pointer at the
  // focus change itself and not at the program's next read.
  LostLocked();
}

void MouseDevice::SetCaptureLocked(bool on) {
  if (captured_ == on) return;
  captured_ = on;
  // The dummy video driver has no relative mode; the device still behaves as captured.
  if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_SetRelativeMouseMode(on ? SDL_TRUE : SDL_FALSE);
}

InputResult MouseDevice::GetState(MouseState* state) {
  std::lock_guard lock(mutex_);
  if (LostLocked()) return InputResult::InputLost;
  if (!acquired_) return InputResult::NotAcquired;
  if (!state) return InputResult::InvalidParam;
  *state = state_;
  // Motion is counted from one GetState to the next, while buttons keep their state. Movements of
  // 3 and 4 read as 7, and then as 0 if nothing more comes. The buffered records are untouched.
  state_.x = state_.y = state_.z = 0;
  return InputResult::Ok;
}

InputResult MouseDevice::GetData(MouseRecord* records, size_t* count) {
  std::lock_guard lock(mutex_);
  if (LostLocked()) return InputResult::InputLost;
  if (!acquired_) return InputResult::NotAcquired;
  // A count of 0 may come with null records: nothing is copied, but the overflow flag is still
  // reported and cleared.
  if (!count || (*count > 0 && !records)) return InputResult::InvalidParam;
  // On entry count is the room in records, on return the number written. With room for 16 and 5
  // waiting it becomes 5; with room for 2, the oldest two go out and three stay.
  size_t n = std::min(*count, records_.size());
  std::copy_n(records_.begin(), n, records);
  records_.erase(records_.begin(), records_.begin() + static_cast<std::ptrdiff_t>(n));
  *count = n;
  bool overflowed = overflowed_;
  overflowed_ = false;
  // BufferOverflow is reported once, and the records handed over with it are valid.
  return overflowed ? InputResult::BufferOverflow : InputResult::Ok;
}

// A full buffer keeps its oldest records and drops the new one, as the reader is told by
// BufferOverflow.
void MouseDevice::PushLocked(MouseObject object, int32_t value, uint32_t timeMs) {
  // Without a buffer nothing counts as lost, so the overflow flag is not set.
  if (bufferSize_ == 0) return;
  if (records_.size() >= bufferSize_) {
    overflowed_ = true;
    return;
  }
  // Only stored records take a sequence number. The X and Y parts of one movement share a time but
  // have successive numbers.
  records_.push_back(MouseRecord{object, value, timeMs, ++sequence_});
}

void MouseDevice::FeedMotion(int dx, int dy, uint32_t timeMs) {
  std::lock_guard lock(mutex_);
  // The loss check runs first, so input after a focus change does not count for a mouse acquired
  // before it.
  if (LostLocked() || !acquired_) return;
  state_.x += dx;
  state_.y += dy;
  if (dx) PushLocked(MouseObject::X, dx, timeMs);
  if (dy) PushLocked(MouseObject::Y, dy, timeMs);
}

void MouseDevice::FeedWheel(int delta, uint32_t timeMs) {
  std::lock_guard lock(mutex_);
  if (LostLocked() || !acquired_) return;
  state_.z += delta;
  PushLocked(MouseObject::Wheel, delta, timeMs);
}

void MouseDevice::FeedButton(int button, bool down, uint32_t timeMs) {
  // The range check protects the index into the button array below.
  if (button < 0 || button >= kMouseButtons) return;
  std::lock_guard lock(mutex_);
  if (LostLocked() || !acquired_) return;
  state_.buttons[button] = down ? 0x80 : 0;
  // This relies on the button values of MouseObject following Button0 without gaps: button 2
  // becomes Button0 + 2.
  auto object = static_cast<MouseObject>(static_cast<int>(MouseObject::Button0) + button);
  PushLocked(object, down ? 0x80 : 0, timeMs);
}

namespace sdl {

// Every registered mouse is offered the input, and each drops it by itself if it is lost or not
// acquired.
void FeedMouseMotion(int dx, int dy, uint32_t timeMs) {
  ForEachMouse([&](MouseDevice& m) { m.FeedMotion(dx, dy, timeMs); });
}
void FeedMouseWheel(int delta, uint32_t timeMs) {
  ForEachMouse([&](MouseDevice& m) { m.FeedWheel(delta, timeMs); });
}
void FeedMouseButton(int button, bool down, uint32_t timeMs) {
  ForEachMouse([&](MouseDevice& m) { m.FeedButton(button, down, timeMs); });
}

}  // namespace sdl
}  // namespace plat
