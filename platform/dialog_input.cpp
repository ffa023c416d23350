// The dialog manager's input: mouse messages to the control under the pointer (or the one
// holding the capture), the caption drag, and the keyboard's navigation.
#include <algorithm>
#include <vector>

#include "platform/dialog_internal.h"
#include "platform/window.h"

namespace plat::ui {
namespace {

struct Drag {
  HWND window = nullptr;
  POINT grab;  // the cursor's place in the window's client area
};
// One drag at a time is enough for all dialogs; window is null when none is under way.
Drag gDrag;

// The deepest shown child under a point of window's client area; a disabled one and one that
// lets the mouse through (a group box) are passed over.
HWND HitTest(HWND window, POINT p) {
  for (HWND child : GetChildWindows(window)) {
    if (!IsWindowVisible(child)) continue;
    RECT r{};
    GetClientRect(child, &r);
    POINT origin{};
    ClientToScreen(child, &origin);
    POINT in = p;
    // The point goes from the parent's client area to the screen and then to the child's client
    // area, because the recursion and the bounds test both need it relative to the child.
    ClientToScreen(window, &in);
    in.x -= origin.x, in.y -= origin.y;
    if (in.x < 0 || in.y < 0 || in.x >= r.right || in.y >= r.bottom) continue;
    if (!IsWindowEnabled(child)) continue;
    if (SendMessage(child, WM_NCHITTEST, 0, MAKELPARAM(static_cast<int>(in.x), static_cast<int>(in.y))) ==
        HTTRANSPARENT)
      continue;
    // The search commits to the first child that accepts the point; later siblings under it are
    // not tried.
    HWND deeper = HitTest(child, in);
    return deeper ? deeper : child;
  }
  return nullptr;
}

bool FollowDrag(HWND dialog, UINT message) {
  if (gDrag.window != dialog || !IsWindow(dialog)) return false;
  if (message == WM_MOUSEMOVE) {
    POINT cursor;
    GetCursorPos(&cursor);
    // Subtracting the grab offset keeps the same spot of the window under the cursor. With a grab
    // of (40, -10) and the cursor at (300, 200), the window goes to (260, 210).
    SetWindowPos(dialog, ZOrder::Keep, static_cast<int>(cursor.x - gDrag.grab.x),
                 static_cast<int>(cursor.y - gDrag.grab.y), 0, 0, kMoveNoSize);
    return true;
  }
  if (message == WM_LBUTTONUP) {
    gDrag.window = nullptr;
    return true;
  }
  return false;
}

// Without a control the answer is 0, that is, no special wishes, so callers can pass a null focus.
// msg is null when the question is not about a certain key.
LRESULT CodeOf(HWND control, WPARAM key, const MSG* msg) {
  return control ? SendMessage(control, WM_GETDLGCODE, key, reinterpret_cast<LPARAM>(msg)) : 0;
}

void MoveFocusTo(HWND control) {
  if (control == nullptr) return;
  SetFocus(control);
  if (CodeOf(control, 0, nullptr) & DLGC_HASSETSEL) SendMessage(control, EM_SETSEL, 0, -1);
}

// The next control of the focused one's group (WS_GROUP starts one), wrapping inside it.
HWND InGroup(HWND dialog, HWND focus, bool previous) {
  std::vector<HWND> kids = GetChildWindows(dialog);
  auto at = std::find(kids.begin(), kids.end(), focus);
  if (at == kids.end()) return nullptr;
  size_t i = static_cast<size_t>(at - kids.begin());
  // The group is widened from the focused control: back to the nearest WS_GROUP control, itself
  // included, and forward to just before the next one.
  size_t first = i, last = i;
  while (first > 0 && !(GetWindowStyle(kids[first]) & WS_GROUP)) --first;
  while (last + 1 < kids.size() && !(GetWindowStyle(kids[last + 1]) & WS_GROUP)) ++last;
  const size_t size = last - first + 1;
  for (size_t step = 1; step < size; ++step) {
    // Adding size before subtracting step keeps the unsigned value from going below zero. In a
    // group at 3 to 6, going back from 3 gives 3 + (0 + 4 - 1) % 4 = 6, and going forward from 6
    // gives 3 + (3 + 1) % 4 = 3.
    size_t k = previous ? first + (i - first + size - step) % size : first + (i - first + step) % size;
    HWND c = kids[k];
    if (IsWindowVisible(c) && IsWindowEnabled(c) && !(CodeOf(c, 0, nullptr) & DLGC_STATIC)) return c;
  }
  return nullptr;
}

void PressDefault(HWND dialog, HWND focus, LRESULT code) {
  HWND control = nullptr;
  int id = 0;
  // A focused push button is pressed by Enter whether or not it is the dialog's default; any other
  // focus leaves Enter to the default id.
  if (focus && (code & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON))) {
    control = focus;
    id = GetDlgCtrlID(focus);
  } else {
    id = LOWORD(static_cast<uintptr_t>(SendMessage(dialog, DM_GETDEFID, 0, 0)));
    control = GetDlgItem(dialog, id);
  }
  // A disabled button blocks the command, but a missing one does not: the procedure still gets the
  // id with a null control.
  if (control && !IsWindowEnabled(control)) return;
  SendMessage(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(control));
}

void Cancel(HWND dialog) {
  HWND control = GetDlgItem(dialog, IDCANCEL);
  if (control && !IsWindowEnabled(control)) return;
  SendMessage(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), reinterpret_cast<LPARAM>(control));
}

// The dialog's own key handling; false when the key is the focused control's.
bool Navigate(HWND dialog, HWND focus, const MSG& msg, LRESULT code) {
  const auto key = static_cast<int>(msg.wParam);
  if (msg.message == WM_KEYDOWN) {
    switch (key) {
      case VK_TAB:
        if (code & DLGC_WANTTAB) return false;
        MoveFocusTo(GetNextDlgTabItem(dialog, focus, GetKeyState(VK_SHIFT) < 0));
        return true;
      case VK_LEFT:
      case VK_RIGHT:
      case VK_UP:
      case VK_DOWN:
        if (code & DLGC_WANTARROWS) return false;
        MoveFocusTo(InGroup(dialog, focus, key == VK_LEFT || key == VK_UP));
        return true;
      case VK_RETURN: PressDefault(dialog, focus, code); return true;
      case VK_ESCAPE: Cancel(dialog); return true;
      default: return false;
    }
  }
  if (msg.message == WM_CHAR) {
    // The WM_KEYDOWN has already moved the focus, so the character is swallowed here; otherwise
    // the newly focused control would receive a tab. Enter and Esc are treated alike below.
    if (key == '\t') return !(code & DLGC_WANTTAB);
    return key == '\r' || key == 0x1B;
  }
  return false;
}

}  // namespace

void BeginCaptionDrag(HWND window) {
  POINT cursor, origin;
  GetCursorPos(&cursor);
  ClientToScreen(window, &origin);
  gDrag.window = window;
  // The offset is from the client area's corner, so a grab on a caption above that area has a
  // negative y.
  gDrag.grab = POINT{cursor.x - origin.x, cursor.y - origin.y};
}

bool RouteMouse(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  if (FollowDrag(dialog, message)) return true;
  if (message == WM_MOUSEWHEEL) {
    HWND focus = GetFocus();
    // The wheel goes to the focused control, not to the one under the pointer. Its coordinates are
    // passed on unchanged.
    if (!IsInside(dialog, focus) || focus == dialog) return false;
    SendMessage(focus, message, wParam, lParam);
    return true;
  }
  POINT p{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
  HWND capture = GetCapture();
  // A capture held by a window outside this dialog is ignored and the pointer decides.
  HWND target = capture && IsInside(dialog, capture) ? capture : HitTest(dialog, p);
  if (target == nullptr || target == dialog) return false;
  // The control expects coordinates of its own client area, so the point is converted by way of
  // the screen. Under capture they can be negative, which is why they are read as signed values.
  ClientToScreen(dialog, &p);
  ScreenToClient(target, &p);
  SendMessage(target, message, wParam, MAKELPARAM(static_cast<int>(p.x), static_cast<int>(p.y)));
  return true;
}

bool RouteKey(HWND dialog, const MSG& msg) {
  HWND focus = GetFocus();
  // From here a null focus means that no control of this dialog has it. Navigate still works then:
  // Tab goes to the first stop and Enter to the default button.
  if (!IsInside(dialog, focus) || focus == dialog) focus = nullptr;
  const bool navigable = msg.message == WM_KEYDOWN || msg.message == WM_CHAR;
  const LRESULT code = navigable ? CodeOf(focus, msg.wParam, &msg) : 0;
  // The control's answer to WM_GETDLGCODE ran its own code, which may have destroyed the dialog.
  // The message counts as used up, so that nothing touches the dead window.
  if (!IsWindow(dialog)) return true;
  if (navigable && !(code & DLGC_WANTALLKEYS) && Navigate(dialog, focus, msg, code)) return true;
  if (focus == nullptr || !IsWindow(focus)) return false;
  SendMessage(focus, msg.message, msg.wParam, msg.lParam);
  return true;
}

void UpdateDefaultLook(HWND dialog) {
  if (!DialogOf(dialog)) return;
  HWND focus = GetFocus();
  const LRESULT buttonCodes = DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON;
  // A focused push button takes the default look for as long as it has the focus; otherwise the
  // look belongs to the button with the default id.
  HWND holder = IsInside(dialog, focus) && (CodeOf(focus, 0, nullptr) & buttonCodes)
                    ? focus
                    : GetDlgItem(dialog, LOWORD(static_cast<uintptr_t>(SendMessage(dialog, DM_GETDEFID, 0, 0))));
  for (HWND c : GetChildWindows(dialog)) {
    const LRESULT code = CodeOf(c, 0, nullptr);
    if (!(code & buttonCodes)) continue;
    const bool isDefault = code & DLGC_DEFPUSHBUTTON;
    // Only buttons whose look is wrong get a message, which spares the others a repaint. The final
    // 1 asks for a redraw.
    if (isDefault != (c == holder)) SendMessage(c, BM_SETSTYLE, c == holder ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON, 1);
  }
}

}  // namespace plat::ui

namespace plat {

HWND GetNextDlgTabItem(HWND dialog, HWND control, bool previous) {
  std::vector<HWND> kids = GetChildWindows(dialog);
  if (kids.empty()) return nullptr;
  const auto n = static_cast<long>(kids.size());
  auto at = std::find(kids.begin(), kids.end(), control);
  // If the control is null or not a direct child, the start is chosen so that the first step lands
  // on an end: -1 + 1 is the first child, and 0 - 1 wraps to the last.
  long start = at == kids.end() ? (previous ? 0 : -1) : static_cast<long>(at - kids.begin());
  for (long step = 1; step <= n; ++step) {
    // The remainder of a negative number is negative in C++, so n is added and the remainder taken
    // again: with 5 children, -1 becomes 4. The last step comes back to the start, so a lone Tab
    // stop is its own successor.
    long k = ((previous ? start - step : start + step) % n + n) % n;
    HWND c = kids[static_cast<size_t>(k)];
    if (IsWindowVisible(c) && IsWindowEnabled(c) && (GetWindowStyle(c) & WS_TABSTOP)) return c;
  }
  return nullptr;
}

}  // namespace plat
