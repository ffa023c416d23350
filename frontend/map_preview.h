// MapPreview: the host and practice screens' live map preview.
#pragma once

namespace MapPreview {
void Unload();
}
