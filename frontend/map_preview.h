// MapPreview: the host and practice screens' live map preview.
#pragma once

namespace MapPreview {
// Reads the map's tile layers into preview layers and starts streaming its textures; a map
// that cannot be opened leaves the preview empty.
void Open(const char* path);
void Unload();
// One step of the preview's texture stream, once per menu frame.
void StepTextureStream();
// Stops the stream while the menu slides out before a match.
void CancelTextureStream();
}  // namespace MapPreview

// Clips the preview layers to the box whose top left is (x, y) and places their cameras.
void SetPreviewViewport(long x, long y, long cameraX, long cameraY);
