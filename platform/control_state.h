// What every control class shares: its per-window state, the class table, notifications to
// the parent and the default handling of the messages no class takes.
#pragma once
#include <memory>
#include <string_view>

#include "platform/gdi.h"
#include "platform/win_types.h"

namespace plat::ui {

struct ControlState {
  virtual ~ControlState() = default;
  HFONT font = nullptr;  // the dialog's (WM_SETFONT), else the default control font
  bool focused = false;  // set by the class's own WM_SETFOCUS, so a subclass can refuse it
};

// Keeps a control's state until its WM_DESTROY (ForgetState).
void KeepState(HWND control, std::unique_ptr<ControlState> state);
ControlState* StateOf(HWND control);
void ForgetState(HWND control);
template <class T>
T* State(HWND control) {
  return dynamic_cast<T*>(StateOf(control));
}

// The font controls use without a dialog's: the 8-point dialog face.
HFONT DefaultControlFont();

// WM_COMMAND (id, code) to the parent; WM_NOTIFY with an NMHDR.
void NotifyCommand(HWND control, WORD code);
void NotifyParent(HWND control, UINT code);

// The messages every class handles alike (font, focus flag, system keys to the parent,
// painting left to the class) and DefWindowProc for the rest.
LRESULT ControlDefault(HWND control, UINT message, WPARAM wParam, LPARAM lParam);
// Paints the control through the class's paint function in a BeginPaint/EndPaint pair.
void PaintWith(HWND control, void (*paint)(HWND, HDC, const RECT&));
bool Focused(HWND control);

// The class procedures.
LRESULT ButtonProc(HWND, UINT, WPARAM, LPARAM);
LRESULT StaticProc(HWND, UINT, WPARAM, LPARAM);
LRESULT EditProc(HWND, UINT, WPARAM, LPARAM);
LRESULT ListBoxProc(HWND, UINT, WPARAM, LPARAM);
LRESULT ComboBoxProc(HWND, UINT, WPARAM, LPARAM);
LRESULT TabControlProc(HWND, UINT, WPARAM, LPARAM);
LRESULT TrackbarProc(HWND, UINT, WPARAM, LPARAM);
WNDPROC ClassProc(std::string_view className);

}  // namespace plat::ui
