// Two texture methods on groups: drawing a frame straight into a device context, and taking
// palettes out of a group without deleting them.
#include "engine/layer.h"
#include "engine/log.h"
#include "engine/textures/palgroup.h"
#include "engine/textures/texpal.h"
#include "engine/tiles/tilemap.h"

// Checks the group, palette, texture and device context in that order, each with its own return
// code. The group has to come first, since the later tests read its_GroupHead and the palette
// found through it.
long VELDRAKON::RenderTexToDC(long group, long palette, long texture, HDC dc, RECT* dest, RECT* source) {
  if (IsValidGroupID(group) == 0) {
    VkLogError("RenderTexToDC() was passed an invalid texture group ID (%ld).", group);
    return kVkBadGroup;
  }
  if (palette >= its_GroupHead->GetNumPalettes(group)) {
    VkLogError("RenderTexToDC() could not perform blt: specified texture palette ID (%ld) does not exist in group %ld.",
               palette, group);
    return kVkBadPalette;
  }
  if (palette < 0) {
    VkLogError("RenderTexToDC() could not perform blt: an invalid texture palette ID (%ld) was given for group %ld.",
               palette, group);
    return kVkBadPalette;
  }
  TEXPAL* p = its_GetPalette(group, palette);
  if (p == nullptr) return kVkFailed;
  if (texture >= p->GetNumTextures()) {
    VkLogError(
        "RenderTexToDC() could not perform blt: the given texture (%ld) does not exist in palette %ld of group "
        "%ld.",
        texture, palette, group);
    return kVkBadTexture;
  }
  // A negative index must stop here: the cast to uint32_t below would turn -1 into 4294967295.
  if (texture < 0) {
    VkLogError(
        "RenderTexToDC() could not perform blt: an invalid texture ID (%ld) was given for palette %ld of group "
        "%ld.",
        texture, palette, group);
    return kVkBadTexture;
  }
  if (dc == nullptr) {
    VkLogError("RenderTexToDC() was passed a NULL hdc: blt failed.");
    return kVkBadValue;
  }
  // Without a destination the frame is drawn at the origin in its own size: a 64 by 32 frame gets
  // {0, 0, 64, 32}.
  RECT whole{0, 0, p->GetFrameWidth(), p->GetFrameHeight()};
  return p->StretchToDC(static_cast<uint32_t>(texture), dc, dest != nullptr ? dest : &whole, source) != 0 ? kVkOk
                                                                                                          : kVkFailed;
}

// Takes palettes first to last, both included, out of the group without deleting them; afterwards
// the pointers in out are the caller's only hold on them.
long VELDRAKON::its_RemoveSelectPalettes(long group, TEXPAL** out, long first, long last) {
  if (IsValidGroupID(group) == 0) return kVkBadGroup;
  const long count = its_GroupHead->GetNumPalettes(group);
  // An empty selection or a null out is no error: nothing is changed.
  if (first >= count || first < 0 || out == nullptr) return kVkOk;
  // In a group of 5, a last of 9 becomes 4.
  if (last > count - 1) last = count - 1;
  if (last < first) return kVkOk;
  const long base = its_GroupHead->GetFirstPalette(group);
  // out is indexed by palette number, not from 0: taking 2 to 4 fills out[2] to out[4], so it
  // needs at least last + 1 entries.
  for (long k = first; k <= last; ++k) out[k] = its_Palettes[static_cast<size_t>(base + k)];
  // With base 10, count 5 and palettes 1 to 2 taken, slots 11 and 12 go and the three left fill
  // slots 10 to 12.
  its_Palettes.erase(its_Palettes.begin() + base + first, its_Palettes.begin() + base + last + 1);
  const long left = count - (last - first + 1);
  for (const auto& layer : its_Layers)
    if (layer && layer->tileMap) layer->tileMap->RemoveGroup(group, its_NullPalette);
  // Tile maps and sprites let go of the whole group first, because the palettes that stay may have
  // new numbers; they are tied to the group again below.
  its_SpritesRemoveGroup(group);
  // A group cannot be left without palettes: the list refuses a count below 1.
  if (left > 0) {
    its_GroupHead->SetNumPalettes(group, left);
    for (const auto& layer : its_Layers)
      if (layer && layer->tileMap)
        layer->tileMap->ReinstateGroup(group, left, &its_Palettes[static_cast<size_t>(base)]);
    its_SpritesReinstateGroup(group);
  } else {
    // The id is invalid from here on, and the tile maps stay on the null palette.
    its_GroupHead->RemoveGroup(group);
  }
  its_TexturesCreated = 0;
  return kVkOk;
}
