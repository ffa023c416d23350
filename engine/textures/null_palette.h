// The engine object's hold on its palettes: the null palette it makes and destroys, and the
// release of any palette's surfaces when activation or the render attributes change.
#pragma once

class VELDRAKON;
class TEXPAL;

// The null palette every unresolved texture reference draws from.
TEXPAL* VkCreateNullPalette(VELDRAKON* engine);
void VkDestroyPalette(TEXPAL* palette);
// Releases the converted surfaces of a palette (activation, render-attribute changes).
void VkReleasePaletteSurfaces(TEXPAL* palette);
