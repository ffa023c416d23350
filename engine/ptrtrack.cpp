#include "engine/ptrtrack.h"

#include <cstdlib>
#include <cstring>

namespace {
uintptr_t Address(const void* p) { return reinterpret_cast<uintptr_t>(p); }
}  // namespace

PTRTRACK::~PTRTRACK() {
  std::free(entries_);
  entries_ = nullptr;
  count_ = iteration_ = capacity_ = 0;
}

bool PTRTRACK::Init() {
  std::lock_guard lock(mutex_);
  std::free(entries_);
  count_ = iteration_ = capacity_ = 0;
  entries_ = static_cast<void**>(std::calloc(1, sizeof(void*)));
  return entries_ != nullptr;
}

bool PTRTRACK::its_Resize(int n) {
  if (n < 1) return false;
  auto* grown = static_cast<void**>(std::realloc(entries_, static_cast<size_t>(n) * sizeof(void*)));
  if (!grown) return false;
  entries_ = grown;
  if (n > capacity_) {
    // The slots past the old end hold whatever realloc left there; the terminator and every
    // slot after it must read as null.
    int firstNull = count_ < n ? count_ : n - 1;
    for (int i = firstNull; i < n; ++i) entries_[i] = nullptr;
  }
  capacity_ = n;
  return true;
}

int PTRTRACK::its_Find(void* p) const {
  if (!p || !entries_ || count_ < 1) return -1;
  const uintptr_t key = Address(p);
  // Bisection without branches on the entries, whose order a lookup cannot predict: each step
  // keeps the half where the first entry not above the key lies (descending order).
  void* const* base = entries_;
  for (int n = count_; n > 1;) {
    const int half = n / 2;
    base = Address(base[half]) > key ? base + half : base;
    n -= half;
  }
  const int at = static_cast<int>(base - entries_) + (Address(*base) > key ? 1 : 0);
  return at < count_ && entries_[at] == p ? at : -1;
}

int PTRTRACK::Add(void* p) {
  std::lock_guard lock(mutex_);
  if (!entries_ && !Init()) return 0;
  if (count_ >= capacity_ - 2 && !its_Resize(capacity_ + kGrowth)) return 0;
  if (!p) return 0;
  const int found = its_Find(p);
  if (found >= 0) return found;
  int at = 0;
  while (at < count_ && Address(entries_[at]) > Address(p)) ++at;
  std::memmove(entries_ + at + 1, entries_ + at, static_cast<size_t>(count_ - at) * sizeof(void*));
  entries_[at] = p;
  ++count_;
  entries_[count_] = nullptr;
  return count_;
}

int PTRTRACK::Remove(void* p) {
  std::lock_guard lock(mutex_);
  const int at = its_Find(p);
  if (at < 0) return -1;
  --count_;
  // Only an entry the walk has already passed shifts the walk back; lowering the index for an
  // entry still ahead of it would hand the previous entry out a second time.
  if (iteration_ >= 1 && at < iteration_) --iteration_;
  std::memmove(entries_ + at, entries_ + at + 1, static_cast<size_t>(count_ - at) * sizeof(void*));
  entries_[count_] = nullptr;
  return count_;
}

bool PTRTRACK::IsTracked(void* p) {
  if (!p) return false;
  std::lock_guard lock(mutex_);
  return its_Find(p) >= 0;
}

void* PTRTRACK::Next() {
  std::lock_guard lock(mutex_);
  if (!entries_ || iteration_ >= count_) return nullptr;
  ++iteration_;
  return entries_[iteration_ - 1];
}
