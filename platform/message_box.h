// The message box: the text always goes to stderr ("caption: text"). An input script's
// "answer <button>" line answers the next box (platform/input_script.h); else a real box is
// shown when a display exists, and without one the answer is the box's first button.
#pragma once
#include <string_view>

#include "platform/messages.h"
#include "platform/win_types.h"

namespace plat {

// type: MB_OK, MB_OKCANCEL, MB_YESNO or MB_YESNOCANCEL, with an MB_ICON... flag.
// Returns IDOK, IDCANCEL, IDYES or IDNO.
int MessageBox(HWND owner, std::string_view text, std::string_view caption, UINT type);

}  // namespace plat
