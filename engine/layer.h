// One layer's data: its queued lines, sprite list, tile map, clip, camera, enabled flag and the
// device context its GDI drawing of this frame goes to.
#pragma once

#include <memory>

#include "engine/veldrakon.h"

class VkLineQueue;

// Frees a layer's tile map where its type is complete.
struct VkTileMapDelete {
  void operator()(TILEMAP* map) const;
};

class VkLayer {
public:
  VkLayer();
  ~VkLayer();
  VkLayer(const VkLayer&) = delete;
  VkLayer& operator=(const VkLayer&) = delete;

  std::unique_ptr<VkLineQueue> lines;                 // NULL until a line is queued
  std::unique_ptr<___VKSPRITE___> sprites;            // the anchor of the sprite list, made on first use
  std::unique_ptr<TILEMAP, VkTileMapDelete> tileMap;  // made on the layer's first tile-map use
  float insetTop = 0, insetLeft = 0, insetBottom = 0, insetRight = 0;
  RECT view;
  int enabled = 1;
  double cameraX = 0, cameraY = 0;
  HDC dc = nullptr;      // this frame's recording of the layer's GDI drawing, in ideal units
  HFONT font = nullptr;  // the font selected into it
};
