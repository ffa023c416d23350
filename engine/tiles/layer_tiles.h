// The frame's drawing of one layer.
#pragma once

class VELDRAKON;

// Draws layer `layer`'s tile map, then the clip's frame when the clip plays on it, then its
// queued sprites, into the back buffer; false when a surface was lost.
bool VkDrawLayerContent(VELDRAKON* engine, long layer, unsigned long flags);
