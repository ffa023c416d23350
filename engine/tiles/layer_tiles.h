// The frame's drawing of one layer.
#pragma once

class VELDRAKON;
class VkLayer;

// Where a layer's tile map is drawn from, in render pixels from its view rectangle's bottom-left
// corner: the layer's camera marks the render area's bottom-left corner, so a clipped layer
// shows the same map points as an unclipped one, only fewer of them.
struct VkTileCamera {
  double x, y;
};
VkTileCamera VkTileMapCamera(const VkLayer& layer, double scaleX, double scaleY, long renderHeight);

// Draws layer `layer`'s tile map, then the clip's frame when the clip plays on it, then its
// queued sprites, into the back buffer; false when a surface was lost.
bool VkDrawLayerContent(VELDRAKON* engine, long layer, unsigned long flags);
