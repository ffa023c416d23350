// PALGROUP: the list of texture-palette groups, in load order. The head node lives in the
// engine object; each further node is one group: its id, its palettes' count, the first slot
// of those palettes in the engine's palette array, and the file it came from.
#pragma once
#include <cstdint>
#include <memory>

#include "engine/veldrakon.h"

class VELDRAKON_API PALGROUP {
public:
  static constexpr size_t kNameSize = 260;

  PALGROUP();  // a head node
  ~PALGROUP();
  PALGROUP(const PALGROUP&) = delete;
  PALGROUP& operator=(const PALGROUP&) = delete;

  // 0, or -1 when count < 1 or the id is already present.
  int AddGroup(long id, long count, const char* fileName);
  // 0, or -1 when the id is not present.
  int RemoveGroup(long id);
  long GetFirstPalette(long id) const;
  long GetNumPalettes(long id) const;
  long SetNumPalettes(long id, long count);
  // The name's length (copied when out is given), or -1.
  long GetFileName(long id, char* out) const;
  int GetGroupOfPalette(long slot, long* id) const;
  int FindFileName(const char* name, long* id) const;
  int IsGroup(long id) const { return its_Find(id) != nullptr ? 1 : 0; }
  long GetNumGroups() const;
  void ResetIterator() { iterator_ = next_.get(); }
  int NextGroup(long* id);
  void ResetEnumeration() { enumerator_ = next_.get(); }
  int EnumerateNext(long* id);

private:
  PALGROUP(long id, long count, long first, const char* fileName);
  PALGROUP* its_Find(long id) const;

  // A long as the callers pass it: narrowing would let two ids of a 64-bit long collide.
  long id_ = 0;
  int32_t count_ = -1;
  int32_t first_ = -1;
  int32_t head_ = 1;
  char fileName_[kNameSize] = {};
  std::unique_ptr<PALGROUP> next_;
  PALGROUP* iterator_ = nullptr;
  PALGROUP* enumerator_ = nullptr;
};

// The head of the engine object's group list.
PALGROUP* VkCreateGroupHead();
void VkDestroyGroupHead(PALGROUP* head);
