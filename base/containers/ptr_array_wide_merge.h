// The merge sort of PtrArraySort for long arrays, without a branch on any compare: on fresh
// data half the guesses of a branch on a compare fail, and each costs more than the merge
// step. Every merge takes the left item only when compare(left, right) is true, which fixes
// the order of the result for a strict weak order and for its non-strict form alike: any
// layout of such merges leaves the same order, so this one is laid out for speed. Each merge
// runs from both ends at once (the front takes the left item when compare(left, right); the
// back places the right end when compare(left end, right end), else the left end), two
// merges of a level run side by side, and the single merge at the top is cut in two where
// its first half ends. That gives four chains of steps that do not wait on each other.
#pragma once
#include <cstdint>
#include <cstdlib>

namespace ptr_array_sort_detail {

// A select the compiler cannot turn into a branch.
[[gnu::always_inline]] inline void* Pick(bool c, void* x, void* y) {
  const uintptr_t mask = -static_cast<uintptr_t>(c);
  return reinterpret_cast<void*>((reinterpret_cast<uintptr_t>(x) & mask) | (reinterpret_cast<uintptr_t>(y) & ~mask));
}

// Sorts src[0, n) into dst[0, n) for n of 2 to 4, as merges of pairs would.
template <class Before>
[[gnu::always_inline]] inline void SortSmallBlock(void* const* src, void** dst, uint32_t n, Before before) {
  if (n == 2) {
    void* x0 = src[0];
    void* x1 = src[1];
    const bool c = before(x0, x1);
    dst[0] = Pick(c, x0, x1);
    dst[1] = Pick(c, x1, x0);
    return;
  }
  if (n == 3) {
    void* x0 = src[0];
    void* x1 = src[1];
    void* x2 = src[2];
    const bool k = before(x0, x1);
    void* p0 = Pick(k, x0, x1);
    void* p1 = Pick(k, x1, x0);
    const bool c = before(p0, x2);
    const bool d = before(p1, x2);
    dst[0] = Pick(c, p0, x2);
    dst[1] = Pick(c, Pick(d, p1, x2), p0);
    dst[2] = Pick(c, Pick(d, x2, p1), p1);
    return;
  }
  void* x0 = src[0];
  void* x1 = src[1];
  void* x2 = src[2];
  void* x3 = src[3];
  const bool k = before(x0, x1);
  const bool j = before(x2, x3);
  void* a0 = Pick(k, x0, x1);
  void* a1 = Pick(k, x1, x0);
  void* b0 = Pick(j, x2, x3);
  void* b1 = Pick(j, x3, x2);
  // The front takes a0 or b0, the back places b1 or a1; the middle two are what is left.
  const bool c = before(a0, b0);
  const bool d = before(a1, b1);
  void* x = Pick(c, a1, a0);
  void* y = Pick(d, b0, b1);
  const bool e = before(x, y);
  // When the ends took from one side each the other side's pair is left, in order.
  const bool oneSide = c != d;
  dst[0] = Pick(c, a0, b0);
  dst[1] = Pick(oneSide, Pick(c, b0, a0), Pick(e, x, y));
  dst[2] = Pick(oneSide, Pick(c, b1, a1), Pick(e, y, x));
  dst[3] = Pick(d, b1, a1);
}

// One merge run from both ends: steps is how many steps each end can take before it could
// run past the end of a side.
struct MergeEnds {
  void* const* l;
  void* const* r;
  void* const* lastL;
  void* const* lastR;
  void** out;
  void** lastOut;
  uint32_t steps;
};

inline MergeEnds MakeMergeEnds(void* const* l, uint32_t nl, void* const* r, uint32_t nr, void** out) {
  return MergeEnds{l, r, l + nl - 1, r + nr - 1, out, out + nl + nr - 1, nl < nr ? nl : nr};
}

template <class Before>
[[gnu::always_inline]] inline void FrontStep(MergeEnds& m, Before before) {
  void* x = *m.l;
  void* y = *m.r;
  const bool c = before(x, y);
  *m.out++ = c ? x : y;
  m.l += c;
  m.r += !c;
}

template <class Before>
[[gnu::always_inline]] inline void BackStep(MergeEnds& m, Before before) {
  void* x = *m.lastL;
  void* y = *m.lastR;
  const bool c = before(x, y);
  *m.lastOut-- = c ? y : x;
  m.lastR -= c;
  m.lastL -= !c;
}

template <class Before>
void MergeForward(void* const* l, void* const* endL, void* const* r, void* const* endR, void** out, Before before) {
  while (l < endL && r < endR) {
    void* left = *l;
    void* right = *r;
    if (before(left, right)) {
      *out++ = left;
      ++l;
    } else {
      *out++ = right;
      ++r;
    }
  }
  while (l < endL) *out++ = *l++;
  while (r < endR) *out++ = *r++;
}

// Merges what the ends left between them. False when they crossed, which only a compare that
// is no order can make; the caller then merges again from the front alone, so the result
// still holds every item once.
template <class Before>
bool FinishMergeEnds(const MergeEnds& m, Before before) {
  if (m.l > m.lastL + 1 || m.r > m.lastR + 1) return false;
  MergeForward(m.l, m.lastL + 1, m.r, m.lastR + 1, m.out, before);
  return true;
}

template <class Before>
[[gnu::always_inline]] inline bool RunSideBySide(MergeEnds& a, MergeEnds& b, Before before) {
  const uint32_t both = a.steps < b.steps ? a.steps : b.steps;
  for (uint32_t k = 0; k < both; ++k) {
    FrontStep(a, before);
    FrontStep(b, before);
    BackStep(a, before);
    BackStep(b, before);
  }
  for (uint32_t k = both; k < a.steps; ++k) {
    FrontStep(a, before);
    BackStep(a, before);
  }
  for (uint32_t k = both; k < b.steps; ++k) {
    FrontStep(b, before);
    BackStep(b, before);
  }
  const bool aDone = FinishMergeEnds(a, before);
  const bool bDone = FinishMergeEnds(b, before);
  return aDone && bDone;
}

// How many of the first `taken` items of the merge of l[0, nl) and r[0, nr) come from l.
template <class Before>
uint32_t LeftItemsAmongFirst(void* const* l, uint32_t nl, void* const* r, uint32_t nr, uint32_t taken, Before before) {
  uint32_t lo = taken > nr ? taken - nr : 0;
  uint32_t hi = taken < nl ? taken : nl;
  while (lo < hi) {
    const uint32_t mid = lo + (hi - lo) / 2;
    if (before(l[mid], r[taken - 1 - mid]))
      lo = mid + 1;
    else
      hi = mid;
  }
  return lo;
}

// Merges from[lo, mid) and from[mid, end) into to[lo, end) as two halves side by side.
template <class Before>
void MergeInHalves(void* const* from, void** to, uint32_t lo, uint32_t mid, uint32_t end, Before before) {
  const uint32_t nl = mid - lo, nr = end - mid, half = (end - lo) / 2;
  const uint32_t left = LeftItemsAmongFirst(from + lo, nl, from + mid, nr, half, before);
  MergeEnds a = MakeMergeEnds(from + lo, left, from + mid, half - left, to + lo);
  MergeEnds b =
      MakeMergeEnds(from + lo + left, nl - left, from + mid + half - left, nr - (half - left), to + lo + half);
  if (!RunSideBySide(a, b, before)) MergeForward(from + lo, from + mid, from + mid, from + end, to + lo, before);
}

// Block j of 2^level near-equal blocks of n items starts here; halves of one block differ by
// at most one item.
inline uint32_t BlockStart(uint64_t j, uint32_t n, unsigned level) { return static_cast<uint32_t>((j * n) >> level); }

// Merges the 2^(level + 1) blocks of `from` pairwise into the 2^level blocks of `to`.
template <class Before>
void MergeLevel(void* const* from, void** to, uint32_t n, unsigned level, Before before) {
  const uint32_t merges = 1u << level;
  if (merges == 1) {
    MergeInHalves(from, to, 0, BlockStart(1, n, 1), n, before);
    return;
  }
  for (uint32_t i = 0; i < merges; i += 2) {
    uint32_t at[5];
    for (uint32_t k = 0; k < 5; ++k) at[k] = BlockStart(2 * i + k, n, level + 1);
    MergeEnds a = MakeMergeEnds(from + at[0], at[1] - at[0], from + at[1], at[2] - at[1], to + at[0]);
    MergeEnds b = MakeMergeEnds(from + at[2], at[3] - at[2], from + at[3], at[4] - at[3], to + at[2]);
    if (!RunSideBySide(a, b, before)) {
      MergeForward(from + at[0], from + at[1], from + at[1], from + at[2], to + at[0], before);
      MergeForward(from + at[2], from + at[3], from + at[3], from + at[4], to + at[2], before);
    }
  }
}

constexpr uint32_t kSmallBlockItems = 4;

// Sorts a[0, n), n at least 5, through the n-pointer buffer tmp: blocks of 2 to 4 items
// first, then a level of merges at a time, from one buffer into the other, ending in a.
template <class Before>
void WideMergeSort(void** a, void** tmp, uint32_t n, Before before) {
  unsigned levels = 0;
  while (((n + (1u << levels) - 1) >> levels) > kSmallBlockItems) ++levels;
  void** buffers[2] = {a, tmp};
  void** blocks = buffers[levels & 1];
  for (uint32_t j = 0; j < (1u << levels); ++j) {
    const uint32_t lo = BlockStart(j, n, levels);
    SortSmallBlock(a + lo, blocks + lo, BlockStart(j + 1, n, levels) - lo, before);
  }
  for (unsigned level = levels; level-- > 0;)
    MergeLevel(buffers[(level + 1) & 1], buffers[level & 1], n, level, before);
}

}  // namespace ptr_array_sort_detail
