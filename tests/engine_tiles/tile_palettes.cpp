/*
 * Makes palettes in memory and the engine that tile tests run on. Each pixel packs its frame, row
 * and column, so frame 2, row 3, column 5 is 0x020305, and a palette that fails to load comes back
 * as null.
 */
#include "tests/engine_tiles/tile_palettes.h"

#include <string>

#include "tests/engine_core/log_file.h"
#include "tests/fixtures/texpal_writer.h"

namespace tiles_test {

std::unique_ptr<TEXPAL> Palette(uint32_t size, uint32_t frames) {
  auto p = std::make_unique<TEXPAL>();
  const auto block = texpal_fixture::ImageBlock(texpal_fixture::Strip(
      size, size, frames, [](uint32_t f, uint32_t x, uint32_t y) { return f << 16 | y << 8 | x; }));
  if (p->Load("tiles\\strip.tex", 0, block.data(), static_cast<uint32_t>(block.size()), 1, 0, 0, 0, 0, nullptr, 0) != 0)
    return nullptr;
  return p;
}

std::unique_ptr<VELDRAKON> Engine() {
  EnterTestFolder();
  // Static, so the pointer given to the engine stays valid after this function returns.
  static char options[] = "Do not verify quality, Do not enumerate device";
  return std::make_unique<VELDRAKON>(options);
}

std::string LastError(VELDRAKON& engine) {
  std::string s = engine.GetLastError();
  const std::string frame = "\n(ERROR) ";
  return s.rfind(frame, 0) == 0 ? s.substr(frame.size()) : s;
}

}  // namespace tiles_test
