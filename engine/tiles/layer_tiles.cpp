// The frame's drawing of one layer: its tile map first, then the clip playing on it, then its sprites.
#include "engine/tiles/layer_tiles.h"

#include <cmath>
#include <optional>

#include "engine/coordinates.h"
#include "engine/layer.h"
#include "engine/sprites/sprite_layers.h"
#include "engine/tiles/tile_blitter.h"
#include "engine/tiles/tilemap.h"
#include "platform/surface_deferred.h"

namespace {

// Whole render pixels, as sprites and lines place themselves; a camera that is not a number stays
// one, so that it still places no tile.
double TruncFinite(double v) { return std::isfinite(v) ? static_cast<double>(VkTrunc(v)) : v; }

}  // namespace

VkTileCamera VkTileMapCamera(const VkLayer& layer, double scaleX, double scaleY, long renderHeight) {
  const RECT& v = layer.view;
  return {static_cast<double>(v.left) + TruncFinite(layer.cameraX * scaleX),
          static_cast<double>(renderHeight - v.bottom) + TruncFinite(layer.cameraY * scaleY)};
}

long VELDRAKON::its_DrawTileMap(long index) {
  VkLayer& layer = *its_Layers[static_cast<size_t>(index)];
  if (!layer.tileMap || !layer.tileMap->HasTiles()) return kVkOk;
  // A row of tiles is copied line by line across the whole row rather than tile by tile: the
  // back buffer is then written in address order, at about twice the speed.
  std::optional<plat::DeferredBlits> rows;
  if (its_BackBuffer) rows.emplace(*its_BackBuffer);
  TileBlitter blitter;
  const VkTileCamera camera = VkTileMapCamera(layer, its_ScaleX, its_ScaleY, its_RenderHeight);
  return layer.tileMap->Render(camera.x, camera.y, layer.view, &blitter);
}

bool VkDrawLayerContent(VELDRAKON* engine, long layer, unsigned long flags) {
  if (engine->its_DrawTileMap(layer) != kVkOk) return false;
  engine->its_BltLayerClip(layer);
  return VkDrawLayerSprites(engine, layer, flags);
}
