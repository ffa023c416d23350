/*
 * Gives arbitrary bytes to the text map reader and ignores whether it accepts them.
 */
#include <cstddef>
#include <cstdint>
#include <string>

#include "game/maps/text_map_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  TextMapData map;
  std::string error;
  ReadTextMap("pregame.hxm", {data, size}, &map, &error);
  return 0;
}
