#include "frontend/map_preview.h"

// No preview is ever loaded, so there is nothing to unload or stream.
void MapPreview::Unload() {}
void MapPreview::StepTextureStream() {}
void MapPreview::CancelTextureStream() {}
