// Deferred blits: the pending copies of one thread, recorded by Surface::Blt and copied line by
// line when the scope closes or any surface's pixels are reached otherwise.
#include "platform/surface_deferred.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <new>
#include <vector>

#include "platform/surface.h"
#include "platform/surface_rows.h"

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define HEXARM_DEFERRED_AVX2 1
#endif

namespace plat {
namespace {

// A recorded copy and the destination rectangle it covers.
struct Entry {
  deferred::Copy copy;
  long left, top, right, bottom;
};

// What each destination line of a run of lines takes from one copy: its columns [left, right).
struct Piece {
  long left, right;
  uint32_t entry;
};

// A piece's row at the first line of the run of lines being copied.
struct Run {
  uint8_t* dst;
  const uint8_t* src;
  long dstPitch, srcPitch;
  size_t bytes;
};

// An overlay's row at the line being copied; keyed rows are copied by their entry.
struct OverRow {
  uint8_t* dst;
  const uint8_t* src;
  long dstPitch, srcPitch;
  size_t bytes;
  const deferred::Copy* keyed;  // null for an opaque copy
  uint32_t entry;
  long bottom;  // the overlay's first line below it

  void CopyKeyed() const { rows::CopyKeyed(dst, src, keyed->width, keyed->bytes, keyed->keyMask); }
  void Next() {
    dst += dstPitch;
    src += srcPitch;
  }
};

struct Pending;
void MeetOverlays(Pending& p, long y);

struct Pending {
  Surface* target = nullptr;  // null once the target went away inside the scope
  // Kept between scopes and frames, so that recording and copying allocate nothing.
  std::vector<Entry> entries;
  std::vector<uint32_t> order, active, merged, starts;
  // The overlays (see OverlayFrom) by first line, and the rows of those that meet the line being
  // copied, in recording order.
  std::vector<uint32_t> overlayOrder;
  std::vector<OverRow> overRows;
  size_t nextOverlay = 0;                 // the first in overlayOrder not yet met
  long overlaysChange = 0;                // the next line where an overlay starts or ends
  long overRowsEnd = 0;                   // the first line where one of the rows in overRows has ended
  long firstTop = 0, lastTop = 0;         // the least and greatest first line of the entries
  size_t roomEntries = 0, roomLines = 0;  // what the vectors below the entries have room for
  std::vector<Piece> pieces;
  std::vector<Run> runs;
};

// The open scope of this thread, or null. A plain pointer, so that the blits that ask for it
// on every call pay no initialisation check; the library is linked at start-up, never loaded
// later, so the cheap model of thread-local storage serves.
thread_local Pending* t_open __attribute__((tls_model("initial-exec"))) = nullptr;

// This thread's pending state, kept for its capacity from one scope to the next.
Pending& Storage() {
  thread_local Pending storage;
  return storage;
}

// Rows of a tile or a few are copied in place: a library call per row would cost about as
// much as the row's bytes. Longer runs go to memcpy, which streams them better.
constexpr size_t kInlineRowBytes = 512;

inline void CopyRow(uint8_t* d, const uint8_t* s, size_t n) {
  if (n >= 16 && n <= kInlineRowBytes) {
    size_t i = 0;
    for (; i + 16 <= n; i += 16) std::memcpy(d + i, s + i, 16);
    if (i < n) std::memcpy(d + n - 16, s + n - 16, 16);
    return;
  }
  if (n >= 8 && n < 16) {
    std::memcpy(d, s, 8);
    std::memcpy(d + n - 8, s + n - 8, 8);
    return;
  }
  std::memcpy(d, s, n);
}

// Lines [from, to) (counted from the runs' first line, which is target line top) of disjoint
// runs, line by line in address order; with the pending overlays, each line then takes the rows
// of those that meet it, while it is in the cache.
struct Lines {
  const Run* runs;
  size_t count;
  long from, to;
  Pending* overlays;  // null: the runs alone
  long top;
};

// The rows of the overlays that meet line y, the next line to be copied.
inline std::vector<OverRow>& OverlayRows(Pending& p, long y) {
  if (y >= p.overlaysChange) MeetOverlays(p, y);
  return p.overRows;
}

// The line loop with one row copy; inlined into each copy's own function, whose instruction
// set the row copy then shares.
template <void (*kCopyRow)(uint8_t*, const uint8_t*, size_t)>
[[gnu::always_inline]] inline void CopyRunLinesWith(const Lines& l) {
  for (long y = l.from; y < l.to; ++y) {
    for (const Run* r = l.runs; r != l.runs + l.count; ++r)
      kCopyRow(r->dst + y * r->dstPitch, r->src + y * r->srcPitch, r->bytes);
    if (l.overlays == nullptr) continue;
    for (OverRow& o : OverlayRows(*l.overlays, l.top + y)) {
      o.keyed != nullptr ? o.CopyKeyed() : kCopyRow(o.dst, o.src, o.bytes);
      o.Next();
    }
  }
}

void CopyRunLinesPortable(const Lines& l) { CopyRunLinesWith<CopyRow>(l); }

#ifdef HEXARM_DEFERRED_AVX2
// The same with 32-byte moves: a tile row of 32 pixels at 32 bits is four of them.
__attribute__((target("avx2"))) inline void Move32(uint8_t* d, const uint8_t* s) {
  _mm256_storeu_si256(reinterpret_cast<__m256i*>(d), _mm256_loadu_si256(reinterpret_cast<const __m256i*>(s)));
}

__attribute__((target("avx2"))) inline void CopyRowAvx2(uint8_t* d, const uint8_t* s, size_t n) {
  if (n < 32 || n > kInlineRowBytes) {
    CopyRow(d, s, n);
    return;
  }
  // A row of up to four moves takes them at fixed places, the last ones overlapping the
  // first, so that a line of pieces of varying widths branches little.
  if (n <= 64) {
    Move32(d, s);
    Move32(d + n - 32, s + n - 32);
    return;
  }
  if (n <= 128) {
    Move32(d, s);
    Move32(d + 32, s + 32);
    Move32(d + n - 64, s + n - 64);
    Move32(d + n - 32, s + n - 32);
    return;
  }
  for (size_t i = 0; i + 32 < n; i += 32) Move32(d + i, s + i);
  Move32(d + n - 32, s + n - 32);
}

__attribute__((target("avx2"))) void CopyRunLinesAvx2(const Lines& l) { CopyRunLinesWith<CopyRowAvx2>(l); }

// Rows of a 64-byte move or more take whole ones, the last overlapping the one before where
// the row is no multiple; shorter rows take the two overlapping moves of the AVX2 copy, which
// cost less than a masked move there.
__attribute__((target("avx512f"))) inline void CopyRowAvx512(uint8_t* d, const uint8_t* s, size_t n) {
  if (n < 64) {
    CopyRowAvx2(d, s, n);
    return;
  }
  if (n > kInlineRowBytes) {
    std::memcpy(d, s, n);
    return;
  }
  for (size_t i = 0; i + 64 < n; i += 64) _mm512_storeu_si512(d + i, _mm512_loadu_si512(s + i));
  _mm512_storeu_si512(d + n - 64, _mm512_loadu_si512(s + n - 64));
}

__attribute__((target("avx512f"))) void CopyRunLinesAvx512(const Lines& l) { CopyRunLinesWith<CopyRowAvx512>(l); }
#endif

void CopyRunLines(const Lines& l) {
#ifdef HEXARM_DEFERRED_AVX2
  switch (rows::VectorKernelsInUse()) {
    case rows::VectorKernels::kAvx512: CopyRunLinesAvx512(l); return;
    case rows::VectorKernels::kAvx2: CopyRunLinesAvx2(l); return;
    case rows::VectorKernels::kNone: break;
  }
#endif
  CopyRunLinesPortable(l);
}

void CopyEntryRow(const Entry& e, long y) {
  const deferred::Copy& c = e.copy;
  uint8_t* d = c.dst + (y - e.top) * c.dstPitch;
  const uint8_t* s = c.src + (y - e.top) * c.srcPitch;
  if (c.keyed) {
    rows::CopyKeyed(d, s, c.width, c.bytes, c.keyMask);
    return;
  }
  const Run row{d, s, c.dstPitch, c.srcPitch, static_cast<size_t>(c.width) * c.bytes};
  CopyRunLines(Lines{&row, 1, 0, 1, nullptr, 0});
}

constexpr long kNoEnd = std::numeric_limits<long>::max();

// Line y is the next to be copied: overlays that end above it leave, those that start on it
// join, each in its place in recording order, their rows taken at y. The others' rows have
// followed the lines and stay. The rows are looked over only when one of them ends at y; the
// same pass finds the next line where another does.
void MeetOverlays(Pending& p, long y) {
  if (p.overRowsEnd <= y) {
    long end = kNoEnd;
    std::erase_if(p.overRows, [y, &end](const OverRow& o) {
      if (o.bottom <= y) return true;
      end = std::min(end, o.bottom);
      return false;
    });
    p.overRowsEnd = end;
  }
  for (; p.nextOverlay < p.overlayOrder.size() && p.entries[p.overlayOrder[p.nextOverlay]].top <= y; ++p.nextOverlay) {
    const uint32_t i = p.overlayOrder[p.nextOverlay];
    const Entry& e = p.entries[i];
    if (e.bottom <= y) continue;
    const deferred::Copy& c = e.copy;
    const auto at = std::upper_bound(p.overRows.begin(), p.overRows.end(), i,
                                     [](uint32_t entry, const OverRow& o) { return entry < o.entry; });
    p.overRows.insert(
        at, OverRow{c.dst + (y - e.top) * c.dstPitch, c.src + (y - e.top) * c.srcPitch, c.dstPitch, c.srcPitch,
                    static_cast<size_t>(c.width) * c.bytes, c.keyed ? &c : nullptr, i, e.bottom});
    p.overRowsEnd = std::min(p.overRowsEnd, e.bottom);
  }
  const long start = p.nextOverlay < p.overlayOrder.size() ? p.entries[p.overlayOrder[p.nextOverlay]].top : kNoEnd;
  p.overlaysChange = std::min(start, p.overRowsEnd);
}

// Lays columns [left, right) of entry over the pieces (sorted, disjoint): what it covers of
// earlier pieces is cut from them.
void Paint(std::vector<Piece>& pieces, long left, long right, uint32_t entry) {
  if (pieces.empty() || pieces.back().right <= left) {
    pieces.push_back(Piece{left, right, entry});
    return;
  }
  // Mostly the columns lie within the last piece, as a tile of a layer does over the long run of
  // the layer under it: that piece is cut where they start and end.
  if (Piece& last = pieces.back(); last.left <= left && right <= last.right) {
    const Piece tail{right, last.right, last.entry};
    if (last.left < left) {
      last.right = left;
      pieces.push_back(Piece{left, right, entry});
    } else {
      last = Piece{left, right, entry};
    }
    if (tail.left < tail.right) pieces.push_back(tail);
    return;
  }
  // The first piece the columns meet. A layer's copies come left to right, so it is mostly one
  // of the last few.
  constexpr int kNearEnd = 4;
  auto first = pieces.end() - 1;
  for (int i = 0; i < kNearEnd && first != pieces.begin() && (first - 1)->right > left; ++i) --first;
  if (first != pieces.begin() && (first - 1)->right > left)
    first = std::partition_point(pieces.begin(), first, [left](const Piece& p) { return p.right <= left; });
  auto end = first;
  while (end != pieces.end() && end->left < right) ++end;
  // Columns in a gap between pieces cut nothing.
  const Piece head = first != end ? *first : Piece{left, left, 0};
  const Piece tail = first != end ? *(end - 1) : Piece{right, right, 0};
  const bool keepHead = head.left<left, keepTail = tail.right> right;
  const size_t at = static_cast<size_t>(first - pieces.begin()), overlapped = static_cast<size_t>(end - first);
  const size_t n = 1 + (keepHead ? 1 : 0) + (keepTail ? 1 : 0);
  // Mostly a piece cut in two by one put in its middle, with a piece or two after it: moved
  // one by one rather than through a library call.
  if (n > overlapped) {
    const size_t grow = n - overlapped, size = pieces.size();
    pieces.resize(size + grow);
    for (size_t i = size; i-- > at + overlapped;) pieces[i + grow] = pieces[i];
  } else if (n < overlapped) {
    pieces.erase(pieces.begin() + static_cast<long>(at + n), pieces.begin() + static_cast<long>(at + overlapped));
  }
  size_t i = at;
  if (keepHead) pieces[i++] = Piece{head.left, left, head.entry};
  pieces[i++] = Piece{left, right, entry};
  if (keepTail) pieces[i] = Piece{right, tail.right, tail.entry};
}

// Lines [top, bottom), which the active entries (in the order they were recorded) all cover,
// and the rows the overlays have there; keyed: one of the active entries is a keyed copy.
void CopyLines(Pending& p, long top, long bottom, bool keyed) {
  if (keyed) {
    // A keyed copy lets what is under it show: every copy is made, in order on each line.
    for (long y = top; y < bottom; ++y) {
      for (uint32_t i : p.active) CopyEntryRow(p.entries[i], y);
      CopyRunLines(Lines{nullptr, 0, 0, 1, &p, y});
    }
    return;
  }
  // Opaque copies only: each column of these lines takes the last copy that covers it.
  p.pieces.clear();
  for (uint32_t i : p.active) Paint(p.pieces, p.entries[i].left, p.entries[i].right, i);
  p.runs.clear();
  for (const Piece& piece : p.pieces) {
    const Entry& e = p.entries[piece.entry];
    const deferred::Copy& c = e.copy;
    const long line = top - e.top, column = (piece.left - e.left) * c.bytes;
    p.runs.push_back(Run{c.dst + line * c.dstPitch + column, c.src + line * c.srcPitch + column, c.dstPitch, c.srcPitch,
                         static_cast<size_t>(piece.right - piece.left) * c.bytes});
  }
  CopyRunLines(Lines{p.runs.data(), p.runs.size(), 0, bottom - top, &p, top});
}

// Copies of at most this many pixels at the end of the list that do not continue a row (the
// copy before each starts and ends on other lines) are overlays: drawn over the rest once it
// is copied on each line instead of being cut into its pieces. Where a lone small copy such
// as a sprite starts or ends, the pieces of every copy on those lines would otherwise be laid
// out again; the overlays' pixels are written twice instead, while their line is in the cache.
constexpr long kOverlayPixels = 64 * 64;

// The first overlay. Entries before it are all copied under every one after it on each line,
// which is their order.
uint32_t OverlayFrom(Pending& p) {
  auto from = static_cast<uint32_t>(p.entries.size());
  for (; from > 0; --from) {
    const Entry& e = p.entries[from - 1];
    if ((e.right - e.left) * (e.bottom - e.top) > kOverlayPixels) break;
    if (from > 1 && p.entries[from - 2].top == e.top && p.entries[from - 2].bottom == e.bottom) break;
  }
  // With nothing under them the overlays are cut as the rest would be, which costs little for few.
  return from == 0 ? static_cast<uint32_t>(p.entries.size()) : from;
}

// Entries [from, to) in order of their first line into out, each line's in recording order;
// the first line below them all, or the least long when there are none.
long SortByTop(Pending& p, uint32_t from, uint32_t to, std::vector<uint32_t>& out) {
  const long lines = p.lastTop - p.firstTop + 1;
  p.starts.assign(static_cast<size_t>(lines) + 1, 0);
  long end = std::numeric_limits<long>::min();
  for (uint32_t i = from; i < to; ++i) {
    ++p.starts[static_cast<size_t>(p.entries[i].top - p.firstTop) + 1];
    end = std::max(end, p.entries[i].bottom);
  }
  for (long i = 0; i < lines; ++i) p.starts[static_cast<size_t>(i) + 1] += p.starts[static_cast<size_t>(i)];
  out.resize(to - from);
  for (uint32_t i = from; i < to; ++i) out[p.starts[static_cast<size_t>(p.entries[i].top - p.firstTop)]++] = i;
  return end;
}

// Every pending copy, line by line: the lines are cut where a copy starts or ends, and each run
// of lines between two cuts is copied with the entries that cover it. The overlays cut nothing:
// each line takes their rows after the others'.
void CopyPending(Pending& p) {
  const uint32_t n = OverlayFrom(p);
  SortByTop(p, 0, n, p.order);
  const long overlayEnd = SortByTop(p, n, static_cast<uint32_t>(p.entries.size()), p.overlayOrder);
  p.active.clear();
  p.overRows.clear();
  p.overRowsEnd = kNoEnd;
  p.nextOverlay = 0;
  p.overlaysChange = p.overlayOrder.empty() ? kNoEnd : p.entries[p.overlayOrder[0]].top;
  // Kept as entries come and go, so that a cut looks at no entry that neither starts nor ends.
  size_t keyed = 0;         // keyed copies among the active entries
  long activeEnd = kNoEnd;  // the first line below an active entry
  uint32_t next = 0;
  long top = std::min(n > 0 ? p.entries[p.order[0]].top : kNoEnd, p.overlaysChange);
  while (next < n || !p.active.empty() || top < overlayEnd) {
    const auto from = next;
    for (; next < n && p.entries[p.order[next]].top <= top; ++next) {
      const Entry& e = p.entries[p.order[next]];
      keyed += e.copy.keyed ? 1 : 0;
      activeEnd = std::min(activeEnd, e.bottom);
    }
    if (next != from) {
      // Both lists are in recording order; the merge keeps it.
      p.merged.clear();
      std::merge(p.active.begin(), p.active.end(), p.order.begin() + from, p.order.begin() + next,
                 std::back_inserter(p.merged));
      p.active.swap(p.merged);
    }
    // The next cut: where an entry starts or an active one ends; past the last, the overlays' end.
    long bottom = next < n ? std::min(p.entries[p.order[next]].top, activeEnd) : activeEnd;
    if (bottom == kNoEnd) bottom = overlayEnd;
    // Lines that no copy meets are passed over; the overlays' rows must follow every line else.
    if (!p.active.empty() || !p.overRows.empty() || p.overlaysChange < bottom) CopyLines(p, top, bottom, keyed != 0);
    top = bottom;
    if (activeEnd > top) continue;
    activeEnd = kNoEnd;
    std::erase_if(p.active, [&](uint32_t i) {
      const Entry& e = p.entries[i];
      if (e.bottom <= top) {
        keyed -= e.copy.keyed ? 1 : 0;
        return true;
      }
      activeEnd = std::min(activeEnd, e.bottom);
      return false;
    });
  }
  p.entries.clear();
}

// A copy that continues the last one on both sides (the next texture of the same palette row
// drawn right of the last) widens it instead: one longer run per line.
bool Extends(Entry& last, const deferred::Copy& c, const RECT& d) {
  const long run = static_cast<long>(last.copy.width) * last.copy.bytes;
  if (last.top != d.top || last.bottom != d.bottom || last.right != d.left || last.copy.keyed != c.keyed ||
      last.copy.bytes != c.bytes || last.copy.srcPitch != c.srcPitch || last.copy.dstPitch != c.dstPitch)
    return false;
  if (last.copy.dst + run != c.dst || last.copy.src + run != c.src) return false;
  last.copy.width += c.width;
  last.right = d.right;
  return true;
}

// Room for copying every entry, made while recording, so that copying never fails: each entry
// adds at most two pieces. Made for twice what is pending, so that most records only compare.
void ReserveForCopying(Pending& p) {
  const size_t n = p.entries.size(), lines = static_cast<size_t>(p.lastTop - p.firstTop) + 2;
  if (n <= p.roomEntries && lines <= p.roomLines) return;
  const size_t entries = std::max(n, p.roomEntries) * 2, starts = std::max(lines, p.roomLines) * 2;
  p.order.reserve(entries);
  p.active.reserve(entries);
  p.merged.reserve(entries);
  p.overlayOrder.reserve(entries);
  p.overRows.reserve(entries);
  p.starts.reserve(starts);
  p.pieces.reserve(2 * entries + 1);
  p.runs.reserve(2 * entries + 1);
  p.roomEntries = entries;
  p.roomLines = starts;
}

// Records a copy; inline into both callers, so that a copy made field by field is read from
// registers, not reloaded from the caller's stack in other widths than it was stored in.
inline __attribute__((always_inline)) bool RecordPending(const deferred::Copy& copy, const RECT& d) {
  Pending& p = *t_open;
  if (!p.entries.empty() && Extends(p.entries.back(), copy, d)) return true;
  const size_t before = p.entries.size();
  const long firstTop = p.firstTop, lastTop = p.lastTop;
  try {
    p.entries.push_back(Entry{copy, d.left, d.top, d.right, d.bottom});
    p.firstTop = before == 0 ? d.top : std::min(p.firstTop, d.top);
    p.lastTop = before == 0 ? d.top : std::max(p.lastTop, d.top);
    ReserveForCopying(p);
  } catch (const std::bad_alloc&) {
    p.entries.resize(before);
    p.firstTop = firstTop;
    p.lastTop = lastTop;
    return false;
  }
  return true;
}

}  // namespace

bool CheckedSource::RecordCopy(const RECT& d, const RECT& s) {
  const int bytes = target_->format_.BytesPerPixel();
  const deferred::Copy copy{target_->pixels_ + d.top * target_->pitch_ + d.left * bytes,
                            source_->pixels_ + s.top * source_->pitch_ + s.left * bytes,
                            target_->pitch_,
                            source_->pitch_,
                            static_cast<int>(d.right - d.left),
                            bytes,
                            keyMask_,
                            keyed_};
  return RecordPending(copy, d);
}

DeferredBlits::DeferredBlits(Surface& target) {
  if (t_open != nullptr) return;
  t_open = &Storage();
  t_open->target = &target;
  owner_ = true;
}

DeferredBlits::~DeferredBlits() {
  if (!owner_) return;
  SettleDeferredBlits();
  t_open->target = nullptr;
  t_open = nullptr;
}

void SettleDeferredBlits() {
  if (t_open != nullptr && !t_open->entries.empty()) CopyPending(*t_open);
}

namespace deferred {

Surface* Target() { return t_open != nullptr ? t_open->target : nullptr; }

bool Record(const Copy& copy, const RECT& d) { return RecordPending(copy, d); }

void Forget(const Surface* surface) {
  SettleDeferredBlits();
  if (t_open != nullptr && t_open->target == surface) t_open->target = nullptr;
}

}  // namespace deferred
}  // namespace plat
