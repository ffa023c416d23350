// Minimal bodies of later pieces' operations that the engine object already calls. Each does
// the least its callers need. They are weak, so the piece that fills one overrides it at link
// time even before its stub is deleted here.
#include "engine/later_parts.h"
#include "engine/veldrakon.h"

#define VK_STUB __attribute__((weak))

// Without palettes there is nothing to draw from; callers test for NULL.
VK_STUB TEXPAL* VkCreateNullPalette(VELDRAKON*) { return nullptr; }
VK_STUB void VkDestroyPalette(TEXPAL*) {}
// No palette holds surfaces until palettes exist.
VK_STUB void VkReleasePaletteSurfaces(TEXPAL*) {}

// No texture-access object is locked yet.
VK_STUB void VELDRAKON::its_ReleaseTexAccess() {}

// Palettes have no surfaces of their own yet: there is nothing to rebuild or create.
VK_STUB bool VkRebuildPalette(VELDRAKON*, size_t) { return true; }
VK_STUB bool VkCreateMissingPaletteSurfaces(VELDRAKON*, size_t*) { return true; }
// Tile maps, clips and sprites draw nothing yet.
VK_STUB bool VkDrawLayerContent(VELDRAKON*, long, unsigned long) { return true; }
VK_STUB void VkClearSpriteQueues(VELDRAKON*, long) {}
