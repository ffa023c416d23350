// Operations of later engine pieces that the engine object already calls. Each has a minimal
// body in engine/later_parts_stubs.cpp until its own piece replaces it: whoever fills one
// deletes its stub there.
#pragma once

#include <cstddef>

class VELDRAKON;
class TEXPAL;
class PALGROUP;

// The null palette every unresolved texture reference draws from.
TEXPAL* VkCreateNullPalette(VELDRAKON* engine);
void VkDestroyPalette(TEXPAL* palette);
// Releases the converted surfaces of a palette (activation, render-attribute changes).
void VkReleasePaletteSurfaces(TEXPAL* palette);

// The head of the texture-palette group list.
PALGROUP* VkCreateGroupHead();
void VkDestroyGroupHead(PALGROUP* head);

// Advances the tile animation clock once per frame.
void VkAdvanceTileClock();

// Rebuilds the converted surfaces of palette `index` of the engine's palette array for the
// current scalers and format (activation's incremental rebuild); false on failure.
bool VkRebuildPalette(VELDRAKON* engine, size_t index);
// Creates the surfaces of every palette that has none, then the null palette's; the index of
// the first palette that failed through *failed, false then.
bool VkCreateMissingPaletteSurfaces(VELDRAKON* engine, size_t* failed);
// Draws layer `layer`'s tile map, clip, queued sprites into the back buffer; false when a
// surface was lost.
bool VkDrawLayerContent(VELDRAKON* engine, long layer, unsigned long flags);
// Draws the layer's queued sprites in z-order; false when a surface was lost.
bool VkDrawLayerSprites(VELDRAKON* engine, long layer, unsigned long flags);
// Sets every queued sprite count of the layer to 0.
void VkClearSpriteQueues(VELDRAKON* engine, long layer);
