// A modeless dialog made from a template, whose procedure records the notifications it gets,
// and helpers that feed input the way the window system does and run the queue dry.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/dialog.h"
#include "platform/input_script.h"
#include "platform/window.h"

namespace plat::testing {

struct Note {
  UINT message;
  int id;
  int code;
  bool operator==(const Note&) const = default;
};

inline std::vector<Note>& Notes() {
  static std::vector<Note> notes;
  return notes;
}

inline INT_PTR RecordingDialogProc(HWND, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_COMMAND) Notes().push_back({message, LOWORD(wParam), HIWORD(wParam)});
  if (message == WM_NOTIFY) {
    const auto* h = reinterpret_cast<const NMHDR*>(lParam);
    Notes().push_back({message, static_cast<int>(h->idFrom), static_cast<int>(h->code)});
  }
  if (message == WM_HSCROLL) Notes().push_back({message, GetDlgCtrlID(reinterpret_cast<HWND>(lParam)), LOWORD(wParam)});
  return message == WM_INITDIALOG ? 1 : 0;
}

// Runs every waiting message through the dialog manager and the procedures.
inline void Pump(HWND dialog) {
  MSG m;
  while (PeekMessage(&m, nullptr, 0, 0, PM_REMOVE)) {
    if (m.message == WM_QUIT) continue;
    if (!IsDialogMessage(dialog, &m)) DispatchMessage(&m);
  }
}

inline void Input(HWND dialog, const std::string& line) {
  std::string error;
  ASSERT_TRUE(InjectInputLine(line, &error)) << line << ": " << error;
  Pump(dialog);
}

inline void Key(HWND dialog, const std::string& key) {
  Input(dialog, "key down " + key);
  Input(dialog, "key up " + key);
}

// A click at a point of the dialog's client area.
inline void Click(HWND dialog, int x, int y) {
  Input(dialog, "mouse " + std::to_string(x) + " " + std::to_string(y) + " window");
  Input(dialog, "button down left");
  Input(dialog, "button up left");
}

// A click at the centre of a control.
inline void ClickControl(HWND dialog, int id) {
  HWND c = GetDlgItem(dialog, id);
  ASSERT_NE(c, nullptr) << id;
  RECT r{};
  GetClientRect(c, &r);
  POINT p{r.right / 2, r.bottom / 2};
  ClientToScreen(c, &p);
  ScreenToClient(dialog, &p);
  Click(dialog, static_cast<int>(p.x), static_cast<int>(p.y));
}

class DialogTest : public ::testing::Test {
protected:
  void Open(const DialogTemplate& t) {
    dialog_ = CreateDialogParam(t, nullptr, RecordingDialogProc, 0);
    ASSERT_NE(dialog_, nullptr);
    ShowWindow(dialog_, SW_SHOW);
    SetActiveWindow(dialog_);
    Pump(dialog_);
    Notes().clear();
  }
  void TearDown() override {
    if (IsWindow(dialog_)) DestroyWindow(dialog_);
    MSG m;
    while (PeekMessage(&m, nullptr, 0, 0, PM_REMOVE)) {
    }
    SetFocus(nullptr);
    ReleaseCapture();
    Notes().clear();
  }
  HWND Item(int id) const { return GetDlgItem(dialog_, id); }
  HWND dialog_ = nullptr;
};

}  // namespace plat::testing
