// A stretched sprite on a device without hardware stretching: its palette is moved to system
// memory before the stretched blit (and only then), and the entry is still drawn stretched.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "engine/textures/texpal.h"
#include "engine/veldrakon.h"
#include "platform/display.h"
#include "platform/window.h"
#include "tests/engine_core/log_file.h"
#include "tests/fixtures/texpal_writer.h"
#include "tests/fixtures/vk_engine_access.h"
#include "tests/fixtures/windowed_engine.h"

namespace {

// Draws one stretch-capable sprite through whole engine frames at 32 bits and looks at the
// palette's priority and placement, the log and the pixels of the back buffer. The fixture loads
// two 32 x 32 textures as group 1, binds the second to the sprite's only frame and runs a frame
// with nothing queued, because the palette has to be active before a test starts. A test then sets
// the hardware stretching switch, queues entries with StretchBlt or Blt and draws them with the
// engine's Blt.
constexpr long kSize = 32;

// Puts the pixel together low byte first. It steps 4 bytes per pixel, so it fits 32-bit surfaces
// alone, and the caller keeps x and y inside the surface.
uint32_t Read(const plat::Surface& s, long x, long y) {
  uint32_t v = 0;
  const uint8_t* p = s.Pixels() + y * s.Pitch() + x * 4;
  for (int i = 0; i < 4; ++i) v |= uint32_t{p[i]} << (8 * i);
  return v;
}

class StretchedSprites : public ::testing::Test {
protected:
  void SetUp() override {
    EnterTestFolder();
    ASSERT_NO_FATAL_FAILURE(windowed_engine::Open("stretched sprites", 32, &window, &engine));
    texpal_fixture::File f;
    f.records.push_back(texpal_fixture::Strip(kSize, kSize, 2, [](uint32_t k, uint32_t x, uint32_t y) {
      // The top channel is 0x40 or 0x80, so no texel is 0 and a 0 in the cleared back buffer means
      // nothing was drawn there. The other two reach at most 0x10 + 31 * 6 = 202 and 0x08 + 31 * 6
      // = 194, so neither spills into its neighbour and every texel of a texture differs.
      return (0x40u + k * 0x40u) << 16 | (0x10u + x * 6u) << 8 | (0x08u + y * 6u);
    }));
    texpal_fixture::Save("stretch.tex", texpal_fixture::Write(f));
    ASSERT_EQ(engine->LoadTexturePalettes("stretch.tex", 1, TexLoadPriority::Highest, 1), kVkOk);
    ASSERT_EQ(engine->CreateLayers(1), kVkOk);
    ASSERT_EQ(engine->CreateSpriteBase(sprite, 0, 0, 1, SpriteCaps::Stretch), kVkOk);
    sprite->SetMapMode(SpriteMapMode::Ideal);
    ASSERT_EQ(sprite->BindFrame(0, 1, 0, 1), 1);
    ASSERT_EQ(engine->Blt(0), kVkOk);  // activates the palette
    palette = engine->its_GetPalette(1, 0);
    ASSERT_TRUE(palette && palette->IsActive());
  }
  void TearDown() override { windowed_engine::Close(window, &engine); }
  std::string Log() { return ReadFile("VELDRAKON_Log.txt"); }

  plat::Window* window = nullptr;
  std::unique_ptr<VELDRAKON> engine;
  ___VKSPRITE___* sprite = nullptr;
  TEXPAL* palette = nullptr;
};

TEST_F(StretchedSprites, OnlyAStretchedEntryWithoutHardwareStretchingMovesThePaletteToSystemMemory) {
  struct Case {
    const char* name;
    int hardwareStretch;
    float width, height;
    bool moved;
  };
  // The case that moves the palette stands last: the loop reads the palette's present priority and
  // the whole log, so an earlier move would still show in the cases that expect none.
  const Case cases[] = {
      {"hardware stretching", 1, 48, 40, false},
      {"unstretched entry", 0, 0, 0, false},
      {"one side only draws nothing", 0, 0, 10, false},
      {"stretched in software", 0, 48, 40, true},
  };
  const int32_t before = palette->GetPriority();
  // A moved palette is recognised by priority 0, so the starting value has to be something else
  // for the check to tell the two apart.
  ASSERT_NE(before, 0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    VkEngineAccess::HardwareStretch(*engine) = c.hardwareStretch;
    ASSERT_EQ(sprite->StretchBlt(100.0f, 50.0f, c.width, c.height, 0), 1);
    ASSERT_EQ(engine->Blt(0), kVkOk);
    EXPECT_EQ(palette->GetPriority(), c.moved ? 0 : before);
    EXPECT_EQ(Log().find("Activation... MOVED TO SYSTEM") != std::string::npos, c.moved);
  }
  EXPECT_TRUE(palette->IsActive());
  EXPECT_EQ(palette->Surface()->Placement(), plat::MemoryPlacement::System);
}

TEST_F(StretchedSprites, TheMovedPaletteStillDrawsTheEntryStretched) {
  VkEngineAccess::HardwareStretch(*engine) = 0;
  plat::Surface* back = VkEngineAccess::BackBuffer(*engine);
  ASSERT_EQ(back->Fill(nullptr, 0), plat::Result::Ok);
  ASSERT_EQ(sprite->StretchBlt(100.0f, 50.0f, 64.0f, 48.0f, 0), 1);
  ASSERT_EQ(engine->Blt(0), kVkOk);
  ASSERT_EQ(palette->GetPriority(), 0);
  const RECT& frame = palette->FrameRect(1);
  // Coordinates are relative to texture 1, the one bound to the frame. The surface is asked for at
  // each call, so the texels come from the palette as it is after its move.
  const auto texel = [&](long x, long y) { return Read(*palette->Surface(), frame.left + x, frame.top + y); };
  // 32 x 32 drawn at 64 x 48: destination (x, y) shows texel (x / 2, y * 2 / 3).
  for (long y = 0; y < 48; ++y)
    for (long x = 0; x < 64; ++x) ASSERT_EQ(Read(*back, 100 + x, 50 + y), texel(x / 2, y * 2 / 3)) << x << "," << y;
  // The picture covers columns 100 to 163 and rows 50 to 97; the first column to its right and the
  // first row below it still hold the fill.
  EXPECT_EQ(Read(*back, 164, 50), 0u);
  EXPECT_EQ(Read(*back, 100, 98), 0u);
}

// Entries whose position or stretched size is not a number, or lies beyond any surface, have no
// pixels: they are passed over and the frame goes on.
TEST_F(StretchedSprites, EntriesWithoutAPixelPositionOrSizeDrawNothing) {
  VkEngineAccess::HardwareStretch(*engine) = 1;
  plat::Surface* back = VkEngineAccess::BackBuffer(*engine);
  ASSERT_EQ(back->Fill(nullptr, 0), plat::Result::Ok);
  const float inf = INFINITY, nan = NAN;
  // Queueing accepts these values and answers 1; they are dropped when the frame is drawn. 1e30
  // and 3e12 are finite but far beyond a 32-bit coordinate.
  ASSERT_EQ(sprite->StretchBlt(100.0f, 50.0f, inf, 48.0f, 0), 1);
  ASSERT_EQ(sprite->StretchBlt(100.0f, 50.0f, nan, 10.0f, 0), 1);
  ASSERT_EQ(sprite->StretchBlt(100.0f, 50.0f, 1e30f, 1e30f, 0), 1);
  ASSERT_EQ(sprite->Blt(nan, 50.0f, 0), 1);
  ASSERT_EQ(sprite->Blt(100.0f, -inf, 0), 1);
  ASSERT_EQ(sprite->Blt(3e12f, 50.0f, 0), 1);
  ASSERT_EQ(engine->Blt(0), kVkOk);
  long drawn = 0;
  // Scans the whole back buffer, so a pixel drawn at a wrong place counts as well.
  for (long y = 0; y < back->Height(); ++y)
    for (long x = 0; x < back->Width(); ++x) drawn += Read(*back, x, y) != 0;
  EXPECT_EQ(drawn, 0);
  ASSERT_EQ(sprite->StretchBlt(100.0f, 50.0f, 64.0f, 48.0f, 0), 1);  // the same sprite still draws
  ASSERT_EQ(engine->Blt(0), kVkOk);
  EXPECT_NE(Read(*back, 100, 50), 0u);
}

}  // namespace
