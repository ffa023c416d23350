// The list box: rows of text, one selected, keys, the wheel, clicks and double clicks.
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

// Shows a list of rows and turns clicks, keys, characters and the wheel into a selection or a
// scroll position. ListBoxProc keeps a ListState with the window and leaves the rules for moving
// and searching to ItemList. Choices by the user pass through UserSelect, which reveals the row
// and notifies the parent, while LB_SETCURSEL sets the selection silently. RowsArea and BarArea
// divide the client area, and both painting and Click rely on them.
constexpr uint64_t kDoubleClickMs = 500;
constexpr int kWheelRows = 3;

struct ListState : ControlState {
  ItemList list;
  uint64_t lastClickMs = 0;
  int lastClickItem = -1;
};

long BorderOf(HWND l) {
  if (GetWindowExStyle(l) & WS_EX_CLIENTEDGE) return 2;
  return (GetWindowStyle(l) & WS_BORDER) ? 1 : 0;
}

RECT RowsArea(HWND l) {
  RECT r{};
  GetClientRect(l, &r);
  r = Inset(r, BorderOf(l));
  // Leaves exactly the strip BarArea covers: in a client area 200 wide with a border of 2, the
  // rows end at 182 and the bar runs from 182 to 198.
  if (GetWindowStyle(l) & WS_VSCROLL) r.right -= kScrollBarPixels;
  return r;
}

RECT BarArea(HWND l) {
  RECT r{};
  GetClientRect(l, &r);
  r = Inset(r, BorderOf(l));
  r.left = r.right - kScrollBarPixels;
  return r;
}

// At least 1, because the height is used as a divisor in Rows and Click.
int RowHeight(const ListState& s) { return std::max(LineHeight(s.font), 1); }
int Rows(HWND l, const ListState& s) {
  const RECT r = RowsArea(l);
  return std::max<int>(1, static_cast<int>((r.bottom - r.top) / RowHeight(s)));
}

void Notify(HWND l, WORD code) {
  // A list box created without LBS_NOTIFY tells its parent nothing about selections or double
  // clicks.
  if (GetWindowStyle(l) & LBS_NOTIFY) NotifyCommand(l, code);
}

void UserSelect(HWND l, ListState* s, int index) {
  // -1 from ForKey or ForCharacter means no move. Choosing the selected row again is not a change,
  // so the parent is not told.
  if (index < 0 || index == s->list.selected) return;
  s->list.Select(index);
  s->list.Reveal(Rows(l, *s));
  InvalidateWindow(l);
  Notify(l, LBN_SELCHANGE);
}

void Paint(HWND l, HDC dc, const RECT& r) {
  const auto* s = State<ListState>(l);
  if (s == nullptr) return;
  // The background must come first, since PaintRows fills behind the highlighted row and nowhere
  // else.
  FillRect(dc, &r, AskColours(l, dc, WM_CTLCOLORLISTBOX));
  if (GetWindowExStyle(l) & WS_EX_CLIENTEDGE)
    SunkenEdge(dc, r);
  else if (GetWindowStyle(l) & WS_BORDER)
    Frame(dc, r, GetSysColor(COLOR_WINDOWFRAME), GetSysColor(COLOR_WINDOWFRAME));
  PaintRows(dc, s->font, RowsArea(l), s->list, RowHeight(*s), Focused(l), IsWindowEnabled(l));
  if (GetWindowStyle(l) & WS_VSCROLL) PaintScrollBar(dc, BarArea(l), s->list.top, Rows(l, *s), s->list.Count());
}

void Click(HWND l, ListState* s, LPARAM at) {
  SetFocus(l);
  const POINT p{GET_X_LPARAM(at), GET_Y_LPARAM(at)};
  // A click in the bar scrolls and ends here, leaving the selection and the remembered click
  // untouched.
  if ((GetWindowStyle(l) & WS_VSCROLL) && p.x >= BarArea(l).left) {
    s->list.top = ScrollBarClick(BarArea(l), p.y, s->list.top, Rows(l, *s), s->list.Count());
    InvalidateWindow(l);
    return;
  }
  const RECT rows = RowsArea(l);
  const int item = s->list.top + static_cast<int>((p.y - rows.top) / RowHeight(*s));
  // The separate test for y is needed because division rounds towards zero: 5 pixels above the
  // rows, -5 / 16 is 0 and would pick the top row.
  if (p.y < rows.top || item >= s->list.Count()) return;
  const uint64_t now = TickCount64();
  // Both button messages arrive here, so a double click is recognised by the same item being hit
  // again within 500 ms.
  const bool twice = item == s->lastClickItem && now - s->lastClickMs <= kDoubleClickMs;
  UserSelect(l, s, item);
  // Forgetting the item after a double click makes a third quick click start a new pair instead of
  // reporting another double click.
  s->lastClickItem = twice ? -1 : item;
  s->lastClickMs = now;
  // Sent after UserSelect, so the row is already selected when the parent hears of the double
  // click.
  if (twice) Notify(l, LBN_DBLCLK);
}

LRESULT CopyText(const std::string& text, LPARAM buffer) {
  // Copies the terminator too, so the buffer must hold the length given by LB_GETTEXTLEN plus one.
  if (buffer) std::memcpy(reinterpret_cast<char*>(buffer), text.c_str(), text.size() + 1);
  return static_cast<LRESULT>(text.size());
}

}  // namespace

LRESULT ListBoxProc(HWND l, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* s = State<ListState>(l);
  if (message == WM_CREATE) {
    KeepState(l, std::make_unique<ListState>());
    return 0;
  }
  if (s == nullptr) return DefWindowProc(l, message, wParam, lParam);
  ItemList& list = s->list;
  switch (message) {
    case WM_GETDLGCODE: return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_PAINT: PaintWith(l, Paint); return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: Click(l, s, lParam); return 0;
    case WM_MOUSEWHEEL:
      // One notch of 120 up gives -3 rows; the selection stays where it is, even if it scrolls out
      // of view.
      list.Scroll(-GET_WHEEL_DELTA_WPARAM(wParam) / WHEEL_DELTA * kWheelRows, Rows(l, *s));
      InvalidateWindow(l);
      return 0;
    case WM_KEYDOWN: UserSelect(l, s, list.ForKey(static_cast<int>(wParam), Rows(l, *s))); return 0;
    case WM_CHAR:
      if (wParam >= 0x20 && wParam <= 0xFF)
        UserSelect(l, s, list.ForCharacter(static_cast<char>(wParam), TickCount64()));
      return 0;
    case LB_ADDSTRING:
      list.items.emplace_back(lParam ? reinterpret_cast<const char*>(lParam) : "");
      InvalidateWindow(l);
      return list.Count() - 1;
    case LB_RESETCONTENT:
      list.Clear();
      InvalidateWindow(l);
      return 0;
    case LB_SETCURSEL: {
      // An index of -1 clears the selection and returns LB_ERR, just as one out of range does.
      // Reveal then merely keeps `top` within the list.
      const bool valid = list.Select(static_cast<int>(static_cast<intptr_t>(wParam)));
      list.Reveal(Rows(l, *s));
      InvalidateWindow(l);
      return valid ? list.selected : LB_ERR;
    }
    case LB_GETCURSEL: return list.selected;
    case LB_GETCOUNT: return list.Count();
    case LB_GETTOPINDEX: return list.top;
    case LB_GETTEXT:
    case LB_GETTEXTLEN: {
      const auto i = static_cast<intptr_t>(wParam);
      // Checked at full pointer width, before the index is used, so that a negative or very large
      // value cannot pass as a valid row.
      if (i < 0 || i >= list.Count()) return LB_ERR;
      const std::string& text = list.items[static_cast<size_t>(i)];
      return message == LB_GETTEXT ? CopyText(text, lParam) : static_cast<LRESULT>(text.size());
    }
    default: return ControlDefault(l, message, wParam, lParam);
  }
}

}  // namespace plat::ui
