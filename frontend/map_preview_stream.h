// The map preview's texture stream: one texture-palette file read at a time on the loader
// thread, installed on the main thread at the first menu frame after its read ended.
#pragma once
#include <string>
#include <vector>

struct PreviewTexture {
  long group = 0;
  std::string path;  // "textures\<name>"
};

// Replaces what is left to stream; the caller has cancelled the read that was running.
void SetPreviewTextureStream(std::vector<PreviewTexture> textures);
