// The dialog manager's state of one dialog and its input routing, shared by its files.
#pragma once
#include <vector>

#include "platform/dialog.h"

namespace plat::ui {

struct DialogState {
  DLGPROC proc = nullptr;
  HFONT font = nullptr;        // owned
  std::vector<void*> bitmaps;  // the template's pictures, owned: freed with the dialog
  SIZE baseUnits{6, 13};
  int defaultId = IDOK;
  HWND lastFocus = nullptr;  // the control given the focus back on activation
  bool modal = false;
  bool ended = false;
  INT_PTR result = 0;
};
DialogState* DialogOf(HWND window);

// Whether window is dialog or lies inside it.
bool IsInside(HWND dialog, HWND window);
// The mouse: capture, hit-testing the controls, the caption drag. True when a control (or the
// drag) took the message.
bool RouteMouse(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
// The keyboard: navigation and keys to the focused control. True when used up.
bool RouteKey(HWND dialog, const MSG& msg);
// Starts following the mouse with the window (WM_NCLBUTTONDOWN on HTCAPTION).
void BeginCaptionDrag(HWND window);
// Gives the default-button look to the focused push button, else to the dialog's default one.
void UpdateDefaultLook(HWND dialog);

}  // namespace plat::ui
