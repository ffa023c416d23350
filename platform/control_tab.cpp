// The tab control: a row of tabs over a framed page; the page itself is left to what lies
// under and over it (the dialog's picture, the page's controls).
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/control_paint.h"
#include "platform/control_state.h"
#include "platform/dialog.h"
#include "platform/window.h"

namespace plat::ui {
namespace {

// Lays out, paints and switches a row of tabs. TabRects works the rectangles out anew from the
// labels for both painting and clicks, so the two agree after a change of font or text. Clicks and
// arrow keys go through UserSelect, which asks the parent first and tells it afterwards, while
// TCM_SETCURSEL switches without a word. The current index is -1 until the first tab is inserted
// and a valid index from then on.
constexpr int kTabPaddingPixels = 12;
constexpr int kTabRowPaddingPixels = 6;
// Leaves room for the current tab, which is drawn two pixels further left: as the first tab it
// starts at 0.
constexpr int kFirstTabLeftPixels = 2;

struct TabState : ControlState {
  std::vector<std::string> tabs;
  int current = -1;
};

int RowHeight(const TabState& s) { return LineHeight(s.font) + kTabRowPaddingPixels; }

// Rectangles follow the order of the tabs and touch each other. Labels 30 and 40 pixels wide give
// 2 to 44 and 44 to 96. Key marks are stripped before measuring, so they add no width.
std::vector<RECT> TabRects(HWND t, const TabState& s) {
  std::vector<RECT> rects;
  HDC dc = GetDC(t);
  long x = kFirstTabLeftPixels;
  for (const std::string& tab : s.tabs) {
    const long w = TextSize(dc, s.font, ShownLabel(tab)).cx + kTabPaddingPixels;
    rects.push_back(RECT{x, 2, x + w, RowHeight(s)});
    x += w;
  }
  ReleaseDC(t, dc);
  return rects;
}

void Paint(HWND t, HDC dc, const RECT& r) {
  const auto* s = State<TabState>(t);
  if (s == nullptr) return;
  // The returned brush is not needed, as the page is not filled; the call is made for the text
  // colour it leaves on the dc.
  AskColours(t, dc, WM_CTLCOLORSTATIC);
  const long top = RowHeight(*s);
  const RECT page{r.left, top, r.right, r.bottom};
  Frame(dc, page, GetSysColor(COLOR_BTNHIGHLIGHT), GetSysColor(COLOR_3DDKSHADOW));
  Frame(dc, Inset(page, 1), GetSysColor(COLOR_3DLIGHT), GetSysColor(COLOR_BTNSHADOW));
  const std::vector<RECT> rects = TabRects(t, *s);
  for (size_t i = 0; i < rects.size(); ++i) {
    const bool current = static_cast<int>(i) == s->current;
    // The current tab stands two pixels taller and wider, joined to the page.
    RECT tab = rects[i];
    // The extra row at the bottom covers the page's top highlight line, which joins tab and page.
    // With a row height of 19, a tab from 2,2 to 44,19 becomes 0,0 to 46,20, and the line lies at
    // y = 19.
    if (current) tab = RECT{tab.left - 2, tab.top - 2, tab.right + 2, tab.bottom + 1};
    Fill(dc, tab, GetSysColor(COLOR_BTNFACE));
    Fill(dc, RECT{tab.left, tab.top, tab.right, tab.top + 1}, GetSysColor(COLOR_BTNHIGHLIGHT));
    Fill(dc, RECT{tab.left, tab.top, tab.left + 1, tab.bottom}, GetSysColor(COLOR_BTNHIGHLIGHT));
    // The dark columns start one row down so that the highlight along the top stays whole.
    Fill(dc, RECT{tab.right - 1, tab.top + 1, tab.right, tab.bottom}, GetSysColor(COLOR_3DDKSHADOW));
    Fill(dc, RECT{tab.right - 2, tab.top + 1, tab.right - 1, tab.bottom}, GetSysColor(COLOR_BTNSHADOW));
    Label(dc, s->font, tab, s->tabs[i], Align::Centre);
    if (current && Focused(t)) FocusRect(dc, Inset(tab, 3));
  }
}

void UserSelect(HWND t, TabState* s, int index) {
  // Arrow keys pass current - 1 or + 1 unchecked and rely on this test: at either end nothing
  // happens, and the parent is not asked.
  if (index < 0 || index >= static_cast<int>(s->tabs.size()) || index == s->current) return;
  HWND parent = GetParent(t);
  // Built by hand because NotifyParent drops the answer, and here the answer decides.
  NMHDR header;
  header.hwndFrom = t;
  header.idFrom = static_cast<uintptr_t>(GetDlgCtrlID(t));
  header.code = TCN_SELCHANGING;
  // A parent answering TRUE to the change's announcement keeps the current tab.
  if (parent && SendMessage(parent, WM_NOTIFY, header.idFrom, reinterpret_cast<LPARAM>(&header)) != 0) return;
  // The parent may have destroyed the control while answering, and s would then point to freed
  // state.
  if (!IsWindow(t)) return;
  s->current = index;
  InvalidateWindow(t);
  // Sent last, so a parent asking TCM_GETCURSEL gets the new tab, and s is not used after the
  // parent has run.
  NotifyParent(t, TCN_SELCHANGE);
}

}  // namespace

LRESULT TabControlProc(HWND t, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* s = State<TabState>(t);
  if (message == WM_CREATE) {
    KeepState(t, std::make_unique<TabState>());
    return 0;
  }
  if (s == nullptr) return DefWindowProc(t, message, wParam, lParam);
  switch (message) {
    case WM_GETDLGCODE: return DLGC_WANTARROWS;
    case WM_NCHITTEST: return GET_Y_LPARAM(lParam) < RowHeight(*s) ? HTCLIENT : HTTRANSPARENT;
    case WM_PAINT: PaintWith(t, Paint); return 0;
    case WM_LBUTTONDOWN: {
      const std::vector<RECT> rects = TabRects(t, *s);
      const long x = GET_X_LPARAM(lParam), y = GET_Y_LPARAM(lParam);
      for (size_t i = 0; i < rects.size(); ++i) {
        const RECT& r = rects[i];
        // Starting at y = 0 instead of r.top takes in the two rows by which the current tab stands
        // taller. The right side is exclusive, so a shared edge belongs to the tab on its right.
        if (x < r.left || x >= r.right || y < 0 || y >= r.bottom) continue;
        SetFocus(t);
        UserSelect(t, s, static_cast<int>(i));
        break;
      }
      return 0;
    }
    case WM_KEYDOWN:
      if (wParam == VK_LEFT) UserSelect(t, s, s->current - 1);
      if (wParam == VK_RIGHT) UserSelect(t, s, s->current + 1);
      return 0;
    case TCM_INSERTITEM: {
      const auto* item = reinterpret_cast<const TCITEM*>(lParam);
      const std::string text = item && (item->mask & TCIF_TEXT) && item->pszText ? item->pszText : "";
      // An index past the end appends.
      const auto at = static_cast<int>(std::min<size_t>(wParam, s->tabs.size()));
      s->tabs.insert(s->tabs.begin() + at, text);
      // The first tab becomes current by itself. Later, an insertion at or before the current tab
      // shifts the index so the same tab stays selected: with current 1, inserting at 0 makes it
      // 2.
      if (s->current < 0)
        s->current = 0;
      else if (at <= s->current && s->tabs.size() > 1)
        ++s->current;
      InvalidateWindow(t);
      return at;
    }
    case TCM_GETITEMCOUNT: return static_cast<LRESULT>(s->tabs.size());
    case TCM_GETCURSEL: return s->current;
    case TCM_SETCURSEL: {
      const int previous = s->current;
      const auto index = static_cast<intptr_t>(wParam);
      // Once tabs exist the previous index is never negative, so -1 can only mean a refused index.
      if (index < 0 || index >= static_cast<intptr_t>(s->tabs.size())) return -1;
      s->current = static_cast<int>(index);
      InvalidateWindow(t);
      return previous;
    }
    default: return ControlDefault(t, message, wParam, lParam);
  }
}

}  // namespace plat::ui
