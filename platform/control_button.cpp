// Buttons: push buttons (with text or a bitmap), check boxes (automatic or plain) and group
// boxes.
#include <memory>

#include "platform/bitmap.h"
#include "platform/control_paint.h"
#include "platform/control_state.h"
#include "platform/dialog.h"
#include "platform/window.h"

namespace plat::ui {
namespace {

// Runs every kind of button through one window procedure, which picks behaviour from the type bits
// of the window style each time, so a style change takes effect at once. WM_CREATE attaches a
// ButtonState, and later messages change it and ask for a repaint. Mouse and space key both show
// the button pressed first and click on release; losing the capture or the focus in between
// cancels the press. Click is where they and BM_CLICK meet: it updates an automatic check box,
// then notifies.
constexpr int kCheckBoxPixels = 13;
constexpr int kCheckTextGapPixels = 4;
constexpr int kGroupTextLeftPixels = 8;

struct ButtonState : ControlState {
  WPARAM check = BST_UNCHECKED;
  bool pressed = false;   // drawn pushed in
  bool tracking = false;  // the mouse went down on it and holds the capture
  bool spaceDown = false;
  // Not owned: nothing here deletes it, and BM_SETIMAGE hands the previous one back to the caller.
  HBITMAP image = nullptr;
};

DWORD Type(HWND b) { return GetWindowStyle(b) & BS_TYPEMASK; }
bool IsPush(HWND b) { return Type(b) == BS_PUSHBUTTON || Type(b) == BS_DEFPUSHBUTTON; }
bool IsCheck(HWND b) { return Type(b) == BS_CHECKBOX || Type(b) == BS_AUTOCHECKBOX; }

void Click(HWND b, ButtonState* s) {
  // Flipped before the notification, so a handler that asks for the check gets the new value. A
  // plain check box keeps its value until BM_SETCHECK changes it.
  if (Type(b) == BS_AUTOCHECKBOX) s->check = s->check == BST_CHECKED ? BST_UNCHECKED : BST_CHECKED;
  InvalidateWindow(b);
  // Last, and s is not used afterwards, since the handler may destroy the button.
  NotifyCommand(b, BN_CLICKED);
}

void SetPressed(HWND b, ButtonState* s, bool pressed) {
  // Mouse moves call this repeatedly; without the test each would cause a repaint.
  if (s->pressed == pressed) return;
  s->pressed = pressed;
  InvalidateWindow(b);
}

bool Inside(HWND b, LPARAM at) {
  RECT r{};
  GetClientRect(b, &r);
  const int x = GET_X_LPARAM(at), y = GET_Y_LPARAM(at);
  // While the button holds the capture, positions can lie outside it, even below zero. The right
  // and bottom edges are exclusive.
  return x >= 0 && y >= 0 && x < r.right && y < r.bottom;
}

void PaintPush(HWND b, HDC dc, const RECT& r, const ButtonState& s) {
  AskColours(b, dc, WM_CTLCOLORBTN);
  Fill(dc, r, GetSysColor(COLOR_BTNFACE));
  const bool isDefault = Type(b) == BS_DEFPUSHBUTTON;
  RECT inner = r;
  if (isDefault || s.pressed) {
    Frame(dc, r, GetSysColor(COLOR_WINDOWFRAME), GetSysColor(COLOR_WINDOWFRAME));
    // The outer frame takes one pixel on each side, so the edge is drawn inside it.
    inner = Inset(r, 1);
  }
  if (s.pressed)
    Frame(dc, inner, GetSysColor(COLOR_BTNSHADOW), GetSysColor(COLOR_BTNSHADOW));
  else
    RaisedEdge(dc, inner);
  const long shift = s.pressed ? 1 : 0;
  const RECT content{r.left + shift, r.top + shift, r.right + shift, r.bottom + shift};
  SIZE size{};
  if (s.image && GetBitmapSize(s.image, &size)) {
    // Centred in the unshifted size: a 60-pixel image on a 100-pixel button starts at 20, or 21
    // while pressed.
    DrawBitmap(dc, static_cast<int>(content.left + (r.right - r.left - size.cx) / 2),
               static_cast<int>(content.top + (r.bottom - r.top - size.cy) / 2), s.image);
  } else {
    Label(dc, s.font, content, GetWindowText(b), Align::Centre);
  }
  if (Focused(b)) FocusRect(dc, Inset(r, 4));
}

void PaintCheck(HWND b, HDC dc, const RECT& r, const ButtonState& s) {
  FillRect(dc, &r, AskColours(b, dc, WM_CTLCOLORSTATIC));
  // Centres the box: in a button 21 pixels high it starts at row 4.
  const long top = (r.bottom - kCheckBoxPixels) / 2;
  const RECT box{0, top, kCheckBoxPixels, top + kCheckBoxPixels};
  const bool enabled = IsWindowEnabled(b);
  Fill(dc, Inset(box, 2), GetSysColor(s.pressed || !enabled ? COLOR_BTNFACE : COLOR_WINDOW));
  SunkenEdge(dc, box);
  if (s.check == BST_CHECKED) {
    // The tick: three pixels high, down to the right from (3, 5), then up to (9, 3).
    const COLORREF ink = GetSysColor(enabled ? COLOR_WINDOWTEXT : COLOR_GRAYTEXT);
    constexpr int kTickRows[7] = {2, 3, 4, 3, 2, 1, 0};
    for (int i = 0; i < 7; ++i) {
      const long x = box.left + 3 + i, y = box.top + 3 + kTickRows[i];
      Fill(dc, RECT{x, y, x + 1, y + 3}, ink);
    }
  }
  const RECT textArea{kCheckBoxPixels + kCheckTextGapPixels, r.top, r.right, r.bottom};
  Label(dc, s.font, textArea, GetWindowText(b), Align::Left);
  if (Focused(b)) {
    const SIZE t = TextSize(dc, s.font, ShownLabel(GetWindowText(b)));
    const long y = (r.bottom - t.cy) / 2;
    FocusRect(dc, RECT{textArea.left - 1, y - 1, std::min(textArea.left + t.cx + 1, r.right), y + t.cy + 1});
  }
}

void PaintGroup(HWND b, HDC dc, const RECT& r, const ButtonState& s) {
  HBRUSH brush = AskColours(b, dc, WM_CTLCOLORSTATIC);
  const std::string text = GetWindowText(b);
  // An empty caption is measured as "X" to get a text height, so the frame's top line sits where a
  // caption would put it.
  const SIZE t = TextSize(dc, s.font, text.empty() ? "X" : ShownLabel(text));
  // The top line runs through the middle of the caption: at row 8 for text 16 pixels high.
  const long top = t.cy / 2;
  Frame(dc, RECT{r.left, top, r.right - 1, r.bottom - 1}, GetSysColor(COLOR_BTNSHADOW), GetSysColor(COLOR_BTNSHADOW));
  // The light frame, one pixel down and right of the dark one, makes the line look etched.
  Frame(dc, RECT{r.left + 1, top + 1, r.right, r.bottom}, GetSysColor(COLOR_BTNHIGHLIGHT),
        GetSysColor(COLOR_BTNHIGHLIGHT));
  if (text.empty()) return;
  const RECT label{kGroupTextLeftPixels, 0, kGroupTextLeftPixels + t.cx + 2, t.cy};
  // Clears the frame's line behind the caption, so it must come after the frames and before the
  // text.
  FillRect(dc, &label, brush);
  Label(dc, s.font, RECT{label.left + 1, 0, label.right, t.cy}, text, Align::Left);
}

void Paint(HWND b, HDC dc, const RECT& r) {
  const auto* s = State<ButtonState>(b);
  if (s == nullptr) return;
  if (Type(b) == BS_GROUPBOX)
    PaintGroup(b, dc, r, *s);
  else if (IsCheck(b))
    PaintCheck(b, dc, r, *s);
  else
    PaintPush(b, dc, r, *s);
}

LRESULT DialogCode(HWND b) {
  if (Type(b) == BS_GROUPBOX) return DLGC_STATIC;
  if (!IsPush(b)) return DLGC_BUTTON;
  return DLGC_BUTTON | (Type(b) == BS_DEFPUSHBUTTON ? DLGC_DEFPUSHBUTTON : DLGC_UNDEFPUSHBUTTON);
}

LRESULT Mouse(HWND b, ButtonState* s, UINT message, LPARAM at) {
  switch (message) {
    case WM_LBUTTONDOWN:
    // A fast second press arrives as a double click; handled as a press, it clicks again.
    case WM_LBUTTONDBLCLK:
      SetFocus(b);
      SetCapture(b);
      s->tracking = true;
      SetPressed(b, s, true);
      return 0;
    case WM_MOUSEMOVE:
      // Dragging off the button releases it visibly and dragging back presses it again, as
      // tracking stays set.
      if (s->tracking) SetPressed(b, s, Inside(b, at));
      return 0;
    case WM_LBUTTONUP: {
      if (!s->tracking) return 0;
      s->tracking = false;
      // Decided before SetPressed clears the flag. The click itself waits until the capture is
      // released, so its handler starts with the mouse free.
      const bool click = s->pressed && Inside(b, at);
      SetPressed(b, s, false);
      ReleaseCapture();
      if (click) Click(b, s);
      return 0;
    }
    default: return 0;
  }
}

}  // namespace

LRESULT ButtonProc(HWND b, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* s = State<ButtonState>(b);
  if (message == WM_CREATE) {
    KeepState(b, std::make_unique<ButtonState>());
    return 0;
  }
  // Before WM_CREATE there is no state to work on, so such messages get the default handling.
  if (s == nullptr) return DefWindowProc(b, message, wParam, lParam);
  switch (message) {
    case WM_GETDLGCODE: return DialogCode(b);
    // A group box lets the mouse through to the controls it surrounds.
    case WM_NCHITTEST: return Type(b) == BS_GROUPBOX ? HTTRANSPARENT : HTCLIENT;
    case WM_PAINT: PaintWith(b, Paint); return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_MOUSEMOVE:
    case WM_LBUTTONUP:
      if (Type(b) == BS_GROUPBOX) return 0;
      return Mouse(b, s, message, lParam);
    case WM_CAPTURECHANGED:
      // Ends the press without a click, so a later button release is ignored.
      s->tracking = false;
      SetPressed(b, s, false);
      return 0;
    case WM_KEYDOWN:
      if (wParam == VK_SPACE && Type(b) != BS_GROUPBOX) {
        s->spaceDown = true;
        SetPressed(b, s, true);
      }
      return 0;
    case WM_KEYUP:
      // Needs the key to have gone down here: a space pressed in another control, or before the
      // focus left, does not click.
      if (wParam == VK_SPACE && s->spaceDown) {
        s->spaceDown = false;
        SetPressed(b, s, false);
        Click(b, s);
      }
      return 0;
    case WM_CHAR: return 0;
    case WM_KILLFOCUS:
      s->spaceDown = false;
      SetPressed(b, s, false);
      return ControlDefault(b, message, wParam, lParam);
    case BM_CLICK: Click(b, s); return 0;
    case BM_GETCHECK: return static_cast<LRESULT>(s->check);
    case BM_SETCHECK:
      // Any value but BST_CHECKED counts as unchecked. No notification is sent, so a handler may
      // set the check without causing another click.
      if (IsCheck(b)) s->check = wParam == BST_CHECKED ? BST_CHECKED : BST_UNCHECKED;
      InvalidateWindow(b);
      return 0;
    case BM_GETSTATE:
      return static_cast<LRESULT>(s->check) | (s->pressed ? BST_PUSHED : 0) | (Focused(b) ? BST_FOCUS : 0);
    case BM_SETSTATE: SetPressed(b, s, wParam != 0); return 0;
    case BM_SETSTYLE:
      // Replaces the type bits alone; the other style bits stay.
      SetWindowStyle(b, (GetWindowStyle(b) & ~BS_TYPEMASK) | (static_cast<DWORD>(wParam) & BS_TYPEMASK));
      if (lParam) InvalidateWindow(b);
      return 0;
    case BM_GETIMAGE: return reinterpret_cast<LRESULT>(s->image);
    case BM_SETIMAGE: {
      HBITMAP old = s->image;
      s->image = reinterpret_cast<HBITMAP>(lParam);
      InvalidateWindow(b);
      return reinterpret_cast<LRESULT>(old);
    }
    default: return ControlDefault(b, message, wParam, lParam);
  }
}

}  // namespace plat::ui
