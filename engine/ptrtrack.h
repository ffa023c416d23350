// PTRTRACK: a registry of live object pointers, kept sorted in descending address order so that
// every handle the game passes back can be checked by bisection before it is used.
//
// One real mutex guards each registry: the handle registry is shared with the texture-loader
// thread. Walks that remove entries take the lock for the whole walk (Lock/Unlock or
// PtrTrackWalk) so that no other thread changes the entries between two steps.
#pragma once

#include <cstddef>
#include <cstdint>
#include <mutex>

class PTRTRACK {
public:
  static constexpr int kGrowth = 300;

  PTRTRACK() = default;  // does no work: owners call Init
  ~PTRTRACK();
  PTRTRACK(const PTRTRACK&) = delete;
  PTRTRACK& operator=(const PTRTRACK&) = delete;

  bool Init();
  // The pointer's index when already registered, else the new count; 0 when the array cannot grow.
  int Add(void* p);
  // The new count, or -1 when p was not registered.
  int Remove(void* p);
  bool IsTracked(void* p);

  int Count() const { return count_; }
  int Capacity() const { return capacity_; }
  void* Entry(int i) const { return i >= 0 && i <= count_ && entries_ ? entries_[i] : nullptr; }

  // A walk: set the index to 0, then while Next gives an entry, use it (removing it is fine).
  void BeginWalk() { iteration_ = 0; }
  void* Next();
  int WalkIndex() const { return iteration_; }

  void Lock() { mutex_.lock(); }
  void Unlock() { mutex_.unlock(); }

  int its_Find(void* p) const;
  bool its_Resize(int n);

private:
  void** entries_ = nullptr;
  int count_ = 0;
  int iteration_ = 0;
  int capacity_ = 0;
  std::recursive_mutex mutex_;
};

// Holds a registry's lock for a walk that removes entries.
class PtrTrackWalk {
public:
  explicit PtrTrackWalk(PTRTRACK& t) : track_(t) {
    track_.Lock();
    track_.BeginWalk();
  }
  ~PtrTrackWalk() { track_.Unlock(); }
  PtrTrackWalk(const PtrTrackWalk&) = delete;
  PtrTrackWalk& operator=(const PtrTrackWalk&) = delete;
  void* Next() { return track_.Next(); }

private:
  PTRTRACK& track_;
};
