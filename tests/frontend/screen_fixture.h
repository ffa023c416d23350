// A working folder with texture files written by the test, an engine without a display, and
// the virtual clock, all put back as they were when the test ends.
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/veldrakon.h"
#include "platform/time.h"
#include "tests/fixtures/texpal_writer.h"
#include "tests/game_maps/working_folder.h"

namespace screen_test {

struct PaletteSize {
  uint32_t width, height, textures;
};

class ScreenFixture : public testing::Test {
protected:
  void SetUp() override {
    std::filesystem::create_directories(std::filesystem::path(folder.Path()) / "textures");
    static char options[] = "Do not verify quality, Do not enumerate device";
    engine = std::make_unique<VELDRAKON>(options);
    plat::VirtualClockEnable(kFrameMs);
  }
  void TearDown() override {
    engine.reset();
    plat::VirtualClockDisable();
  }

  // textures\<name>.tex with one palette of each size, every pixel grey.
  void WriteTextures(const std::string& name, const std::vector<PaletteSize>& palettes) {
    texpal_fixture::File file;
    for (const PaletteSize& p : palettes)
      file.records.push_back(
          texpal_fixture::Strip(p.width, p.height, p.textures, [](uint32_t, uint32_t, uint32_t) { return 0x808080u; }));
    ASSERT_TRUE(texpal_fixture::Save(folder.Path() + "/textures/" + name + ".tex", texpal_fixture::Write(file)));
  }

  static constexpr uint32_t kFrameMs = 16;
  WorkingFolder folder;
  std::unique_ptr<VELDRAKON> engine;
};

}  // namespace screen_test
