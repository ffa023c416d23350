// Finding texture-palette groups whose source file changed, and reloading them under the same
// id, optionally keeping every palette's settings.
#include <string>
#include <vector>

#include "engine/log.h"
#include "engine/textures/filemapping.h"
#include "engine/textures/palgroup.h"
#include "engine/textures/texpal.h"

namespace {

// kMissing covers every failed open, not just an absent file: FILEMAPPING also refuses an empty
// file opened for reading.
enum class FileCheck { kMissing, kSame, kChanged };

FileCheck CheckFile(const char* name, const TEXPAL& first) {
  FILEMAPPING file;
  if (file.OpenFileMapView(name, FILEMAPPING::kReadOnly) != 0) return FileCheck::kMissing;
  // Only equality is tested, so a file replaced by an older one counts as changed too. The mapping
  // is closed on return, before a reload opens the file itself.
  return file.GetLastWriteTime() == first.GetFileTime() ? FileCheck::kSame : FileCheck::kChanged;
}

// The groups a call looks at: one, or all in load order.
std::vector<long> GroupsOf(PALGROUP* head, long group) {
  // The ids are copied out first because ReloadTextures() unloads and reloads groups while it
  // loops, which changes the list being walked.
  std::vector<long> ids;
  if (group != kVkAllGroups) {
    ids.push_back(group);
    return ids;
  }
  long id = 0;
  head->ResetIterator();
  while (head->NextGroup(&id) != 0) ids.push_back(id);
  return ids;
}

}  // namespace

// Stops at the first group that counts as modified. A missing file counts only if missingCounts is
// nonzero, and a group without a name is logged and passed over.
long VELDRAKON::IsTexGroupModified(long group, int missingCounts) {
  if (group != kVkAllGroups && IsValidGroupID(group) == 0) {
    VkLogError("IsTexGroupModified() was passed an invalid group ID %ld.", group);
    return 0;
  }
  if (its_GroupHead == nullptr) return 0;
  for (long id : GroupsOf(its_GroupHead, group)) {
    const TEXPAL* first = its_GetPalette(id, 0);
    const char* name = first != nullptr ? first->GetName() : nullptr;
    // name is also null when first is null, so testing it first keeps first from being
    // dereferenced.
    if (name == nullptr || first->IsNullPalette() != 0) {
      VkLogWarning("[EXCEPTION] IsTexGroupModified() has detected a texture (%ld) without a name.", id);
      continue;
    }
    const FileCheck c = CheckFile(name, *first);
    if (c == FileCheck::kChanged || (c == FileCheck::kMissing && missingCounts != 0)) return 1;
  }
  return 0;
}

// Saves the palettes' states if asked, unloads the group, loads the file again under the same id
// and puts the states back. number serves only the log line.
long VELDRAKON::its_ReloadGroup(long id, const std::string& name, int keepSettings, long number) {
  VkLogStatus("%ld: Reloading group %ld (\"%s\"): ", number, id, name.c_str());
  std::vector<TexPalState> states;
  if (keepSettings != 0) {
    const long count = its_GroupHead->GetNumPalettes(id);
    states.resize(static_cast<size_t>(count));
    for (long i = 0; i < count; ++i) its_GetPalette(id, i)->GetState(&states[static_cast<size_t>(i)]);
  }
  VkLogSuspend();
  // The unload comes first so that the id is free for the load. If it fails, the load is skipped.
  bool ok = its_UnloadGroup(id) == kVkOk;
  ok = ok && LoadTexturePalettes(name.c_str(), id, TexLoadPriority::Auto, 1) == kVkOk;
  VkLogResume();
  if (!ok) {
    // A failed load or unload may still leave the group registered, so what remains is removed and
    // the id becomes invalid.
    if (IsValidGroupID(id) != 0) its_UnloadGroup(id);
    if (its_DumpTexLoadDat != 0)
      VkLogAppend("FAILED... could not reload texture palette: group has been removed.");
    else
      VkLogError("[EXCEPTION] Could not reload texture group %ld of \"%s\": group has been removed.", id, name.c_str());
    return kVkFailed;
  }
  // The new file may hold another number of palettes. States go back by index up to the smaller
  // count: with 5 saved and 3 loaded, three are restored; with 2 saved and 4 loaded, the last two
  // keep what the load gave them.
  const long count = its_GroupHead->GetNumPalettes(id);
  for (long i = 0; i < count && static_cast<size_t>(i) < states.size(); ++i)
    its_GetPalette(id, i)->SetState(states[static_cast<size_t>(i)]);
  return kVkOk;
}

// Missing files met before the first reload of a call were not reported (the report only
// starts once something was reloaded); now that the reload's output has begun they are named.
void VELDRAKON::its_ReportEarlyMissing(const std::vector<long>& ids) {
  for (long id : ids) {
    // The ids were gathered earlier in the call, so each is checked again before use.
    if (IsValidGroupID(id) == 0) continue;
    const long slot = its_GroupHead->GetFirstPalette(id);
    if (slot < 0) {
      VkLogError("[EXCEPTION] ReloadTexturePalettes() encountered an invalid texture palette group offset (%ld)", slot);
      continue;
    }
    const TEXPAL* first = its_GetPalette(id, 0);
    const char* name = first != nullptr ? first->GetName() : nullptr;
    if (name == nullptr || first->IsNullPalette() != 0) continue;
    // The file is looked for once more, so one that has reappeared since is not named. Without the
    // load log the file is not opened at all.
    if (its_DumpTexLoadDat != 0 && CheckFile(name, *first) == FileCheck::kMissing)
      VkLogStatus("...could not find file \"%s\" for group %ld: group cannot be updated.", name, id);
  }
}

// Returns kVkOk in every case, even for an invalid id or a failed reload. A caller that must know
// can test the group id afterwards, since a group that could not be reloaded is removed.
long VELDRAKON::ReloadTextures(long group, int removeMissing, int keepSettings) {
  if (group != kVkAllGroups && IsValidGroupID(group) == 0) {
    VkLogError("ReLoadTextures() was passed an invalid group ID %ld.", group);
    return kVkOk;
  }
  if (its_Palettes.empty() || its_GroupHead == nullptr) return kVkOk;
  const bool dump = its_DumpTexLoadDat != 0;
  long reloaded = 0;
  bool newlyMarked = false;
  std::vector<long> earlyMissing;
  for (long id : GroupsOf(its_GroupHead, group)) {
    TEXPAL* first = its_GetPalette(id, 0);
    const char* given = first != nullptr ? first->GetName() : nullptr;
    if (given == nullptr || first->IsNullPalette() != 0) {
      VkLogWarning("[EXCEPTION] Could not reload texture palette %ld: texture is null or does not have a filename.",
                   id);
      continue;
    }
    // Copied because the text belongs to the palette, which the unload deletes while the name is
    // still needed.
    const std::string name = given;
    const FileCheck c = CheckFile(name.c_str(), *first);
    if (c == FileCheck::kMissing) {
      // Suppose groups A and C are missing and B, between them, has changed. A is put aside here,
      // B is reloaded, C is logged at once, and A is named after the loop.
      if (reloaded == 0) earlyMissing.push_back(id);
      if (dump && (reloaded > 0 || removeMissing != 0))
        VkLogStatus("...could not find file \"%s\" for group %ld: ", name.c_str(), id);
      if (removeMissing != 0) {
        VkLogSuspend();
        // first points to a deleted palette after this, so this branch must not touch it again.
        its_UnloadGroup(id);
        VkLogResume();
        if (dump) VkLogAppend("group %ld has been removed.", id);
      } else {
        if (dump && reloaded > 0) VkLogAppend("group cannot be updated.");
        const uint32_t marks = first->GetLoadMarks();
        // The mark makes a missing file news only once: the first call sets it and reports the
        // file, and a later call that reloads nothing stays silent.
        if ((marks & TexPalValue::kMarkSourceMissing) == 0) newlyMarked = true;
        first->SetLoadMarks(marks | TexPalValue::kMarkSourceMissing);
      }
      continue;
    }
    // The file is there, so the mark is cleared and a later loss will be reported anew. This has
    // to precede the reload, which deletes first.
    first->SetLoadMarks(first->GetLoadMarks() & ~TexPalValue::kMarkSourceMissing);
    if (c == FileCheck::kSame) continue;
    if (dump && reloaded == 0) VkLogStatus("\nReloading altered texture palette groups... ");
    its_ReloadGroup(id, name, keepSettings, reloaded);
    ++reloaded;
  }
  // With removeMissing set, the missing groups were already named and removed inside the loop.
  if (!earlyMissing.empty() && (reloaded > 0 || newlyMarked) && removeMissing == 0)
    its_ReportEarlyMissing(earlyMissing);
  return kVkOk;
}
