// The frame's use of the sprite queues of one layer.
#pragma once

class VELDRAKON;

// Draws the layer's queued sprites in z-order; false when a surface was lost.
bool VkDrawLayerSprites(VELDRAKON* engine, long layer, unsigned long flags);
// Sets every queued sprite count of the layer to 0.
void VkClearSpriteQueues(VELDRAKON* engine, long layer);
