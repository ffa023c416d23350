#include <cstddef>
#include <cstdint>
#include <string>

#include "game/maps/map_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  MapData map;
  std::string error;
  ReadMapFile("maps//fuzz.hxm", {data, size}, &map, &error);
  return 0;
}
