// Unloading every group at once, as the engine's shutdown needs it: the palettes go, except
// those a registered read-ahead handle still lists (the handle's release deletes them).
#include <algorithm>

#include "engine/ptrtrack.h"
#include "engine/textures/htexpal.h"
#include "engine/textures/palgroup.h"
#include "engine/textures/texpal.h"
#include "engine/veldrakon.h"

namespace {

bool ListedByHandle(PTRTRACK* registry, const TEXPAL* palette) {
  if (registry == nullptr) return false;
  for (int i = 0; i < registry->Count(); ++i) {
    const auto* handle = static_cast<const __HTEXPAL*>(registry->Entry(i));
    if (handle != nullptr && std::find(handle->palettes.begin(), handle->palettes.end(), palette) != handle->palettes.end())
      return true;
  }
  return false;
}

}  // namespace

long VELDRAKON::UnloadAllTexturePalettes() {
  if (its_HTPRegistry) its_HTPRegistry->Lock();
  std::vector<TEXPAL*> palettes;
  palettes.swap(its_Palettes);
  for (TEXPAL* p : palettes)
    if (!ListedByHandle(its_HTPRegistry.get(), p)) delete p;
  if (its_HTPRegistry) its_HTPRegistry->Unlock();
  if (its_GroupHead != nullptr) {
    long id = 0;
    its_GroupHead->ResetIterator();
    while (its_GroupHead->NextGroup(&id) != 0) {
      its_GroupHead->RemoveGroup(id);
      its_GroupHead->ResetIterator();
    }
  }
  its_TexturesCreated = 0;
  return kVkOk;
}
