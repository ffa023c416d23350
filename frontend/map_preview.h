// MapPreview: the host and practice screens' live map preview.
#pragma once

namespace MapPreview {
void Unload();
// One step of the preview's texture stream, once per menu frame.
void StepTextureStream();
// Stops the stream while the menu slides out before a match.
void CancelTextureStream();
}  // namespace MapPreview
