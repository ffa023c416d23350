// Item lists for list boxes and drop-down lists.
#include "platform/control_items.h"

#include <algorithm>
#include <cctype>

#include "platform/control_paint.h"
#include "platform/controls.h"
#include "platform/dialog.h"

namespace plat::ui {
namespace {

// Holds the selection, scrolling and search rules of an item list, with the drawing of its rows
// and scroll bar. ForKey and ForCharacter just propose an index, or -1 for no move; the caller
// decides whether to pass it to Select and then call Reveal to bring it into view. ForCharacter
// also remembers the typed prefix between calls, so it needs a clock that does not run backwards.
// PaintScrollBar and ScrollBarClick compute the same thumb separately and must be changed
// together.
constexpr uint64_t kTypedPrefixMs = 1000;

bool StartsWith(std::string_view item, std::string_view prefix) {
  if (item.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(item[i])) != std::tolower(static_cast<unsigned char>(prefix[i])))
      return false;
  return true;
}

}  // namespace

void ItemList::Clear() {
  items.clear();
  selected = -1;
  top = 0;
}

bool ItemList::Select(int index) {
  const bool valid = index >= 0 && index < Count();
  selected = valid ? index : -1;
  return valid;
}

void ItemList::Reveal(int rows) {
  rows = std::max(rows, 1);
  // Scrolls by the least that shows the selection: with 5 rows from 0 and row 7 selected, `top`
  // becomes 3. With nothing selected, just the clamp applies, which leaves no blank rows below a
  // list long enough to fill them.
  if (selected >= 0 && selected < top) top = selected;
  if (selected >= top + rows) top = selected - rows + 1;
  top = std::clamp(top, 0, std::max(0, Count() - rows));
}

void ItemList::Scroll(int by, int rows) { top = std::clamp(top + by, 0, std::max(0, Count() - std::max(rows, 1))); }

int ItemList::ForKey(int key, int rows) const {
  if (items.empty()) return -1;
  // A page is one row less than the view, so one row stays as a link: 10 rows move by 9.
  const int last = Count() - 1, page = std::max(rows - 1, 1);
  // With nothing selected, Down gives -1 + 1 = 0 and Up also picks the first row, while Next
  // counts from row 0.
  const int from = selected < 0 ? -1 : selected;
  switch (key) {
    case VK_UP:
    case VK_LEFT: return from < 0 ? 0 : std::max(from - 1, 0);
    case VK_DOWN:
    case VK_RIGHT: return std::min(from + 1, last);
    case VK_PRIOR: return std::max(from - page, 0);
    case VK_NEXT: return std::min(std::max(from, 0) + page, last);
    case VK_HOME: return 0;
    case VK_END: return last;
    default: return -1;
  }
}

int ItemList::ForCharacter(char c, uint64_t nowMs) {
  const bool continues = !typed.empty() && nowMs - lastTypedMs <= kTypedPrefixMs;
  lastTypedMs = nowMs;
  // The same letter again keeps the prefix at one character and steps on. With "Alpha", "Apple"
  // and "Beta", "a" picks Alpha and a second "a" Apple; "a" then "p" makes the prefix "ap", which
  // also finds Apple.
  const bool repeat = continues && typed.size() == 1 &&
                      std::tolower(static_cast<unsigned char>(typed[0])) == std::tolower(static_cast<unsigned char>(c));
  typed = continues && !repeat ? typed + c : std::string(1, c);
  const int n = Count();
  // A longer prefix may still be the selected item's; a new first letter looks past it.
  const int start = typed.size() > 1 && selected >= 0 ? selected : selected + 1;
  for (int i = 0; i < n; ++i) {
    // Wraps around so that the search visits each item once. With the last item selected, `start`
    // equals `n` and the search begins again at 0.
    const int k = ((start + i) % n + n) % n;
    if (StartsWith(items[static_cast<size_t>(k)], typed)) return k;
  }
  return -1;
}

void PaintRows(HDC dc, HFONT font, const RECT& r, const ItemList& list, int rowHeight, bool focused, bool enabled) {
  const COLORREF normal = TextColour(dc);
  for (int i = list.top, y = r.top; i < list.Count() && y < r.bottom; ++i, y += rowHeight) {
    // The last row is cut at the bottom edge so that its highlight does not run over the frame.
    const RECT row{r.left, y, r.right, std::min<long>(y + rowHeight, r.bottom)};
    const bool selected = i == list.selected;
    if (selected && enabled) Fill(dc, row, GetSysColor(COLOR_HIGHLIGHT));
    SetTextColor(dc, selected && enabled ? GetSysColor(COLOR_HIGHLIGHTTEXT) : normal);
    Text(dc, font, RECT{row.left + 2, row.top, row.right, row.bottom}, list.items[static_cast<size_t>(i)], Align::Left);
    if (selected && focused) FocusRect(dc, row);
  }
  SetTextColor(dc, normal);
}

void PaintScrollBar(HDC dc, const RECT& r, int first, int shown, int total) {
  Fill(dc, r, GetSysColor(COLOR_3DLIGHT));
  // In a bar too short for two full arrows, each takes half, so they do not overlap.
  const long arrow = std::min<long>(kScrollBarPixels, (r.bottom - r.top) / 2);
  const RECT up{r.left, r.top, r.right, r.top + arrow}, down{r.left, r.bottom - arrow, r.right, r.bottom};
  for (const RECT& b : {up, down}) {
    Fill(dc, b, GetSysColor(COLOR_BTNFACE));
    RaisedEdge(dc, b);
  }
  const COLORREF ink = GetSysColor(COLOR_BTNTEXT);
  const long cx = (r.left + r.right) / 2;
  for (long i = 0; i < 4; ++i) {
    Fill(dc, RECT{cx - i, up.top + 6 + i, cx + i + 1, up.top + 7 + i}, ink);
    Fill(dc, RECT{cx - i, down.bottom - 7 - i, cx + i + 1, down.bottom - 6 - i}, ink);
  }
  const long track = r.bottom - r.top - 2 * arrow;
  if (total <= shown || track < 8) return;
  // In a bar 132 high the arrows leave a track of 100. With 10 of 50 rows shown the thumb is 20
  // long, and a first row of 20 puts it 80 * 20 / 40 = 40 below the upper arrow. At the largest
  // first row, 40, it touches the lower arrow.
  const long thumb = std::max<long>(8, track * shown / total);
  const long at = up.bottom + (track - thumb) * first / std::max(total - shown, 1);
  const RECT t{r.left, at, r.right, at + thumb};
  Fill(dc, t, GetSysColor(COLOR_BTNFACE));
  RaisedEdge(dc, t);
}

// Arrows move one row, the track above or below the thumb moves a page, and the thumb itself
// changes nothing. In that same bar the thumb spans 56 to 76, so a click at 30 gives 20 - 9 = 11
// and one at 100 gives 29.
int ScrollBarClick(const RECT& r, long y, int first, int shown, int total) {
  const long arrow = std::min<long>(kScrollBarPixels, (r.bottom - r.top) / 2);
  const int most = std::max(total - shown, 0);
  if (y < r.top + arrow) return std::max(first - 1, 0);
  if (y >= r.bottom - arrow) return std::min(first + 1, most);
  const long track = r.bottom - r.top - 2 * arrow;
  const long thumb = total > 0 ? std::max<long>(8, track * shown / std::max(total, 1)) : track;
  const long at = r.top + arrow + (track - thumb) * first / std::max(total - shown, 1);
  if (y < at) return std::max(first - std::max(shown - 1, 1), 0);
  if (y >= at + thumb) return std::min(first + std::max(shown - 1, 1), most);
  return first;
}

}  // namespace plat::ui
