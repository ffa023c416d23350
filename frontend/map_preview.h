// MapPreview: the host and practice screens' live map preview. The map's tile layers go into
// engine layers between the menu's background and its sprite layer; its textures stream in one
// per frame on the loader thread and show at a third of their size.
#pragma once
#include <vector>

#include "formats/map/map_records.h"

// What the preview holds between Open and the next Unload.
struct MapPreviewState {
  long mapHeight = 0, mapWidth = 0;  // pixels, of the last preview layer
  long lastLayer = 0;                // engine index of the last preview layer
  long firstLayer = 0;               // engine index of the first preview layer
  std::vector<MapLayerRecord> layerRecords;
  std::vector<long> textureGroups;  // the group of every texture entry streamed
};

namespace MapPreview {
// Reads the map's tile layers into new engine layers and starts streaming its textures; a map
// that cannot be read or is refused shows nothing.
void Open(const char* path);
// Unloads the preview's texture groups and removes its layers.
void Unload();
// One step of the preview's texture stream, once per menu frame.
void StepTextureStream();
// Drops the rest of the stream and waits for a read still running.
void CancelTextureStream();
// Forgets the preview's layers and groups without touching the engine, whose groups and layers
// the caller removes all at once.
void Forget();
const MapPreviewState& State();
// Whether a texture read of the stream has not finished yet.
bool IsTextureReadRunning();
}  // namespace MapPreview

// Clips the preview layers to the box whose top left corner is (x, y) on the ideal screen and
// puts their cameras at (cameraX, cameraY).
void SetPreviewViewport(long x, long y, long cameraX, long cameraY);
