// Every reader of the content tools gets the same bytes; none may crash or read out of bounds.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "formats/bmp/bmp.h"
#include "formats/map/map_file.h"
#include "formats/texpal/palettes.h"
#include "formats/tilemap/tilemap_blob.h"
#include "tools/sound/wav.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::span<const uint8_t> bytes(data, size);
  std::string error;
  std::vector<texpal::Palette> palettes;
  texpal::ReadFile(bytes, &palettes, &error);
  tilemap::Blob blob;
  tilemap::Read(bytes, &blob, &error);
  maps::MapFile map;
  if (maps::Read(bytes, &map, &error))
    for (const auto& layer : map.layers) tilemap::Read(layer.blob, &blob, &error);
  maps::TextMap text;
  maps::ReadText(bytes, &text, &error);
  sound::Wav wav;
  sound::ReadWav(bytes, &wav, &error);
  bmp::Image image;
  bmp::Read(bytes, &image, &error);
  return 0;
}
