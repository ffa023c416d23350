// SortedIdArray: a growable array of 32-bit ids kept in strictly descending order with no
// duplicates; the entry after the last id is always 0. Guarded by a busy flag.
#pragma once
#include <cstdint>

#include "platform/thread.h"

class SortedIdArray {
public:
  SortedIdArray() { Init(); }
  ~SortedIdArray();
  SortedIdArray(const SortedIdArray&) = delete;
  SortedIdArray& operator=(const SortedIdArray&) = delete;

  // Zero fields and a one-entry buffer holding the terminating 0; false when that fails.
  bool Init();
  void Clear();
  void Insert(uint32_t id);
  void Remove(uint32_t id);
  bool Contains(uint32_t id);
  // The id's index (the terminating 0 is found at Count()), or -1.
  int32_t Index(uint32_t id);

  int32_t Count() const { return count_; }
  int32_t Capacity() const { return capacity_; }
  int32_t Cursor() const { return cursor_; }
  void SetCursor(int32_t cursor) { cursor_ = cursor; }
  // The id at index (0 past the end).
  uint32_t At(int32_t index) const;

private:
  bool Grow();
  int32_t Search(uint32_t id) const;

  uint32_t* items_ = nullptr;
  int32_t count_ = 0;
  int32_t cursor_ = 0;
  int32_t capacity_ = 0;
  plat::BusyFlag busy_;
};
