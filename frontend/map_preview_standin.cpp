#include "frontend/map_preview.h"

// Does the least its callers need until the map preview lands: nothing is loaded.
void MapPreview::Unload() {}
