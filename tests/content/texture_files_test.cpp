// Every texture file the game loads is read back and its palettes and frames counted against
// what the game indexes.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "formats/texpal/palettes.h"
#include "tests/content/content_dir.h"

namespace {

constexpr int kAny = 1;  // at least one frame

// The position in minFrames is the palette number. With exact set, both the number of palettes and
// each frame count must match; otherwise they are lower limits and further palettes go uncounted.
struct TextureCase {
  const char* file;
  std::vector<int> minFrames;  // per palette; the palette count must be at least the list's length
  bool exact;                  // the counts are the game's exact counts
  bool sharp;                  // glyphs and interface art: filter 4, forced
};

// The parentheses matter: this is five palettes of 49 frames, while braces would make a list of
// the two numbers 5 and 49. It must stay above kTextures, which copies it during initialisation in
// file order.
const std::vector<int> kMechs(5, 49);

// A braced list gives one number per palette, so {13} is a single palette of 13 frames, whereas
// std::vector<int>(30, kAny) is thirty palettes with at least one frame each.
const TextureCase kTextures[] = {
    {"mechs.tex", kMechs, true, false},
    {"projectiles.tex", {4, 8, 16, 6, 4, 4, 6, 6, 3}, true, false},
    {"spawns.tex", std::vector<int>(30, kAny), false, false},
    {"cursors.tex", {13}, true, true},
    {"particles.tex",
     {kAny, kAny, kAny, kAny, kAny, kAny, kAny, kAny, kAny, kAny, kAny,
      kAny, kAny, kAny, kAny, kAny, 20,   5,    kAny, 2,    kAny},
     false,
     false},
    {"spawnpoints.tex", std::vector<int>(12, kAny), false, false},
    {"misc.tex", std::vector<int>(4, kAny), false, false},
    {"MenuFont.tex", {26, 27, 26, 27, 11, 276, 69}, true, true},
    {"GameFont.tex", {26, 27, 26, 27, 11, 276, 69}, true, true},
    {"Buttons.tex", {2, 4}, false, true},
    {"MechPreview.tex", {5}, false, false},
    {"MapBoarder.tex", {2, 2}, false, true},
    {"PopupWindows.tex", {3, 2}, false, true},
    {"border.tex", {2, 2}, false, true},
    {"Oxbellow.tex", {kAny}, false, false},
    {"Ruskell.tex", {kAny}, false, false},
    {"TextBoarder.tex", {1, 2, 1}, true, true},
    {"dashbox_new.tex", {1, 1, 2, 27, 1}, true, true},
    {"RADAR.tex", {1, 2, 2, 138, 138, 256}, true, true},
    {"LoadScreen.tex", {kAny}, false, false},
    {"loading.tex", {kAny, kAny, kAny}, false, true},
    {"levelload.tex", {kAny}, false, true},
    {"connect.tex", {kAny, kAny}, false, true},
    // Map tile sets: floor, walls and mirror walls by neighbour mask, one-way walls, vents.
    {"tiles_foundry.tex", {kAny, 16, 16, 4, 2}, false, false},
    {"tiles_reactor.tex", {kAny, 16, 16, 4, 2}, false, false},
    {"tiles_docks.tex", {kAny, 16, 16, 4, 2}, false, false},
    {"bg_pit.tex", {kAny}, false, false},
    {"bg_city.tex", {kAny}, false, false},
    {"detail_steam.tex", {kAny}, false, false},
    {"detail_sparks.tex", {kAny}, false, false},
};

// Checks from folder to table only. The opposite direction is covered by the tests that load every
// table entry, where a missing file fails to read.
TEST(TextureFiles, EveryGeneratedFileIsInTheTable) {
  std::set<std::string> known;
  for (const auto& c : kTextures) known.insert(c.file);
  for (const auto& e : std::filesystem::directory_iterator(ContentPath("textures")))
    EXPECT_TRUE(known.count(e.path().filename().string())) << e.path().filename().string();
  // A file listed twice would shrink the set below the length of the table.
  EXPECT_EQ(known.size(), std::size(kTextures));
}

// A failed read is recorded but does not stop the caller, so tests that index the result assert on
// its size first.
std::vector<texpal::Palette> Load(const std::string& file) {
  std::vector<texpal::Palette> palettes;
  std::string error;
  EXPECT_TRUE(texpal::ReadFileFrom(ContentPath("textures/" + file), &palettes, &error)) << error;
  return palettes;
}

TEST(TextureFiles, PaletteAndFrameCountsCoverWhatTheGameIndexes) {
  for (const auto& c : kTextures) {
    SCOPED_TRACE(c.file);
    auto palettes = Load(c.file);
    // Has to stop the test, since the loop below indexes one palette for each listed count.
    ASSERT_GE(palettes.size(), c.minFrames.size());
    if (c.exact) {
      EXPECT_EQ(palettes.size(), c.minFrames.size());
    }
    for (size_t p = 0; p < c.minFrames.size(); ++p) {
      SCOPED_TRACE("palette " + std::to_string(p));
      if (c.exact) {
        EXPECT_EQ(palettes[p].FrameCount(), static_cast<uint32_t>(c.minFrames[p]));
      } else {
        EXPECT_GE(palettes[p].FrameCount(), static_cast<uint32_t>(c.minFrames[p]));
      }
    }
  }
}

TEST(TextureFiles, FilesAreStripsWithCleanPixelsAndExactBlockLengths) {
  for (const auto& c : kTextures) {
    SCOPED_TRACE(c.file);
    auto bytes = ReadContent(ContentPath(std::string("textures/") + c.file));
    auto palettes = Load(c.file);
    // Rebuilds the file length from what was read: the magic and 4 more bytes, then two headers
    // and the pixels for each palette. Equality leaves no room for missing or trailing bytes.
    size_t expected = texpal::kMagicBytes + 4;
    for (const auto& p : palettes) {
      // A strip is one frame wide with its frames stacked downwards, so the image height must be a
      // whole number of frames.
      EXPECT_EQ(p.imageWidth, p.frameWidth);
      EXPECT_EQ(p.imageHeight % p.frameHeight, 0u);
      EXPECT_TRUE(p.transparency == 1 || p.transparency == 2 || p.transparency == 4 || p.transparency == 8);
      // The top byte of a pixel must be empty: 0x00123456 passes and 0xFF123456 fails. ASSERT ends
      // the test at the first bad pixel instead of reporting thousands.
      for (uint32_t px : p.pixels) ASSERT_EQ(px >> 24, 0u);
      // Pixels take 4 bytes each, so a palette of 49 frames of 45 by 45 adds 396,900 bytes besides
      // its headers.
      expected += texpal::kRecordHeaderBytes + texpal::kImageHeaderBytes + 4 * p.pixels.size();
    }
    EXPECT_EQ(bytes.size(), expected);
  }
}

TEST(TextureFiles, GlyphsAndInterfaceArtAreForcedSharp) {
  for (const auto& c : kTextures) {
    if (!c.sharp) continue;
    SCOPED_TRACE(c.file);
    for (const auto& p : Load(c.file)) {
      EXPECT_EQ(p.forceFilter, 1u);
      EXPECT_EQ(p.forcedFilter, static_cast<uint32_t>(texpal::kNoFilter));
    }
  }
}

TEST(TextureFiles, ColourKeyedFramesKeepSomethingVisible) {
  // A frame that came out wholly transparent would be an invisible sprite in the game.
  for (const char* file : {"mechs.tex", "projectiles.tex", "cursors.tex", "MechPreview.tex", "misc.tex"}) {
    SCOPED_TRACE(file);
    for (const auto& p : Load(file)) {
      // Pixels in one frame, which is also the distance between frames: with 45 by 45 frames,
      // frame 2 starts at pixel 4050.
      size_t n = static_cast<size_t>(p.frameWidth) * p.frameHeight;
      for (uint32_t f = 0; f < p.FrameCount(); ++f) {
        size_t opaque = 0;
        // Zero is the see-through value, so pure black counts as transparent here.
        for (size_t i = 0; i < n; ++i) opaque += p.pixels[f * n + i] != 0;
        EXPECT_GT(opaque, 0u) << "frame " << f;
      }
    }
  }
}

TEST(TextureFiles, TheFiveMechModelsLookDifferent) {
  auto mechs = Load("mechs.tex");
  ASSERT_EQ(mechs.size(), 5u);
  // One frame of 45 by 45, so only the first frame of each model is compared.
  size_t n = 45 * 45;
  for (size_t a = 0; a < mechs.size(); ++a)
    for (size_t b = a + 1; b < mechs.size(); ++b) {
      size_t differ = 0;
      // Counts pixels that are visible in one model and empty in the other. Colour plays no part:
      // the same shape repainted would score 0.
      for (size_t i = 0; i < n; ++i) differ += (mechs[a].pixels[i] != 0) != (mechs[b].pixels[i] != 0);
      EXPECT_GT(differ, 100u) << "standing silhouettes of models " << a << " and " << b;
    }
}

TEST(TextureFiles, MechsFaceDownBecauseTheGameTurnsThemByAimPlus90Degrees) {
  // The guns reach out toward the facing, so a standing mech's ink lies mostly below centre.
  for (const auto& p : Load("mechs.tex")) {
    // Averages the row numbers of the visible pixels in the first frame. With 45 rows, a figure
    // that is even from top to bottom averages 22 and fails against 22.5, so the weight must truly
    // lie lower.
    double sumY = 0, count = 0;
    for (uint32_t y = 0; y < p.frameHeight; ++y)
      for (uint32_t x = 0; x < p.frameWidth; ++x)
        if (p.pixels[y * p.frameWidth + x]) sumY += y, ++count;
    // Also protects the division below from an empty frame.
    ASSERT_GT(count, 0);
    EXPECT_GT(sumY / count, p.frameHeight / 2.0);
  }
}

TEST(TextureFiles, LoadScreenFillsTheIdealScreen) {
  auto p = Load("LoadScreen.tex");
  // The checks below read the first palette, so an empty result has to end the test here.
  ASSERT_FALSE(p.empty());
  EXPECT_EQ(p[0].frameWidth, 1024u);
  EXPECT_EQ(p[0].frameHeight, 768u);
}

}  // namespace
