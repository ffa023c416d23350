// A list of text items with a selection and a first shown row: what list boxes and drop-down
// lists share (typed-prefix search, keys, scrolling, the scroll bar and the rows' look).
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/gdi.h"
#include "platform/win_types.h"

namespace plat::ui {

constexpr int kScrollBarPixels = 16;

struct ItemList {
  std::vector<std::string> items;
  int selected = -1;
  int top = 0;
  std::string typed;  // the prefix typed so far
  uint64_t lastTypedMs = 0;

  int Count() const { return static_cast<int>(items.size()); }
  void Clear();
  // Out of range (and -1) leaves nothing selected; false for out of range.
  bool Select(int index);
  // Moves the first shown row so that the selection shows in `rows` rows.
  void Reveal(int rows);
  void Scroll(int by, int rows);
  // The selection a key moves to (arrows, pages, Home, End); -1 for a key that moves nothing.
  int ForKey(int virtualKey, int rows) const;
  // The item a typed character picks: the typed prefix grows while characters follow each
  // other quickly; one character again and again steps through the items that start with it.
  int ForCharacter(char c, uint64_t nowMs);
};

// Rows of the list in r, from its first shown row; the selected row in the highlight colours,
// a focus rectangle on it when focused.
void PaintRows(HDC dc, HFONT font, const RECT& r, const ItemList& list, int rowHeight, bool focused, bool enabled);
// A vertical scroll bar: arrows at both ends, the thumb over the shown part.
void PaintScrollBar(HDC dc, const RECT& r, int first, int shown, int total);
// What a click at y in the scroll bar does to the first shown row.
int ScrollBarClick(const RECT& r, long y, int first, int shown, int total);

}  // namespace plat::ui
