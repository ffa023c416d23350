// Edits: a single-line field or a multi-line text (read-only or not) that keeps its caret in
// view, with a length limit, selection and replacement.
#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "platform/control_items.h"
#include "platform/control_paint.h"
#include "platform/control_state.h"
#include "platform/dialog.h"
#include "platform/window.h"

namespace plat::ui {
namespace {

// Edits the text stored with the window itself; EditState adds just the selection, the length
// limit and the first line in view. EditProc dispatches the messages: typing goes through
// Character or Key to UserEdit, which calls Replace and then reports EN_CHANGE, while
// EM_REPLACESEL calls Replace directly and reports nothing. Replace is where the limit is applied
// and the caret is placed after the new text. Lines are not cached: Lines and LineOf work them out
// from the text whenever scrolling, painting or a count needs them. Selection offsets count bytes
// of that text.
constexpr size_t kDefaultLimit = 30000;
constexpr size_t kNoLimit = 0x7FFFFFFE;
constexpr int kWheelLines = 3;

struct EditState : ControlState {
  // The two may stand in either order, since a selection can be set backwards; code that needs a
  // range takes the smaller as its start.
  size_t selStart = 0, selEnd = 0;  // the caret is at selEnd
  size_t limit = kDefaultLimit;
  int firstLine = 0;
};

bool Multi(HWND e) { return GetWindowStyle(e) & ES_MULTILINE; }
bool ReadOnly(HWND e) { return GetWindowStyle(e) & ES_READONLY; }

// Pixels the border takes on each side. The conditional covers the whole `||` expression, so
// WS_BORDER or a static edge gives 1 and neither gives 0. Paint tests the styles in the same
// order, so the space matches what is drawn.
long BorderOf(HWND e) {
  if (GetWindowExStyle(e) & WS_EX_CLIENTEDGE) return 2;
  return (GetWindowStyle(e) & WS_BORDER) || (GetWindowExStyle(e) & WS_EX_STATICEDGE) ? 1 : 0;
}

RECT TextArea(HWND e) {
  RECT r{};
  GetClientRect(e, &r);
  r = Inset(r, BorderOf(e) + 1);
  // The extra pixel of the inset above already counts towards the bar, hence one less here. In a
  // client area 200 wide with a border of 2, the text ends at 200 - 3 - 15 = 182, just where
  // BarArea begins.
  if (GetWindowStyle(e) & WS_VSCROLL) r.right -= kScrollBarPixels - 1;
  return r;
}

RECT BarArea(HWND e) {
  RECT r{};
  GetClientRect(e, &r);
  r = Inset(r, BorderOf(e));
  r.left = r.right - kScrollBarPixels;
  return r;
}

// Lines as [begin, end) offsets without their line break ("\r\n" or "\n").
std::vector<std::pair<size_t, size_t>> Lines(const std::string& text) {
  std::vector<std::pair<size_t, size_t>> lines;
  size_t begin = 0;
  // Running one step past the last character closes the final line. Empty text therefore gives one
  // empty line, and text ending in a line break gives an empty line after it.
  for (size_t i = 0; i <= text.size(); ++i) {
    if (i < text.size() && text[i] != '\n') continue;
    size_t end = i;
    // "ab\r\ncd" gives [0, 2) and [4, 6). The test against `begin` keeps an empty line from
    // reaching back into the one before.
    if (end > begin && text[end - 1] == '\r') --end;
    lines.emplace_back(begin, end);
    begin = i + 1;
  }
  return lines;
}

// Counts the line breaks before the offset, so an offset right after "\n" belongs to the next
// line. Offsets past the end are cut to the text.
int LineOf(const std::string& text, size_t offset) {
  return static_cast<int>(
      std::count(text.begin(), text.begin() + static_cast<long>(std::min(offset, text.size())), '\n'));
}

int ShownLines(HWND e, const EditState& s) {
  const RECT r = TextArea(e);
  return std::max<int>(1, static_cast<int>((r.bottom - r.top) / std::max(LineHeight(s.font), 1)));
}

void RevealCaret(HWND e, EditState* s) {
  if (!Multi(e)) return;
  const std::string text = GetWindowText(e);
  const int line = LineOf(text, s->selEnd), shown = ShownLines(e, *s);
  if (line < s->firstLine) s->firstLine = line;
  if (line >= s->firstLine + shown) s->firstLine = line - shown + 1;
}

void ScrollBy(HWND e, EditState* s, int lines) {
  const int total = static_cast<int>(Lines(GetWindowText(e)).size());
  // Stops when the last line reaches the bottom: 20 lines with 5 shown allow a first line of 15 at
  // most. Text shorter than the view stays at 0.
  s->firstLine = std::clamp(s->firstLine + lines, 0, std::max(0, total - ShownLines(e, *s)));
  InvalidateWindow(e);
}

// Replaces the selection with what of `insert` fits under the limit; the caret ends after it.
void Replace(HWND e, EditState* s, std::string_view insert) {
  std::string text = GetWindowText(e);
  // Puts the selection in order and cuts it to the present text, which keeps the subtraction and
  // the replace below in range.
  const size_t a = std::min({s->selStart, s->selEnd, text.size()});
  const size_t b = std::min(std::max(s->selStart, s->selEnd), text.size());
  const size_t kept = text.size() - (b - a);
  // Deleted characters make room for new ones. With a limit of 10, 9 characters and 3 of them
  // selected, 6 are kept and 4 more fit. Text already over its limit gets no room; the test keeps
  // the unsigned subtraction from wrapping.
  const size_t room = s->limit > kept ? s->limit - kept : 0;
  const std::string_view fits = insert.substr(0, std::min(room, insert.size()));
  text.replace(a, b - a, fits);
  SetWindowText(e, text);
  // RevealCaret reads the stored text back, so both the text and the caret must be set before it
  // runs.
  s->selStart = s->selEnd = a + fits.size();
  RevealCaret(e, s);
  InvalidateWindow(e);
}

void SetSelection(HWND e, EditState* s, intptr_t start, intptr_t end) {
  const size_t length = GetWindowText(e).size();
  // A negative start drops the selection, and a negative end means the end of the text, so 0 and
  // -1 select everything. Other values are cut to the length.
  if (start < 0) {
    s->selStart = s->selEnd;  // no selection; the caret stays
  } else {
    s->selStart = std::min(static_cast<size_t>(start), length);
    s->selEnd = end < 0 ? length : std::min(static_cast<size_t>(end), length);
  }
  InvalidateWindow(e);
}

// The path for changes made by the user, which the parent hears about.
void UserEdit(HWND e, EditState* s, std::string_view insert) {
  Replace(e, s, insert);
  NotifyCommand(e, EN_CHANGE);
}

void Backspace(HWND e, EditState* s) {
  if (s->selStart == s->selEnd) {
    if (s->selEnd == 0) return;
    const std::string text = GetWindowText(e);
    // A line break is two characters and goes as one: with the caret at 4 after "ab\r\n", the
    // selection becomes 2 to 4 and UserEdit removes it.
    const bool pair = s->selEnd >= 2 && text.compare(s->selEnd - 2, 2, "\r\n") == 0;
    s->selStart = s->selEnd - (pair ? 2 : 1);
  }
  UserEdit(e, s, "");
}

void Character(HWND e, EditState* s, WPARAM c) {
  if (ReadOnly(e)) return;
  if (c == VK_BACK) return Backspace(e, s);
  // Return is stored as "\r\n" in a multi-line edit; in a single-line one it falls to the control
  // character test below and is dropped.
  if (c == '\r' && Multi(e)) return UserEdit(e, s, "\r\n");
  if (c < 0x20 || c > 0xFF) return;
  const char ch = static_cast<char>(c);
  // The view points at a local character, which is enough because Replace copies it into the text
  // before returning.
  UserEdit(e, s, std::string_view(&ch, 1));
}

// The caret keys move `selEnd` and fall through to the common end, while the keys that scroll
// return early and leave the caret alone. Home and End go to the ends of the whole text, not of a
// line.
void Key(HWND e, EditState* s, int key) {
  const size_t length = GetWindowText(e).size();
  switch (key) {
    case VK_LEFT: s->selEnd = s->selEnd > 0 ? s->selEnd - 1 : 0; break;
    case VK_RIGHT: s->selEnd = std::min(s->selEnd + 1, length); break;
    case VK_HOME: s->selEnd = 0; break;
    case VK_END: s->selEnd = length; break;
    case VK_UP: ScrollBy(e, s, -1); return;
    case VK_DOWN: ScrollBy(e, s, 1); return;
    case VK_PRIOR: ScrollBy(e, s, -ShownLines(e, *s)); return;
    case VK_NEXT: ScrollBy(e, s, ShownLines(e, *s)); return;
    case VK_DELETE:
      if (ReadOnly(e)) return;
      if (s->selStart == s->selEnd && s->selEnd < length) s->selEnd += 1;
      UserEdit(e, s, "");
      return;
    default: return;
  }
  // Moving the caret drops the selection, as these keys do not extend it.
  s->selStart = s->selEnd;
  RevealCaret(e, s);
  InvalidateWindow(e);
}

void PaintSingle(HWND e, HDC dc, const RECT& area, const EditState& s, const std::string& text) {
  // The whole text is drawn first, and the selected part is then painted over it in the highlight
  // colours. Without the focus neither selection nor caret is shown.
  Text(dc, s.font, area, text, Align::Left, /*vcentre=*/false);
  const size_t a = std::min(s.selStart, s.selEnd), b = std::max(s.selStart, s.selEnd);
  // The x position of an offset is the measured width of the text before it, so offset 0 lies at
  // the left edge of the area.
  const auto x = [&](size_t at) { return area.left + TextSize(dc, s.font, std::string_view(text).substr(0, at)).cx; };
  if (!Focused(e)) return;
  const int height = LineHeight(s.font);
  if (a != b) {
    const RECT sel{x(a), area.top, x(b), area.top + height};
    Fill(dc, sel, GetSysColor(COLOR_HIGHLIGHT));
    const COLORREF normal = TextColour(dc);
    SetTextColor(dc, GetSysColor(COLOR_HIGHLIGHTTEXT));
    Text(dc, s.font, RECT{sel.left, sel.top, area.right, sel.bottom}, std::string_view(text).substr(a, b - a),
         Align::Left, false);
    SetTextColor(dc, normal);
  } else {
    const long at = x(s.selEnd);
    Fill(dc, RECT{at, area.top, at + 1, area.top + height}, TextColour(dc));
  }
}

void PaintMulti(HWND e, HDC dc, const RECT& area, const EditState& s, const std::string& text) {
  const auto lines = Lines(text);
  const int height = std::max(LineHeight(s.font), 1);
  long y = area.top;
  // Goes on until a line would start below the area, so a last line that fits in part is drawn
  // too, although ShownLines does not count it.
  for (size_t i = static_cast<size_t>(s.firstLine); i < lines.size() && y < area.bottom; ++i, y += height) {
    const auto [begin, end] = lines[i];
    Text(dc, s.font, RECT{area.left, y, area.right, y + height}, std::string_view(text).substr(begin, end - begin),
         Align::Left, false);
  }
  if (GetWindowStyle(e) & WS_VSCROLL)
    PaintScrollBar(dc, BarArea(e), s.firstLine, ShownLines(e, s), static_cast<int>(lines.size()));
}

void Paint(HWND e, HDC dc, const RECT& r) {
  const auto* s = State<EditState>(e);
  if (s == nullptr) return;
  // Read-only and disabled edits ask for the colours of static text, so the parent can tell them
  // apart from fields that accept typing.
  const bool plain = ReadOnly(e) || !IsWindowEnabled(e);
  FillRect(dc, &r, AskColours(e, dc, plain ? WM_CTLCOLORSTATIC : WM_CTLCOLOREDIT));
  if (GetWindowExStyle(e) & WS_EX_CLIENTEDGE)
    SunkenEdge(dc, r);
  else if (GetWindowExStyle(e) & WS_EX_STATICEDGE)
    Frame(dc, r, GetSysColor(COLOR_BTNSHADOW), GetSysColor(COLOR_BTNHIGHLIGHT));
  else if (GetWindowStyle(e) & WS_BORDER)
    Frame(dc, r, GetSysColor(COLOR_WINDOWFRAME), GetSysColor(COLOR_WINDOWFRAME));
  const std::string text = GetWindowText(e);
  if (Multi(e))
    PaintMulti(e, dc, TextArea(e), *s, text);
  else
    PaintSingle(e, dc, TextArea(e), *s, text);
}

LRESULT DialogCode(HWND e, WPARAM key) {
  // DLGC_HASSETSEL tells a dialog that EM_SETSEL works here, which it uses to select the text when
  // the focus arrives by Tab.
  LRESULT code = DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS;
  // A writable multi-line edit needs Return for its line breaks, so it claims the keys except Tab
  // and Escape, which still leave the field or the dialog.
  if (Multi(e) && !ReadOnly(e) && key != VK_TAB && key != VK_ESCAPE) code |= DLGC_WANTALLKEYS;
  return code;
}

LRESULT Click(HWND e, EditState* s, LPARAM at) {
  SetFocus(e);
  if (Multi(e) && (GetWindowStyle(e) & WS_VSCROLL) && GET_X_LPARAM(at) >= BarArea(e).left) {
    const int total = static_cast<int>(Lines(GetWindowText(e)).size());
    s->firstLine = ScrollBarClick(BarArea(e), GET_Y_LPARAM(at), s->firstLine, ShownLines(e, *s), total);
  } else if (!Multi(e)) {
    // The caret goes to the gap between characters nearest the click.
    const std::string text = GetWindowText(e);
    const long x = GET_X_LPARAM(at) - TextArea(e).left;
    HDC dc = GetDC(e);
    size_t best = 0;
    for (size_t i = 0; i <= text.size(); ++i) {
      const long w = TextSize(dc, s->font, std::string_view(text).substr(0, i)).cx;
      // Widths grow with `i`, so the last gap at most 2 pixels right of the click wins. With gaps
      // at 0, 7 and 14, a click at 11 gives the second gap and one at 12 the third.
      if (w <= x + 2) best = i;
    }
    ReleaseDC(e, dc);
    s->selStart = s->selEnd = best;
  }
  InvalidateWindow(e);
  return 0;
}

LRESULT CopyText(HWND e, WPARAM size, LPARAM buffer) {
  const std::string text = GetWindowText(e);
  if (buffer == 0 || size == 0) return 0;
  // `size` includes the terminator: 5 for "abcdef" copies "abcd" and a zero, and returns 4. A size
  // of 0 has already returned, so the subtraction cannot wrap.
  const size_t n = std::min(text.size(), static_cast<size_t>(size) - 1);
  std::memcpy(reinterpret_cast<char*>(buffer), text.data(), n);
  reinterpret_cast<char*>(buffer)[n] = '\0';
  return static_cast<LRESULT>(n);
}

}  // namespace

LRESULT EditProc(HWND e, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* s = State<EditState>(e);
  if (message == WM_CREATE) {
    KeepState(e, std::make_unique<EditState>());
    return 0;
  }
  if (s == nullptr) return DefWindowProc(e, message, wParam, lParam);
  switch (message) {
    case WM_GETDLGCODE: return DialogCode(e, wParam);
    case WM_PAINT: PaintWith(e, Paint); return 0;
    case WM_SETTEXT:
      SetWindowText(e, lParam ? reinterpret_cast<const char*>(lParam) : "");
      // Offsets and first line belong to the old text and start afresh. The limit is not applied
      // to text set this way, and no EN_CHANGE is sent.
      s->selStart = s->selEnd = 0;
      s->firstLine = 0;
      InvalidateWindow(e);
      return 1;
    case WM_GETTEXT: return CopyText(e, wParam, lParam);
    case WM_GETTEXTLENGTH: return static_cast<LRESULT>(GetWindowText(e).size());
    case WM_CHAR: Character(e, s, wParam); return 0;
    case WM_KEYDOWN: Key(e, s, static_cast<int>(wParam)); return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: return Click(e, s, lParam);
    case WM_MOUSEWHEEL:
      // The division comes first, so whole notches count: a delta of 120 scrolls 3 lines up, and
      // one of 60 scrolls nothing.
      if (Multi(e)) ScrollBy(e, s, -GET_WHEEL_DELTA_WPARAM(wParam) / WHEEL_DELTA * kWheelLines);
      return 0;
    case EM_GETSEL:
      if (wParam) *reinterpret_cast<DWORD*>(wParam) = static_cast<DWORD>(std::min(s->selStart, s->selEnd));
      if (lParam) *reinterpret_cast<DWORD*>(lParam) = static_cast<DWORD>(std::max(s->selStart, s->selEnd));
      // The packed result has 16 bits for each offset; larger ones come back whole just through
      // the two pointers, either of which may be null.
      return MAKELPARAM(static_cast<int>(std::min(s->selStart, s->selEnd)),
                        static_cast<int>(std::max(s->selStart, s->selEnd)));
    case EM_SETSEL: SetSelection(e, s, static_cast<intptr_t>(wParam), lParam); return 0;
    case EM_REPLACESEL: Replace(e, s, lParam ? reinterpret_cast<const char*>(lParam) : ""); return 0;
    // Zero lifts the limit. Text already longer is not cut; Replace merely refuses to add to it.
    case EM_LIMITTEXT: s->limit = wParam == 0 ? kNoLimit : static_cast<size_t>(wParam); return 0;
    case EM_GETLIMITTEXT: return static_cast<LRESULT>(s->limit);
    case EM_GETFIRSTVISIBLELINE: return s->firstLine;
    case EM_GETLINECOUNT: return static_cast<LRESULT>(Lines(GetWindowText(e)).size());
    default: return ControlDefault(e, message, wParam, lParam);
  }
}

}  // namespace plat::ui
