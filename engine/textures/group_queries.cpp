// Questions about loaded texture-palette groups: ids, enumeration, counts and texture sizes,
// file names, and the engine's lookup of a (group, palette) pair.
#include <cstring>

#include "engine/log.h"
#include "engine/textures/palgroup.h"
#include "engine/textures/texpal.h"

namespace {

// GetTexFileName() returns a pointer to this buffer, so a caller's text lasts only until the next
// call on the same thread. Other threads have their own.
thread_local char tFileName[PALGROUP::kNameSize];

}  // namespace

// Draws random ids until one is not in use. Nothing is reserved: the id counts as taken only once
// a group has been loaded under it.
long VELDRAKON::GetUniqueGroupID() {
  for (;;) {
    const long id = its_Rand();
    if (its_GroupHead == nullptr || its_GroupHead->IsGroup(id) == 0) return id;
  }
}

long VELDRAKON::GetNumGroups() { return its_GroupHead != nullptr ? its_GroupHead->GetNumGroups() : 0; }

// Pass nonzero once to start from the beginning, then 0 for each following group; kVkAllGroups
// marks the end. The position is kept in the group list, so two enumerations running at once would
// disturb each other.
long VELDRAKON::EnumerateGroups(int restart) {
  if (its_GroupHead == nullptr) return kVkAllGroups;
  if (restart != 0) its_GroupHead->ResetEnumeration();
  long id = 0;
  return its_GroupHead->EnumerateNext(&id) != 0 ? id : kVkAllGroups;
}

long VELDRAKON::IsValidGroupID(long group) {
  // A result of 1 also proves that the group list exists, which is why callers use its_GroupHead
  // without a further test.
  return its_GroupHead != nullptr && its_GroupHead->IsGroup(group) != 0 ? 1 : 0;
}

long VELDRAKON::GetNumTexturePalettes(long group) {
  if (IsValidGroupID(group) == 0) {
    VkLogError("GetNumTexturePalettes() failed: the given GroupID (%ld) does not exist.", group);
    return 0;
  }
  return its_GroupHead->GetNumPalettes(group);
}

// Looks up without logging. A group's palettes lie side by side in its_Palettes, so with the first
// at slot 5, palette 2 is slot 7.
TEXPAL* VELDRAKON::its_GetPalette(long group, long palette) {
  if (IsValidGroupID(group) == 0) return nullptr;
  const long count = its_GroupHead->GetNumPalettes(group);
  if (palette < 0 || palette >= count) return nullptr;
  const size_t slot = static_cast<size_t>(its_GroupHead->GetFirstPalette(group) + palette);
  // A negative slot turns into a huge size_t in the cast above and fails this test as well.
  return slot < its_Palettes.size() ? its_Palettes[slot] : nullptr;
}

// The three size queries share their checks and texts; only the method's name differs.
TEXPAL* VELDRAKON::its_QueryPalette(const char* method, long group, long palette) {
  if (IsValidGroupID(group) == 0) {
    VkLogError("%s() failed: the given GroupID (%ld) does not exist.", method, group);
    return nullptr;
  }
  const long count = its_GroupHead->GetNumPalettes(group);
  // The order of the two tests picks the message: in a group of 3, palette 3 is reported as not
  // existing and -1 as invalid.
  if (palette >= count) {
    VkLogError(
        "%s() failed: the given texture palette ID (%ld) does not exist in group %ld... this group has only "
        "%ld palettes.",
        method, palette, group, count);
    return nullptr;
  }
  if (palette < 0) {
    VkLogError("%s() failed: the given TexPalID (%ld) is invalid.", method, palette);
    return nullptr;
  }
  return its_GetPalette(group, palette);
}

// A result of 0 may come from a bad id or from an empty slot; only the bad id is logged.
long VELDRAKON::GetNumTextures(long group, long palette) {
  const TEXPAL* p = its_QueryPalette("GetNumTextures", group, palette);
  return p != nullptr ? p->GetNumTextures() : 0;
}

long VELDRAKON::GetTexWidth(long group, long palette) {
  const TEXPAL* p = its_QueryPalette("GetTexWidth", group, palette);
  return p != nullptr ? p->GetTexWidth() : 0;
}

long VELDRAKON::GetTexHeight(long group, long palette) {
  const TEXPAL* p = its_QueryPalette("GetTexHeight", group, palette);
  return p != nullptr ? p->GetTexHeight() : 0;
}

char* VELDRAKON::GetTexFileName(long group) {
  if (its_GroupHead == nullptr || its_GroupHead->GetFileName(group, tFileName) < 0) return nullptr;
  return tFileName;
}

// kVkAllGroups here means the file was not found. Test for it before handing the result on,
// because UnloadTexturePalettes() takes the same value as an order to unload everything.
long VELDRAKON::GetTexGroup(const char* fileName) {
  long id = 0;
  if (its_GroupHead == nullptr || its_GroupHead->FindFileName(fileName, &id) == 0) return kVkAllGroups;
  return id;
}

long VELDRAKON::CreateTexturePalette(long, int, unsigned long) { return kVkFailed; }
