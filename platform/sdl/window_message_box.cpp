// The message box: always on stderr; answered by the input script when it holds an answer, else
// a real box when a display exists.
#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/input_script.h"
#include "platform/message_box.h"
#include "platform/sdl/message_box_lines.h"
#include "platform/sdl/window_internal.h"

namespace plat {
namespace {

struct Button {
  int id;
  const char* label;
};

std::vector<Button> ButtonsOf(UINT type) {
  switch (type & 0xF) {
    case MB_OKCANCEL: return {{IDOK, "OK"}, {IDCANCEL, "Cancel"}};
    case MB_YESNO: return {{IDYES, "Yes"}, {IDNO, "No"}};
    case MB_YESNOCANCEL: return {{IDYES, "Yes"}, {IDNO, "No"}, {IDCANCEL, "Cancel"}};
    default: return {{IDOK, "OK"}};
  }
}

Uint32 FlagsOf(UINT type) {
  switch (type & 0xF0) {
    case MB_ICONERROR: return SDL_MESSAGEBOX_ERROR;
    case MB_ICONWARNING: return SDL_MESSAGEBOX_WARNING;
    default: return SDL_MESSAGEBOX_INFORMATION;
  }
}

// A box must never wait for a click nobody can give: headless runs answer at once.
bool DisplayExists() {
  const char* driver = std::getenv("SDL_VIDEODRIVER");
  if (driver && (std::strcmp(driver, "dummy") == 0 || std::strcmp(driver, "offscreen") == 0)) return false;
  return std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY");
}

// The script's answer, by the button's label; a button the box does not have is reported and
// the first button answers.
bool ScriptedAnswer(const std::vector<Button>& buttons, int* answer) {
  std::string named;
  if (!TakeScriptAnswer(&named)) return false;
  *answer = buttons.front().id;
  for (const Button& b : buttons)
    if (SDL_strcasecmp(b.label, named.c_str()) == 0) *answer = b.id;
  if (*answer == buttons.front().id && SDL_strcasecmp(buttons.front().label, named.c_str()) != 0)
    std::fprintf(stderr, "Input script: the message box has no button \"%s\"\n", named.c_str());
  return true;
}

}  // namespace

int MessageBox(HWND owner, std::string_view text, std::string_view caption, UINT type) {
  std::string t(text), c(caption);
  std::fprintf(stderr, "%s: %s\n", c.c_str(), t.c_str());
  std::vector<Button> buttons = ButtonsOf(type);
  int scripted = 0;
  if (ScriptedAnswer(buttons, &scripted)) return scripted;
  if (!DisplayExists()) return buttons.front().id;

  std::vector<SDL_MessageBoxButtonData> data;
  for (const Button& b : buttons) data.push_back(SDL_MessageBoxButtonData{0, b.id, b.label});
  data.front().flags = SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT;
  data.back().flags |= SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT;
  const std::string lines = sdl::WrapMessageLines(t, sdl::kMessageBoxLineChars);
  SDL_MessageBoxData box{};
  box.flags = FlagsOf(type);
  box.window = sdl::NativeWindow(owner);
  box.title = c.c_str();
  box.message = lines.c_str();
  box.numbuttons = static_cast<int>(data.size());
  box.buttons = data.data();
  int answer = buttons.front().id;
  if (SDL_ShowMessageBox(&box, &answer) != 0 || answer < 0) return buttons.front().id;
  return answer;
}

}  // namespace plat
