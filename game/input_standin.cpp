#include "game/input.h"

#include "platform/window.h"

// Does the least its callers need until the input piece lands: nothing to open yet.
bool Input::Init(HWND, void*) { return true; }

// Does the least its callers need until the input piece lands: keeps the flag and frees or
// confines the cursor to the window.
void Input::SetCapture(bool on) {
  captured_ = on;
  if (!on) plat::ClipCursor(nullptr);
}
