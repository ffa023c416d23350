// Region algebra on rectangle lists, kept in a canonical banded form.
#include "platform/region.h"

#include <algorithm>

namespace plat {
namespace {

// Computes with pixel sets held as lists of half-open rectangles. Subtract, Intersect and Union
// gather pieces by rectangle arithmetic, then pass them to FromRects, which rebuilds the list in
// bands so that equal sets get equal lists. Comparison depends on that form and simply walks both
// lists. SetRect and Offset need no rebuild, since one rectangle is already in that form and a
// common shift keeps the order.
bool Overlap(const RECT& a, const RECT& b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// a minus b as up to four rectangles: the bands above and below b, and left and right of it.
void SubtractRect(const RECT& a, const RECT& b, std::vector<RECT>* out) {
  // Rectangles that merely share an edge do not overlap, so a is kept whole.
  if (!Overlap(a, b)) {
    out->push_back(a);
    return;
  }
  if (a.top < b.top) out->push_back({a.left, a.top, a.right, b.top});
  if (b.bottom < a.bottom) out->push_back({a.left, b.bottom, a.right, a.bottom});
  // The side pieces are limited to the rows both share, so they never overlap the full-width bands
  // above. {0,0,10,10} minus {3,3,6,6} gives {0,0,10,3}, {0,6,10,10}, {0,3,3,6} and {6,3,10,6}.
  const long top = std::max(a.top, b.top), bottom = std::min(a.bottom, b.bottom);
  if (a.left < b.left) out->push_back({a.left, top, b.left, bottom});
  if (b.right < a.right) out->push_back({b.right, top, a.right, bottom});
}

using Spans = std::vector<std::pair<long, long>>;

// The merged x spans of the rectangles that cover the band [top, bottom).
Spans BandSpans(const std::vector<RECT>& rects, long top, long bottom) {
  Spans spans;
  for (const RECT& r : rects) {
    // Band limits come from the sorted tops and bottoms of these same rectangles, so each one
    // covers a band fully or not at all.
    if (r.top <= top && r.bottom >= bottom) spans.emplace_back(r.left, r.right);
  }
  std::sort(spans.begin(), spans.end());
  Spans merged;
  for (const auto& s : spans) {
    // Sorting by left edge makes one pass enough. Touching spans join as well: 0-5 and 5-9 become
    // 0-9. The max keeps a span that contains the next one from shrinking.
    if (!merged.empty() && s.first <= merged.back().second) {
      merged.back().second = std::max(merged.back().second, s.second);
    } else {
      merged.push_back(s);
    }
  }
  return merged;
}

}  // namespace

// Accepts rectangles in any order, overlapping or without area.
Region Region::FromRects(std::vector<RECT> rects) {
  std::erase_if(rects, [](const RECT& r) { return r.left >= r.right || r.top >= r.bottom; });
  std::vector<long> edges;
  for (const RECT& r : rects) {
    edges.push_back(r.top);
    edges.push_back(r.bottom);
  }
  std::sort(edges.begin(), edges.end());
  // A repeated edge would make a band of no height.
  edges.erase(std::unique(edges.begin(), edges.end()), edges.end());
  // One band per pair of neighbouring edges; a band with the same spans as the one above
  // it extends that one, so equal sets always give equal lists.
  Region out;
  Spans previous;
  // Index in out of the first rectangle of the latest band, so a matching band below can stretch
  // them all.
  size_t previousStart = 0;
  long previousBottom = 0;
  for (size_t i = 0; i + 1 < edges.size(); ++i) {
    const Spans spans = BandSpans(rects, edges[i], edges[i + 1]);
    if (!spans.empty() && spans == previous && previousBottom == edges[i]) {
      // {0,0,5,2} and {0,2,5,4} have edges 0, 2, 4 and span 0-5 in both bands, so the first result
      // grows to {0,0,5,4}.
      for (size_t k = previousStart; k < out.rects_.size(); ++k) out.rects_[k].bottom = edges[i + 1];
    } else {
      // A band with no spans adds nothing, but it is remembered as previous, so equal spans on
      // either side of a gap stay separate.
      previousStart = out.rects_.size();
      for (const auto& s : spans) out.rects_.push_back({s.first, edges[i], s.second, edges[i + 1]});
    }
    previous = spans;
    previousBottom = edges[i + 1];
  }
  return out;
}

void Region::SetRect(const RECT& r) {
  rects_.clear();
  if (r.left < r.right && r.top < r.bottom) rects_.push_back(r);
}

RECT Region::Bounds() const {
  if (rects_.empty()) return RECT{};
  RECT b = rects_.front();
  for (const RECT& r : rects_) {
    b.left = std::min(b.left, r.left);
    b.top = std::min(b.top, r.top);
    b.right = std::max(b.right, r.right);
    b.bottom = std::max(b.bottom, r.bottom);
  }
  return b;
}

bool Region::Contains(long x, long y) const {
  return std::any_of(rects_.begin(), rects_.end(),
                     [&](const RECT& r) { return x >= r.left && x < r.right && y >= r.top && y < r.bottom; });
}

void Region::Offset(long dx, long dy) {
  for (RECT& r : rects_) {
    r.left += dx;
    r.right += dx;
    r.top += dy;
    r.bottom += dy;
  }
}

Region Region::Subtract(const Region& other) const {
  std::vector<RECT> pieces = rects_;
  // Each rectangle of other cuts whatever the earlier ones left over.
  for (const RECT& b : other.rects_) {
    std::vector<RECT> next;
    for (const RECT& a : pieces) SubtractRect(a, b, &next);
    pieces = std::move(next);
  }
  return FromRects(std::move(pieces));
}

Region Region::Intersect(const Region& other) const {
  std::vector<RECT> pieces;
  for (const RECT& a : rects_) {
    for (const RECT& b : other.rects_) {
      if (Overlap(a, b)) {
        pieces.push_back({std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
                          std::min(a.bottom, b.bottom)});
      }
    }
  }
  return FromRects(std::move(pieces));
}

Region Region::Union(const Region& other) const {
  std::vector<RECT> pieces = rects_;
  // Only the part of other outside this region is added, so the pieces do not overlap.
  const Region extra = other.Subtract(*this);
  pieces.insert(pieces.end(), extra.rects_.begin(), extra.rects_.end());
  return FromRects(std::move(pieces));
}

bool Region::operator==(const Region& other) const {
  if (rects_.size() != other.rects_.size()) return false;
  for (size_t i = 0; i < rects_.size(); ++i) {
    const RECT &a = rects_[i], &b = other.rects_[i];
    if (a.left != b.left || a.top != b.top || a.right != b.right || a.bottom != b.bottom) return false;
  }
  return true;
}

}  // namespace plat
