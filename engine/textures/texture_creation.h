// The engine's making of palette surfaces for the current back buffer and scalers.
#pragma once

#include <cstddef>

class VELDRAKON;

// Rebuilds the converted surfaces of palette `index` of the engine's palette array for the
// current scalers and format (activation's incremental rebuild); false on failure.
bool VkRebuildPalette(VELDRAKON* engine, size_t index);
// Creates the surfaces of every palette that has none, then the null palette's; the index of
// the first palette that failed through *failed, false then.
bool VkCreateMissingPaletteSurfaces(VELDRAKON* engine, size_t* failed);
