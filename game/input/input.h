// Input: the keyboard and the mouse of the local player. Keys and buttons become the mech's
// command word; the mouse moves a cursor kept in the 1024 x 768 ideal screen, read through
// the system cursor or, while captured, as a buffered device.
#pragma once
#include <cstdint>
#include <memory>
#include <span>

#include "game/input/cursor.h"
#include "game/input/key_bindings.h"
#include "platform/input.h"
#include "platform/win_types.h"

class VELDRAKON;

class Input {
public:
  // engine: the one whose window and render scale the system cursor is read against.
  explicit Input(VELDRAKON* engine = nullptr);
  ~Input() { Release(); }
  Input(const Input&) = delete;
  Input& operator=(const Input&) = delete;

  // Opens the keyboard and, with the buffered mouse chosen, the mouse; a failure raises a
  // fatal error and returns false.
  bool Init(HWND window, void* instance);
  void Release();
  // Bindings 0-12 from the stored bytes, in order; the quit key stays.
  void SetBindings(std::span<const uint8_t, kStoredBindingCount> bytes);

  // Each polls into *word, or into the input's own command word when word is null.
  bool PollKeyboard(uint32_t* word);
  bool PollMouse(uint32_t* word);
  bool PollMouseWin32(uint32_t* word);

  void SetCapture(bool on);
  bool IsCaptured() const { return captured_ != 0; }
  void MoveCursor(int dx, int dy) { cursor_.MoveBy(dx, dy); }
  void ClampCursor() { cursor_.Clamp(); }
  int CursorX() const { return cursor_.X(); }
  int CursorY() const { return cursor_.Y(); }
  void SetCursor(int x, int y) { cursor_.Set(x, y); }

  // 0-4 (a third, a half, as is, double, triple).
  void SetMouseSpeed(uint32_t speed) { cursor_.SetSpeed(speed); }
  uint32_t MouseSpeed() const { return cursor_.Speed(); }
  const KeyBindings& Bindings() const { return bindings_; }
  bool HasKeyboard() const { return keyboard_ != nullptr; }
  // The buffered mouse, when it was opened.
  plat::MouseDevice* Mouse() { return mouse_.get(); }
  plat::KeyboardDevice* Keyboard() { return keyboard_.get(); }

  uint32_t commandWord = 0;
  // Where the captured system cursor was last put back to (screen coordinates).
  POINT lastSystemCursor{};
  // Read the mouse as a buffered device while captured.
  uint32_t directInputMouse = 0;
  // The window lost the focus while the mouse was captured.
  uint8_t recapture = 0;

private:
  HWND EngineWindow() const;
  // Puts the system cursor at the centre of the engine window's client area and remembers it.
  void CentreSystemCursor();
  bool OpenKeyboard();
  bool OpenMouse(HWND window);

  VELDRAKON* engine_ = nullptr;
  HWND window_ = nullptr;
  std::unique_ptr<plat::KeyboardDevice> keyboard_;
  std::unique_ptr<plat::MouseDevice> mouse_;
  GameCursor cursor_;
  KeyBindings bindings_{};
  uint8_t captured_ = 0;
};
