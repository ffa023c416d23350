#include "frontend/map_preview.h"

// No preview is ever loaded, so there is nothing to unload.
void MapPreview::Unload() {}
