// Any text given to the map compiler is either compiled or refused with messages, never a crash.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "tools/maps/map_compiler.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const maps::TextureShapes kShapes = {
      {"tiles.tex", {{45, 45, 6}, {45, 45, 16}, {45, 45, 16}, {45, 45, 4}, {45, 45, 6}}},
      {"bg.tex", {{128, 128, 4}}},
  };
  std::string text(reinterpret_cast<const char*>(data), size);
  maps::Compiled out;
  std::vector<std::string> messages;
  if (maps::CompileText(text, "fuzz.map", kShapes, &out, &messages)) {
    maps::Write(out.map);
    maps::WriteText(out.text);
  }
  return 0;
}
