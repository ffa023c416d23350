// Every reader of the content tools gets the same bytes; none may crash or read out of bounds.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "tools/bmp/bmp.h"
#include "tools/maps/map_file.h"
#include "tools/sound/wav.h"
#include "tools/texpal/texpal.h"
#include "tools/tilemap/tilemap_blob.h"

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
    bmp::Read24(bytes, &image, &error);
    return 0;
}
