// Operations of later engine pieces that the engine object already calls. Each has a minimal
// body in engine/later_parts_stubs.cpp until its own piece replaces it: whoever fills one
// deletes its stub there.
#pragma once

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
