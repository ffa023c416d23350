/*
 * Keeps a set of ids in one heap buffer, largest first, with a 0 after the last one. Insert finds
 * its place by a linear scan, while removal and lookups share a bisection that relies on the
 * descending order. Grow and Search take no busy guard themselves, as their callers already hold
 * it.
 */
#include "base/containers/sorted_id_array.h"

#include <cstdlib>
#include <cstring>

namespace {
constexpr int32_t kGrowEntries = 300;
}

SortedIdArray::~SortedIdArray() { std::free(items_); }

bool SortedIdArray::Init() {
  plat::BusyGuard guard(busy_);
  std::free(items_);
  count_ = cursor_ = capacity_ = 0;
  items_ = static_cast<uint32_t*>(std::calloc(1, sizeof(uint32_t)));
  return items_ != nullptr;
}

void SortedIdArray::Clear() {
  plat::BusyGuard guard(busy_);
  std::free(items_);
  items_ = nullptr;
  count_ = cursor_ = capacity_ = 0;
}

bool SortedIdArray::Grow() {
  int32_t grown = capacity_ + kGrowEntries;
  auto* items = static_cast<uint32_t*>(std::realloc(items_, size_t(grown) * sizeof(uint32_t)));
  // On failure realloc leaves the old block valid, so the fields still describe it.
  if (!items) return false;
  // Without a buffer (after Clear) nothing was kept; a one-entry buffer kept its 0.
  int32_t kept = items_ ? (capacity_ > 0 ? capacity_ : 1) : 0;
  std::memset(items + kept, 0, size_t(grown - kept) * sizeof(uint32_t));
  items_ = items;
  capacity_ = grown;
  return true;
}

// Bisection over indexes 0..count (the terminating 0 included): the index holding id, or -1.
int32_t SortedIdArray::Search(uint32_t id) const {
  if (!items_) return -1;
  int32_t lo = 0, hi = count_;
  while (lo <= hi) {
    int32_t mid = lo + (hi - lo) / 2;
    if (items_[mid] == id) return mid;
    // Larger ids come first, so a smaller id lies to the right.
    if (items_[mid] > id)
      lo = mid + 1;
    else
      hi = mid - 1;
  }
  return -1;
}

void SortedIdArray::Insert(uint32_t id) {
  plat::BusyGuard guard(busy_);
  // A 0 would be taken for the terminator and break the order the searches rely on.
  if (id == 0) return;
  // At capacity 300 this grows once 298 ids are held, which leaves room for the new id and the 0
  // after it.
  if (count_ >= capacity_ - 2 && !Grow()) return;
  int32_t at = 0;
  while (at < count_ && items_[at] > id) ++at;
  if (at < count_ && items_[at] == id) return;
  std::memmove(items_ + at + 1, items_ + at, size_t(count_ - at) * sizeof(uint32_t));
  items_[at] = id;
  ++count_;
  items_[count_] = 0;
}

void SortedIdArray::Remove(uint32_t id) {
  plat::BusyGuard guard(busy_);
  if (id == 0) return;
  int32_t at = Search(id);
  if (at < 0) return;
  --count_;
  // Removing index 1 with the cursor at 3 moves it to 2, still on the same id; a cursor at 0
  // stays.
  if (cursor_ >= 1 && cursor_ >= at) --cursor_;
  std::memmove(items_ + at, items_ + at + 1, size_t(count_ - at) * sizeof(uint32_t));
  items_[count_] = 0;
}

bool SortedIdArray::Contains(uint32_t id) {
  plat::BusyGuard guard(busy_);
  return id != 0 && Search(id) >= 0;
}

int32_t SortedIdArray::Index(uint32_t id) {
  plat::BusyGuard guard(busy_);
  return Search(id);
}

// An index equal to the count is allowed, as it reads the terminating 0.
uint32_t SortedIdArray::At(int32_t index) const { return items_ && index >= 0 && index <= count_ ? items_[index] : 0; }
