// Unloading texture-palette groups: one by id or by file name, or all of them. The palette
// array stays contiguous: later groups move down into the freed slots.
#include <algorithm>

#include "engine/layer.h"
#include "engine/log.h"
#include "engine/ptrtrack.h"
#include "engine/textures/htexpal.h"
#include "engine/textures/palgroup.h"
#include "engine/textures/texpal.h"
#include "engine/tiles/tilemap.h"

namespace {

// A palette a registered read-ahead handle still lists belongs to the handle; its release
// deletes it.
bool ListedByHandle(PTRTRACK* registry, const TEXPAL* palette) {
  if (registry == nullptr) return false;
  for (int i = 0; i < registry->Count(); ++i) {
    const auto* handle = static_cast<const __HTEXPAL*>(registry->Entry(i));
    if (handle != nullptr &&
        std::find(handle->palettes.begin(), handle->palettes.end(), palette) != handle->palettes.end())
      return true;
  }
  return false;
}

}  // namespace

long VELDRAKON::its_UnloadGroup(long group) {
  const long first = its_GroupHead->GetFirstPalette(group), count = its_GroupHead->GetNumPalettes(group);
  if (first < 0 || count < 0 || static_cast<size_t>(first + count) > its_Palettes.size()) {
    VkLogError("[EXCEPTION] Texture palette group #%ld holds slots %ld to %ld beyond the %ld loaded palettes.", group,
               first, first + count - 1, static_cast<long>(its_Palettes.size()));
    return kVkFailed;
  }
  char name[PALGROUP::kNameSize] = {};
  its_GroupHead->GetFileName(group, name);
  if (its_HTPRegistry) its_HTPRegistry->Lock();
  const auto begin = its_Palettes.begin() + first, end = begin + count;
  // The pixels' file mapping is shared by its palettes and closes with the last of them.
  for (auto it = begin; it != end; ++it)
    if (!ListedByHandle(its_HTPRegistry.get(), *it)) delete *it;
  its_Palettes.erase(begin, end);
  if (its_HTPRegistry) its_HTPRegistry->Unlock();
  // Tiles of the group draw from the null palette until it is loaded again.
  for (const auto& layer : its_Layers)
    if (layer && layer->tileMap) layer->tileMap->RemoveGroup(group, its_NullPalette);
  // Sprite frames of the group likewise, so none keeps a pointer to a deleted palette.
  its_SpritesRemoveGroup(group);
  its_GroupHead->RemoveGroup(group);
  if (its_DumpTexLoadDat != 0)
    VkLogStatus("Texture palette group #%d (\"%s\") has been unloaded.", static_cast<int>(group), name);
  return kVkOk;
}

long VELDRAKON::UnloadTexturePalettes(long group) {
  if (group == kVkAllGroups) return UnloadAllTexturePalettes();
  if (IsValidGroupID(group) == 0) {
    VkLogWarning("UnloadTexturePalettes() cannot unload the INVALID group #%d.", static_cast<int>(group));
    return kVkBadGroup;
  }
  return its_UnloadGroup(group);
}

long VELDRAKON::UnloadTexturePalettes(const char* fileName) {
  if (fileName == nullptr) {
    VkLogError("Could not unload texture palette: no filename was specified.");
    return kVkNotFound;
  }
  long id = 0;
  if (its_GroupHead == nullptr || its_GroupHead->FindFileName(fileName, &id) == 0) {
    VkLogError("Could not unload the texture palette file \"%s\": this file is not currently loaded.", fileName);
    return kVkNotFound;
  }
  return UnloadTexturePalettes(id);
}

long VELDRAKON::UnloadTexturePalettes(const unsigned char* fileName) {
  return UnloadTexturePalettes(reinterpret_cast<const char*>(fileName));
}

long VELDRAKON::UnloadAllTexturePalettes() {
  long unloaded = 0;
  bool failed = false;
  if (its_GroupHead != nullptr && its_GroupHead->GetNumGroups() > 0) {
    long id = 0;
    // A failed unload would leave its group in place; going on would retry it for ever.
    while (its_GroupHead->GetNumGroups() > 0) {
      if (its_GroupHead->GetGroupOfPalette(0, &id) == 0 || its_UnloadGroup(id) != kVkOk) {
        failed = true;
        break;
      }
      ++unloaded;
    }
  }
  const bool leftOver = !its_Palettes.empty();
  its_Palettes.clear();
  its_Palettes.shrink_to_fit();
  its_TexturesCreated = 0;
  if (unloaded == 0 && !failed) return kVkOk;
  if (leftOver && !failed)
    VkLogError("[EXCEPTION] Texture palette reference data has been corrupted after removing all palettes.");
  if (leftOver || failed) {
    VkLogError("An error occurred while unloading texture groups.");
    return kVkFailed;
  }
  if (unloaded == 1)
    VkLogStatus("The one existing texture palette group has been unloaded.");
  else if (unloaded == 2)
    VkLogStatus("%d texture palette groups were successfully unloaded.", 2);
  else
    VkLogStatus("All %d texture palette groups were successfully unloaded.", static_cast<int>(unloaded));
  return kVkOk;
}
