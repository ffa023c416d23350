#include "frontend/map_preview.h"

// No preview is ever loaded, so there is nothing to open, unload, stream or place.
void MapPreview::Open(const char*) {}
void MapPreview::Unload() {}
void MapPreview::StepTextureStream() {}
void MapPreview::CancelTextureStream() {}
void SetPreviewViewport(long, long, long, long) {}
