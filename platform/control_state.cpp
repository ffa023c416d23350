// The control class table, control state and the messages all classes share.
#include "platform/control_state.h"

#include <cctype>
#include <cstdio>
#include <map>
#include <string>

#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/window.h"

namespace plat {
namespace ui {
namespace {

// Ties class names to window procedures and keeps each control's state in a map keyed by its
// window. CreateControl finds the procedure by name and makes the window; a class stores its state
// with KeepState on WM_CREATE, looks it up on later messages and hands what it does not take to
// ControlDefault, which drops the state at WM_DESTROY. The map has no lock, so controls belong on
// one thread.
std::map<HWND, std::unique_ptr<ControlState>>& States() {
  static std::map<HWND, std::unique_ptr<ControlState>> states;
  return states;
}

// Compares without regard to case. The casts matter because std::tolower is undefined for negative
// char values.
bool SameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  return true;
}

struct ClassRow {
  const char* name;
  WNDPROC proc;
};
// CreateControl can make only what has a row here.
const ClassRow kClasses[] = {
    {kButtonClass, ButtonProc},     {kStaticClass, StaticProc},     {kEditClass, EditProc},
    {kListBoxClass, ListBoxProc},   {kComboBoxClass, ComboBoxProc}, {kTabControlClass, TabControlProc},
    {kTrackbarClass, TrackbarProc},
};

}  // namespace

// Storing again for the same window destroys the earlier state, and pointers from StateOf die with
// it.
void KeepState(HWND control, std::unique_ptr<ControlState> state) { States()[control] = std::move(state); }

// Lends the pointer; the map keeps ownership. It uses find, since operator[] would leave an empty
// entry for a window that has no state.
ControlState* StateOf(HWND control) {
  auto it = States().find(control);
  return it == States().end() ? nullptr : it->second.get();
}

void ForgetState(HWND control) { States().erase(control); }

HFONT DefaultControlFont() {
  // 8 * 96 / 72 is 10.67, rounded to 11; the minus sign asks for the em height instead of the cell
  // height.
  constexpr int kDialogFaceEmPixels = -11;  // 8 points at 96 pixels an inch
  static HFONT font = CreateFont(kDialogFaceEmPixels, "MS Sans Serif");
  return font;
}

void NotifyCommand(HWND control, WORD code) {
  HWND parent = GetParent(control);
  if (parent == nullptr) return;
  SendMessage(parent, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(control), code), reinterpret_cast<LPARAM>(control));
}

void NotifyParent(HWND control, UINT code) {
  HWND parent = GetParent(control);
  if (parent == nullptr) return;
  // The header lives on this stack frame, so a parent that needs it after the message must copy
  // it.
  NMHDR header;
  header.hwndFrom = control;
  header.idFrom = static_cast<uintptr_t>(GetDlgCtrlID(control));
  header.code = code;
  SendMessage(parent, WM_NOTIFY, header.idFrom, reinterpret_cast<LPARAM>(&header));
}

bool Focused(HWND control) {
  const ControlState* s = StateOf(control);
  return s != nullptr && s->focused && GetFocus() == control;
}

LRESULT ControlDefault(HWND control, UINT message, WPARAM wParam, LPARAM lParam) {
  ControlState* s = StateOf(control);
  switch (message) {
    case WM_SETFONT:
      if (s) s->font = reinterpret_cast<HFONT>(wParam);
      if (lParam) InvalidateWindow(control);
      return 0;
    case WM_GETFONT: return reinterpret_cast<LRESULT>(s && s->font ? s->font : DefaultControlFont());
    case WM_SETFOCUS:
      if (s) s->focused = true;
      InvalidateWindow(control);
      return 0;
    case WM_KILLFOCUS:
      if (s) s->focused = false;
      InvalidateWindow(control);
      return 0;
    case WM_ENABLE: InvalidateWindow(control); return 0;
    // Answering 1 claims the background is done; each class's paint function covers what it needs,
    // which avoids a flash of another colour.
    case WM_ERASEBKGND: return 1;
    case WM_SETTEXT:
      SetWindowText(control, lParam ? reinterpret_cast<const char*>(lParam) : "");
      InvalidateWindow(control);
      return 1;
    // A control is no window of its own to the system: Alt keys (Alt+F4) are its dialog's.
    case WM_SYSKEYDOWN:
    case WM_SYSKEYUP:
    case WM_SYSCHAR:
      if (HWND parent = GetParent(control)) return SendMessage(parent, message, wParam, lParam);
      return 0;
    case WM_DESTROY:
      // Focus and capture go before the state does, so messages these calls cause still find it.
      // After ForgetState, StateOf gives null for this window.
      if (GetFocus() == control) SetFocus(nullptr);
      if (GetCapture() == control) ReleaseCapture();
      ForgetState(control);
      return 0;
    default: return DefWindowProc(control, message, wParam, lParam);
  }
}

void PaintWith(HWND control, void (*paint)(HWND, HDC, const RECT&)) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(control, &ps);
  if (dc == nullptr) return;
  RECT client{};
  GetClientRect(control, &client);
  paint(control, dc, client);
  EndPaint(control, &ps);
}

WNDPROC ClassProc(std::string_view className) {
  for (const ClassRow& row : kClasses)
    if (SameName(className, row.name)) return row.proc;
  return nullptr;
}

}  // namespace ui

HWND CreateControl(std::string_view className, std::string_view text, DWORD style, int x, int y, int width, int height,
                   HWND parent, int id) {
  WNDPROC proc = ui::ClassProc(className);
  if (proc == nullptr) {
    // The length is passed along because a string_view need not end in a null character.
    std::fprintf(stderr, "No control class \"%.*s\"\n", static_cast<int>(className.size()), className.data());
    return nullptr;
  }
  WindowDesc d;
  d.title = std::string(text);
  d.style = style | WS_CHILD;
  d.x = x, d.y = y, d.width = width, d.height = height;
  d.proc = proc;
  d.parent = parent;
  d.id = id;
  HWND control = CreateWindow(d);
  if (control == nullptr) return nullptr;
  // The font is handed over with a redraw flag of 0. Under a parent that is no dialog the font
  // stays unset, and WM_GETFONT answers with the default one.
  if (parent && IsDialog(parent)) SendMessage(control, WM_SETFONT, SendMessage(parent, WM_GETFONT, 0, 0), 0);
  return control;
}

}  // namespace plat
