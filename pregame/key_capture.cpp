/*
 * Turns key presses in the binding boxes into entries of KEY_BINDINGS. A press reaches
 * KeyEditProc, LookUpKey gives its name and scan code, and Bind stores the code and shows the
 * name. The arrays boxes and KEY_BINDINGS share one index. InstallKeyCapture has to run before
 * ShowKeyBindings, which fills the boxes by replaying presses through KeyEditProc.
 */
#include "pregame/key_capture.h"

#include <algorithm>
#include <array>

#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/window.h"
#include "pregame/key_table.h"

namespace {

constexpr WPARAM kTabKey = 9;
constexpr WPARAM kEnterKey = 13;
constexpr WPARAM kLowestKey = 8;
constexpr WPARAM kHighestKey = 222;

std::array<HWND, kKeyBindingCount> boxes{};
WNDPROC editClassProc = nullptr;

void SetText(HWND box, const char* text) { plat::SendMessage(box, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text)); }

void Bind(HWND box, const BindableKey& key) {
  char name[32];
  std::snprintf(name, sizeof name, "%s", key.name);
  // The binding comes first: it blanks every box that held the code, this one included, so the
  // name has to be written afterwards.
  AssignKeyBinding(box, key.scanCode);
  SetText(box, name);
}

// The dialog manager takes Tab and Enter for itself, but first asks the focused box whether it
// wants them, with the key-down message: that query binds them. Mouse messages whose wParam
// happens to be 9 or 13 (Ctrl or Ctrl+Shift with a button) are not key presses.
void BindNavigationKey(HWND box, UINT message, LPARAM lParam) {
  if (message != WM_GETDLGCODE) return;
  const auto* msg = reinterpret_cast<const MSG*>(lParam);
  if (!msg || msg->message != WM_KEYDOWN) return;
  if (msg->wParam != kTabKey && msg->wParam != kEnterKey) return;
  if (auto key = LookUpKey(msg->wParam, msg->lParam)) Bind(box, *key);
}

}  // namespace

LRESULT KeyEditProc(HWND box, UINT message, WPARAM wParam, LPARAM lParam) {
  BindNavigationKey(box, message, lParam);
  switch (message) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN: {
      if (wParam < kLowestKey || wParam > kHighestKey) return 0;
      if (auto key = LookUpKey(wParam, lParam)) Bind(box, *key);
      return 0;
    }
    case WM_KEYUP:
    case WM_CHAR:
    case WM_RBUTTONDOWN:
    case WM_PASTE: return 0;
    default: return editClassProc ? plat::CallWindowProc(editClassProc, box, message, wParam, lParam) : 0;
  }
}

void InstallKeyCapture(HWND dialog) {
  // Read before the loop replaces it; read later, it would be KeyEditProc, whose default branch
  // would then call itself without end.
  editClassProc = plat::GetWindowProc(plat::GetDlgItem(dialog, kBindingBoxIds[0]));
  for (int i = 0; i < kKeyBindingCount; ++i) {
    boxes[i] = plat::GetDlgItem(dialog, kBindingBoxIds[i]);
    if (boxes[i]) plat::SetWindowProc(boxes[i], KeyEditProc);
  }
}

void RemoveKeyCapture() { boxes.fill(nullptr); }

void AssignKeyBinding(HWND box, uint8_t scanCode) {
  for (int i = 0; i < kKeyBindingCount; ++i) {
    if (KEY_BINDINGS[i] != scanCode) continue;
    if (boxes[i]) SetText(boxes[i], "");
    KEY_BINDINGS[i] = 0;
  }
  const auto at = std::ranges::find(boxes, box);
  // The null test matters because a null handle would be found in an empty slot of boxes.
  if (box && at != boxes.end()) KEY_BINDINGS[at - boxes.begin()] = scanCode;
}

void ShowKeyBindings(std::span<const uint8_t, kKeyBindingCount> codes) {
  for (int i = 0; i < kKeyBindingCount; ++i) {
    // The press is worked out before KeyEditProc rewrites KEY_BINDINGS, which codes may refer to.
    // In that case a code held by entries 0 and 1 stays with 0, as binding it there zeroes entry
    // 1.
    const auto press = KeyPressFor(codes[i]);
    if (!press) {
      if (boxes[i]) SetText(boxes[i], "");
      continue;
    }
    KeyEditProc(boxes[i], WM_KEYDOWN, press->virtualKey, press->keyData);
  }
}

bool AllKeysBound() {
  return std::ranges::none_of(KEY_BINDINGS, [](uint8_t code) { return code == 0; });
}
