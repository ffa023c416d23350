// The drop-down list: a field showing the selected item and a button; dropped, the window
// grows over its parent to show the list below the field.
#include <algorithm>
#include <cstring>
#include <memory>

#include "platform/control_items.h"
#include "platform/control_paint.h"
#include "platform/control_state.h"
#include "platform/dialog.h"
#include "platform/time.h"
#include "platform/window.h"

namespace plat::ui {
namespace {

// Runs a window that holds both the field and its list: closed, it is one field high; dropped, it
// is resized to take in the rows as well. ComboBoxProc fetches the ComboState kept with the window
// and passes input to Mouse and Key and the CB_ messages to ListMessage. Drop and CloseUp switch
// `dropped` and keep size, capture and notifications in step with it. While the list is down,
// pointer and keys move `hot`, which CloseUp makes the selection if the choice is accepted; while
// it is closed, ChooseClosed changes the selection directly. Sizing, painting and hit tests share
// the geometry of ListArea.
constexpr int kFieldPaddingPixels = 8;

struct ComboState : ControlState {
  ItemList list;
  int droppedHeight = 0;  // the whole height, field and list, as created
  bool dropped = false;
  bool ignoreFirstUp = false;  // the button-up of the click that dropped the list
  int hot = -1;                // the row under the pointer or the keys while dropped
};

int FieldHeight(const ComboState& s) { return LineHeight(s.font) + kFieldPaddingPixels; }
int RowHeight(const ComboState& s) { return std::max(LineHeight(s.font), 1); }
// Whole rows that fit in the created height after the field and the list's two frame pixels. With
// a line height of 16 and a created height of 200, the field takes 24 and (200 - 24 - 2) / 16
// gives 10 rows. A height too small for a list still gives one row.
int ListRows(const ComboState& s) { return std::max(1, (s.droppedHeight - FieldHeight(s) - 2) / RowHeight(s)); }
int Width(HWND c) {
  RECT r{};
  GetClientRect(c, &r);
  return static_cast<int>(r.right);
}

// The list shrinks to its items, and an empty list keeps one blank row. With 16-pixel rows and a
// 24-pixel field, three items end at 24 + 48 + 2 = 74.
RECT ListArea(HWND c, const ComboState& s) {
  const int rows = std::min(ListRows(s), std::max(s.list.Count(), 1));
  return RECT{0, FieldHeight(s), Width(c), FieldHeight(s) + rows * RowHeight(s) + 2};
}

void Resize(HWND c, int height) { SetWindowPos(c, ZOrder::Keep, 0, 0, Width(c), height, kMoveNoMove); }

void Drop(HWND c, ComboState* s) {
  if (s->dropped) return;
  // Sent before the list is measured, so items added by the time this returns count towards the
  // dropped height.
  NotifyCommand(c, CBN_DROPDOWN);
  s->dropped = true;
  // Starting at the selection means that accepting without moving changes nothing and sends no
  // CBN_SELCHANGE.
  s->hot = s->list.selected;
  s->list.Reveal(ListRows(*s));
  SetWindowPos(c, ZOrder::Top, 0, 0, 0, 0, kMoveNoMove | kMoveNoSize);
  Resize(c, static_cast<int>(ListArea(c, *s).bottom));
  // With the capture, clicks outside the window arrive here too, which lets Mouse close the list
  // on them.
  SetCapture(c);
  InvalidateWindow(c);
}

void CloseUp(HWND c, ComboState* s, bool accept) {
  // Callers such as WM_KILLFOCUS and CB_SHOWDROPDOWN need not check the state first: closing a
  // closed list does nothing and notifies nobody.
  if (!s->dropped) return;
  // Cleared before the calls below, so that a nested CloseUp returns at once and does not notify
  // twice.
  s->dropped = false;
  if (GetCapture() == c) ReleaseCapture();
  Resize(c, FieldHeight(*s));
  // Shrinking uncovers a part of the parent that the list was drawn over, so the parent must
  // repaint as well.
  if (HWND parent = GetParent(c)) InvalidateWindow(parent);
  InvalidateWindow(c);
  // Worked out before Select overwrites the old selection. With row 2 selected and `hot` at 5 it
  // is true on acceptance; cancelling makes it false and leaves row 2 selected.
  const bool changed = accept && s->hot >= 0 && s->hot != s->list.selected;
  if (accept && s->hot >= 0) s->list.Select(s->hot);
  // The selection is already final here, so a handler that asks for it gets the new row. The order
  // is end of selection, then change, then close-up.
  NotifyCommand(c, accept ? CBN_SELENDOK : CBN_SELENDCANCEL);
  if (changed) NotifyCommand(c, CBN_SELCHANGE);
  NotifyCommand(c, CBN_CLOSEUP);
}

// A choice made while the list is closed (keys, typing, the wheel) is made and ended at once.
void ChooseClosed(HWND c, ComboState* s, int index) {
  // ForKey and ForCharacter return -1 when there is nothing to move to, and that ends here without
  // a notification.
  if (index < 0 || index == s->list.selected) return;
  s->list.Select(index);
  InvalidateWindow(c);
  NotifyCommand(c, CBN_SELENDOK);
  NotifyCommand(c, CBN_SELCHANGE);
}

void MoveHot(HWND c, ComboState* s, int index) {
  if (index < 0) return;
  s->hot = index;
  // Reveal works from `selected`, so the hot row takes its place for the call. The real selection
  // must be put back, since CloseUp compares against it and a cancel keeps it.
  const int saved = s->list.selected;
  s->list.selected = index;
  s->list.Reveal(ListRows(*s));
  s->list.selected = saved;
  InvalidateWindow(c);
}

void PaintField(HWND c, HDC dc, const RECT& field, const ComboState& s) {
  const bool enabled = IsWindowEnabled(c);
  Fill(dc, Inset(field, 2), GetSysColor(enabled ? COLOR_WINDOW : COLOR_BTNFACE));
  SunkenEdge(dc, field);
  // The button is a square inside the two-pixel edge: a field 24 pixels high gets a 20-pixel
  // button.
  const long side = field.bottom - field.top - 4;
  const RECT button{field.right - 2 - side, field.top + 2, field.right - 2, field.bottom - 2};
  Fill(dc, button, GetSysColor(COLOR_BTNFACE));
  RaisedEdge(dc, button);
  const COLORREF ink = GetSysColor(enabled ? COLOR_BTNTEXT : COLOR_GRAYTEXT);
  const long cx = (button.left + button.right) / 2, cy = (button.top + button.bottom) / 2 - 1;
  // Four one-pixel strips, 7, 5, 3 and 1 pixels wide, make the downward arrow.
  for (long i = 0; i < 4; ++i) Fill(dc, RECT{cx - 3 + i, cy + i, cx + 4 - i, cy + i + 1}, ink);
  const RECT text{field.left + 3, field.top + 3, button.left - 1, field.bottom - 3};
  // While the list is down the highlight belongs to the hot row, so the field is drawn without it.
  const bool focused = Focused(c) && !s.dropped;
  if (focused) Fill(dc, text, GetSysColor(COLOR_HIGHLIGHT));
  const COLORREF normal = TextColour(dc);
  if (focused) SetTextColor(dc, GetSysColor(COLOR_HIGHLIGHTTEXT));
  if (s.list.selected >= 0)
    Text(dc, s.font, RECT{text.left + 1, text.top, text.right, text.bottom},
         s.list.items[static_cast<size_t>(s.list.selected)], Align::Left);
  SetTextColor(dc, normal);
  if (focused) FocusRect(dc, text);
}

void Paint(HWND c, HDC dc, const RECT& r) {
  const auto* s = State<ComboState>(c);
  if (s == nullptr) return;
  AskColours(c, dc, WM_CTLCOLOREDIT);
  PaintField(c, dc, RECT{0, 0, r.right, FieldHeight(*s)}, *s);
  if (!s->dropped) return;
  const RECT list = ListArea(c, *s);
  Fill(dc, list, GetSysColor(COLOR_WINDOW));
  Frame(dc, list, GetSysColor(COLOR_WINDOWFRAME), GetSysColor(COLOR_WINDOWFRAME));
  // PaintRows highlights `selected`, so a copy carries the hot row there and the control's own
  // selection stays as it is.
  ItemList shown = s->list;
  shown.selected = s->hot;
  PaintRows(dc, s->font, Inset(list, 1), shown, RowHeight(*s), false, true);
}

// Turns a client position into an item index, or -1 outside the rows and on the blank row of an
// empty list. With the rows starting at y 25, 16 pixels high and `top` 3, y 60 gives 3 + 35 / 16 =
// 5.
int RowAt(HWND c, const ComboState& s, LPARAM at) {
  const RECT list = Inset(ListArea(c, s), 1);
  const long x = GET_X_LPARAM(at), y = GET_Y_LPARAM(at);
  if (x < list.left || x >= list.right || y < list.top || y >= list.bottom) return -1;
  const int row = s.list.top + static_cast<int>((y - list.top) / RowHeight(s));
  return row < s.list.Count() ? row : -1;
}

bool InField(HWND c, const ComboState& s, LPARAM at) {
  const long x = GET_X_LPARAM(at), y = GET_Y_LPARAM(at);
  return x >= 0 && x < Width(c) && y >= 0 && y < FieldHeight(s);
}

LRESULT Mouse(HWND c, ComboState* s, UINT message, LPARAM at) {
  switch (message) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
      if (!s->dropped) {
        SetFocus(c);
        Drop(c, s);
        s->ignoreFirstUp = true;
      } else if (InField(c, *s, at)) {
        CloseUp(c, s, false);
      } else if (RowAt(c, *s, at) < 0) {
        CloseUp(c, s, false);
      }
      return 0;
    case WM_MOUSEMOVE:
      // Leaving the rows keeps the last hot row, and a move within the same row causes no repaint.
      if (s->dropped && RowAt(c, *s, at) >= 0 && RowAt(c, *s, at) != s->hot) {
        s->hot = RowAt(c, *s, at);
        InvalidateWindow(c);
      }
      return 0;
    case WM_LBUTTONUP: {
      const bool first = s->ignoreFirstUp;
      s->ignoreFirstUp = false;
      // Releasing on the field after the opening click leaves the list down, while dragging from
      // the field to a row and releasing there chooses that row in one gesture.
      if (!s->dropped || (first && InField(c, *s, at))) return 0;
      const int row = RowAt(c, *s, at);
      if (row >= 0) {
        s->hot = row;
        CloseUp(c, s, true);
      }
      return 0;
    }
    default: return 0;
  }
}

LRESULT Key(HWND c, ComboState* s, int key) {
  // A negative GetKeyState means the key is held, so this is F4 or Alt+Down. Closing this way
  // accepts the hot row, as Return does.
  if (key == VK_F4 || (key == VK_DOWN && GetKeyState(VK_MENU) < 0)) {
    s->dropped ? CloseUp(c, s, true) : Drop(c, s);
    return 0;
  }
  if (s->dropped) {
    if (key == VK_RETURN) CloseUp(c, s, true);
    if (key == VK_ESCAPE) CloseUp(c, s, false);
    // ForKey steps from `selected`, so the copy makes it step from the hot row. After Return or
    // Escape it yields -1, and MoveHot then does nothing to the list just closed.
    ItemList moved = s->list;
    moved.selected = s->hot;
    MoveHot(c, s, moved.ForKey(key, ListRows(*s)));
    return 0;
  }
  ChooseClosed(c, s, s->list.ForKey(key, ListRows(*s)));
  return 0;
}

// The buffer's size is not passed, so the caller must provide the text length plus one byte for
// the terminator. The length returned leaves the terminator out, and a null buffer just gets the
// length.
LRESULT CopyText(const std::string& text, LPARAM buffer) {
  if (buffer) std::memcpy(reinterpret_cast<char*>(buffer), text.c_str(), text.size() + 1);
  return static_cast<LRESULT>(text.size());
}

LRESULT ListMessage(HWND c, ComboState* s, UINT message, WPARAM wParam, LPARAM lParam) {
  ItemList& list = s->list;
  switch (message) {
    case CB_ADDSTRING:
      list.items.emplace_back(lParam ? reinterpret_cast<const char*>(lParam) : "");
      return list.Count() - 1;
    case CB_RESETCONTENT:
      list.Clear();
      InvalidateWindow(c);
      return 0;
    case CB_SETCURSEL: {
      // Going through intptr_t keeps a WPARAM of -1 negative. That value clears the selection and
      // returns CB_ERR, as an index out of range does; no notification is sent.
      const bool valid = list.Select(static_cast<int>(static_cast<intptr_t>(wParam)));
      InvalidateWindow(c);
      return valid ? list.selected : CB_ERR;
    }
    case CB_GETCURSEL: return list.selected;
    case CB_GETCOUNT: return list.Count();
    case CB_GETLBTEXT:
    case CB_GETLBTEXTLEN: {
      const auto i = static_cast<intptr_t>(wParam);
      if (i < 0 || i >= list.Count()) return CB_ERR;
      const std::string& text = list.items[static_cast<size_t>(i)];
      return message == CB_GETLBTEXT ? CopyText(text, lParam) : static_cast<LRESULT>(text.size());
    }
    case CB_SHOWDROPDOWN: wParam ? Drop(c, s) : CloseUp(c, s, false); return 1;
    case CB_GETDROPPEDSTATE: return s->dropped ? 1 : 0;
    default: return 0;
  }
}

}  // namespace

LRESULT ComboBoxProc(HWND c, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* s = State<ComboState>(c);
  if (message == WM_CREATE) {
    auto state = std::make_unique<ComboState>();
    // The height asked for at creation covers field and list. It is kept for ListRows, and the
    // window then shrinks to the field alone.
    state->droppedHeight = reinterpret_cast<const CREATESTRUCT*>(lParam)->cy;
    state->font = DefaultControlFont();
    // Measured first, because the state is moved away on the next line.
    const int field = FieldHeight(*state);
    KeepState(c, std::move(state));
    Resize(c, field);
    return 0;
  }
  if (s == nullptr) return DefWindowProc(c, message, wParam, lParam);
  if (message >= CB_ADDSTRING && message <= CB_GETDROPPEDSTATE) return ListMessage(c, s, message, wParam, lParam);
  switch (message) {
    case WM_SETFONT:
      ControlDefault(c, message, wParam, lParam);
      if (!s->font) s->font = DefaultControlFont();
      // A dropped window keeps its size here; CloseUp sets the field height from the new font
      // later.
      if (!s->dropped) Resize(c, FieldHeight(*s));
      return 0;
    case WM_GETDLGCODE: {
      // Return and Escape are claimed just while the list is down; otherwise they stay with the
      // dialog for its default and cancel buttons.
      const bool listKey = s->dropped && (wParam == VK_RETURN || wParam == VK_ESCAPE);
      return DLGC_WANTARROWS | DLGC_WANTCHARS | (listKey ? DLGC_WANTALLKEYS : 0);
    }
    case WM_PAINT: PaintWith(c, Paint); return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_MOUSEMOVE:
    case WM_LBUTTONUP: return Mouse(c, s, message, lParam);
    case WM_MOUSEWHEEL: {
      // Whole notches, positive when the wheel turns away from the user; the code below negates
      // them so that this moves towards the first item.
      const int notches = GET_WHEEL_DELTA_WPARAM(wParam) / WHEEL_DELTA;
      if (s->dropped) {
        s->list.Scroll(-notches, ListRows(*s));
        InvalidateWindow(c);
      } else if (notches != 0) {
        ChooseClosed(c, s, std::clamp(s->list.selected - notches, 0, s->list.Count() - 1));
      }
      return 0;
    }
    case WM_KEYDOWN: return Key(c, s, static_cast<int>(wParam));
    case WM_CHAR: {
      // Return, Escape and other control characters also arrive as WM_CHAR; they must not enter
      // the typed prefix.
      if (wParam < 0x20 || wParam > 0xFF) return 0;
      const int index = s->list.ForCharacter(static_cast<char>(wParam), TickCount64());
      s->dropped ? MoveHot(c, s, index) : ChooseClosed(c, s, index);
      return 0;
    }
    // Losing the focus counts as a cancel, so the earlier selection stands.
    case WM_KILLFOCUS: CloseUp(c, s, false); return ControlDefault(c, message, wParam, lParam);
    case WM_CAPTURECHANGED: return 0;
    default: return ControlDefault(c, message, wParam, lParam);
  }
}

}  // namespace plat::ui
