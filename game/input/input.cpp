/*
 * Owns the local player's devices and chooses how the mouse is read. Captured with the buffered
 * mouse open, PollMouse reads device records; otherwise it goes by the system cursor, as movement
 * from the window's centre while captured and as an absolute position while not. Both ways feed
 * the same cursor and the same command word.
 */
#include "game/input/input.h"

#include <new>

#include "base/quit_request.h"
#include "engine/veldrakon.h"
#include "game/input/command_bits.h"
#include "game/input/device_polls.h"
#include "platform/window.h"

namespace {

constexpr size_t kMouseBufferRecords = 8;
constexpr int kReleasedCursorX = 512, kReleasedCursorY = 384;

bool Fail(const char* text) {
  FatalError(text);
  return false;
}

void SetBit(uint32_t* word, uint32_t bit, bool on) { *word = on ? *word | bit : *word & ~bit; }

}  // namespace

Input::Input(VELDRAKON* engine) : engine_(engine) { bindings_ = kDefaultBindings; }

// Releasing first lets Init be called again. directInputMouse must be set beforehand: without it
// no mouse device is opened, and PollMouse keeps to the system cursor.
bool Input::Init(HWND window, void*) {
  Release();
  window_ = window;
  // The platform's devices need no input object of their own to be made first.
  if (!OpenKeyboard()) return false;
  if (directInputMouse == 0) return true;
  return OpenMouse(window);
}

bool Input::OpenKeyboard() {
  keyboard_.reset(new (std::nothrow) plat::KeyboardDevice());
  if (!keyboard_) return Fail("Failed to create the keyboard.");
  if (!plat::Succeeded(keyboard_->Acquire())) return Fail("Failed to aquire keyboard.");
  return true;
}

bool Input::OpenMouse(HWND window) {
  mouse_.reset(new (std::nothrow) plat::MouseDevice());
  if (!mouse_) return Fail("Failed to create mouse device.");
  if (mouse_->SetCooperativeLevel(window, true, true) != plat::InputResult::Ok)
    return Fail("Failed to set the co-op level for mouse.");
  if (mouse_->SetBufferSize(kMouseBufferRecords) != plat::InputResult::Ok)
    return Fail("Failed to set the buffer size.");
  mouse_->Acquire();
  // Starts uncaptured: this gives the device up again and centres both cursors.
  SetCapture(false);
  return true;
}

void Input::Release() {
  if (mouse_) mouse_->Unacquire();
  if (keyboard_) keyboard_->Unacquire();
  mouse_.reset();
  keyboard_.reset();
}

void Input::SetBindings(std::span<const uint8_t, kStoredBindingCount> bytes) { SetStoredBindings(&bindings_, bytes); }

bool Input::PollKeyboard(uint32_t* word) {
  if (!keyboard_) return false;  // never opened: Init has reported why
  if (!PollKeyboardWord(*keyboard_, bindings_, word ? word : &commandWord)) return Fail("Failed to acquire KB.");
  return true;
}

bool Input::PollMouse(uint32_t* word) {
  // Any one of these is enough to use the system cursor, so setting directInputMouse after Init
  // changes nothing until a device exists.
  if (captured_ == 0 || directInputMouse == 0 || !mouse_) return PollMouseWin32(word);
  return PollMouseWord(*mouse_, cursor_, word ? word : &commandWord);
}

bool Input::PollMouseWin32(uint32_t* word) {
  uint32_t* target = word ? word : &commandWord;
  POINT p{};
  plat::GetCursorPos(&p);
  if (captured_ != 0) {
    // The distance from where the cursor was last put is the movement: put at (640, 400) and found
    // at (650, 397), it gives (10, -3). Centring again afterwards gives the next poll its starting
    // point and keeps the pointer from stopping at the screen's edge.
    MoveCursor(p.x - lastSystemCursor.x, p.y - lastSystemCursor.y);
    CentreSystemCursor();
  } else {
    plat::ScreenToClient(EngineWindow(), &p);
    long x = p.x, y = p.y;
    // Client pixels become render coordinates, which replace the cursor's position without mouse
    // speed or clamping.
    if (engine_ != nullptr) engine_->ScreenToRender(&x, &y);
    cursor_.Set(static_cast<int>(x), static_cast<int>(y));
  }
  SetBit(target, CommandBits::kPrimaryFire, plat::GetAsyncKeyState(VK_LBUTTON) != 0);
  SetBit(target, CommandBits::kSecondaryFire, plat::GetAsyncKeyState(VK_RBUTTON) != 0);
  return true;
}

// The flag is set even without a mouse device, since PollMouseWin32 depends on it too. Letting go
// puts the game cursor at (512, 384), the middle of the ideal screen.
void Input::SetCapture(bool on) {
  captured_ = on ? 1 : 0;
  if (!on) {
    CentreSystemCursor();
    cursor_.Set(kReleasedCursorX, kReleasedCursorY);
  }
  if (directInputMouse == 0 || !mouse_) return;
  if (on)
    mouse_->Acquire();
  else
    mouse_->Unacquire();
}

// The window given to Init stands in while there is no engine or it has no window.
HWND Input::EngineWindow() const {
  HWND w = engine_ != nullptr ? engine_->GetHwnd() : nullptr;
  return w != nullptr ? w : window_;
}

void Input::CentreSystemCursor() {
  HWND w = EngineWindow();
  RECT client{};
  // Without a client area nothing moves, and the remembered position stays as it was.
  if (!plat::GetClientRect(w, &client)) return;
  POINT centre{(client.left + client.right) / 2, (client.top + client.bottom) / 2};
  plat::ClientToScreen(w, &centre);
  plat::SetCursorPos(centre.x, centre.y);
  // Must match the position just set, or the next captured poll would see a jump.
  lastSystemCursor = centre;
}
