/*
 * Checks how an image takes in a block of header and pixels, copies itself, validates its settings
 * and builds its colour tables. Setters return null on success and a message on refusal, so the
 * tests compare both the text and the state left behind. World gamma is static and shared by all
 * images, so a test that changes it sets it back to 1, 1, 1 before it ends.
 */
#include "engine/textures/teximage.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <thread>
#include <vector>

#include "tests/fixtures/texpal_writer.h"

namespace {

// The number of pixels written is independent of w and h, so a block can be shorter than its
// header claims. Pixel i is 0x00010203 times i + 1, which makes pixel 1 equal 0x00020406.
std::vector<uint8_t> Block(uint32_t w, uint32_t h, uint32_t fw, uint32_t fh, size_t pixelsWritten) {
  texpal_fixture::Record r;
  r.imageWidth = w;
  r.imageHeight = h;
  r.frameWidth = fw;
  r.frameHeight = fh;
  for (size_t i = 0; i < pixelsWritten; ++i) r.pixels.push_back(static_cast<uint32_t>(0x00010203 * (i + 1)));
  return texpal_fixture::ImageBlock(r);
}

// Building a std::string from a null pointer is undefined, so a missing message becomes readable
// text and the comparison fails normally.
std::string Text(const char* m) { return m == nullptr ? "(null)" : m; }

struct BlockCase {
  const char* what;
  std::vector<uint8_t> block;
  uint32_t length;  // as passed; may differ from the bytes held
  const char* message;
};

// A block needs 16 header bytes plus 4 for each pixel: 2 x 2 needs 32, so 28 is refused. An
// all-zero header passes that check because no pixels need no bytes, and its message shows that a
// zero frame height is reported before a zero frame width.
TEST(TexImageSetImage, ChecksRunInOrderAndChangeNothing) {
  const std::vector<uint8_t> zeros(16, 0);
  const std::vector<BlockCase> cases = {
      {"no header", zeros, 15, "Invalid file format... no header provided for image."},
      {"pixels missing", Block(2, 2, 2, 1, 3), 28, "Invalid file format... bitmap dimensions are incorrect."},
      {"length negative as signed", Block(1, 1, 1, 1, 1), 0x80000010u,
       "Invalid file format... bitmap dimensions are incorrect."},
      // 0x40000000 x 4 x 4 bytes would wrap a 32-bit product to 0.
      {"product wraps in 32 bits", Block(0x40000000u, 4, 1, 1, 0), 16,
       "Invalid file format... bitmap dimensions are incorrect."},
      {"frame wider than image", Block(2, 2, 3, 1, 4), 32, "The frame width specified is invalid."},
      {"frame taller than image", Block(2, 2, 2, 3, 4), 32, "The frame height specified is invalid."},
      {"all sizes zero", zeros, 16, "The frame height specified is invalid."},
      {"frame height zero", Block(2, 2, 2, 0, 4), 32, "The frame height specified is invalid."},
      {"frame width zero", Block(2, 2, 0, 1, 4), 32, "The frame width specified is invalid."},
  };
  for (const auto& c : cases) {
    TEXIMAGE image;
    // A valid 1 x 1 image is loaded first, so the width and loaded checks below show that a
    // refused block leaves it in place. The block is a temporary that dies with this statement, so
    // the pixels must be copied, hence the 1.
    ASSERT_EQ(image.SetImage(Block(1, 1, 1, 1, 1).data(), 20, 1), nullptr);
    EXPECT_EQ(Text(image.SetImage(c.block.data(), c.length, 1)), c.message) << c.what;
    EXPECT_EQ(image.GetWidth(), 1u) << c.what;
    EXPECT_EQ(image.IsLoaded(), 1) << c.what;
  }
}

// The last argument chooses between an own copy (1) and a pointer into the caller's block just
// past the 16 byte header (0). A referenced block has to outlive the image.
TEST(TexImageSetImage, CopiesOrReferencesThePixels) {
  const std::vector<uint8_t> block = Block(2, 4, 2, 2, 8);
  TEXIMAGE copied, referenced;
  ASSERT_EQ(copied.SetImage(block.data(), static_cast<uint32_t>(block.size()), 1), nullptr);
  ASSERT_EQ(referenced.SetImage(block.data(), static_cast<uint32_t>(block.size()), 0), nullptr);
  EXPECT_EQ(copied.OwnsPixels(), 1);
  EXPECT_NE(static_cast<const void*>(copied.Pixels()), static_cast<const void*>(block.data() + 16));
  EXPECT_EQ(referenced.OwnsPixels(), 0);
  EXPECT_EQ(static_cast<const void*>(referenced.Pixels()), static_cast<const void*>(block.data() + 16));
  for (uint32_t i = 0; i < 8; ++i) EXPECT_EQ(copied.Pixels()[i], 0x00010203u * (i + 1));
  EXPECT_EQ(copied.GetFrameWidth(), 2u);
  EXPECT_EQ(copied.GetFrameHeight(), 2u);
  EXPECT_EQ(copied.GetHeight(), 4u);
}

TEST(TexImageSetImage, MisalignedBlockIsCopiedEvenWhenAskedToReference) {
  const std::vector<uint8_t> block = Block(1, 2, 1, 1, 2);
  std::vector<uint8_t> shifted(block.size() + 1);
  // Starting one byte later puts the pixels at an address not aligned for uint32_t. Such a block
  // is copied although 0 asks for a reference.
  std::memcpy(shifted.data() + 1, block.data(), block.size());
  TEXIMAGE image;
  ASSERT_EQ(image.SetImage(shifted.data() + 1, static_cast<uint32_t>(block.size()), 0), nullptr);
  EXPECT_EQ(image.OwnsPixels(), 1);
  EXPECT_EQ(image.Pixels()[1], 0x00020406u);
}

TEST(TexImageCopy, DuplicatesOwnedPixelsAndSharesReferencedOnes) {
  const std::vector<uint8_t> block = Block(1, 2, 1, 1, 2);
  TEXIMAGE owned, referenced;
  owned.SetImage(block.data(), static_cast<uint32_t>(block.size()), 1);
  referenced.SetImage(block.data(), static_cast<uint32_t>(block.size()), 0);
  TEXIMAGE a, b;
  a = owned;
  b = referenced;
  EXPECT_NE(a.Pixels(), owned.Pixels());
  EXPECT_EQ(a.Pixels()[1], owned.Pixels()[1]);
  EXPECT_EQ(b.Pixels(), referenced.Pixels());
  // Freeing the source shows that the copy has its own pixels. The source is then no longer
  // loaded, but its ownership flag stays 1.
  owned.FreePixels();
  EXPECT_EQ(owned.IsLoaded(), 0);
  EXPECT_EQ(owned.OwnsPixels(), 1);
  EXPECT_EQ(a.Pixels()[0], 0x00010203u);
}

// Method 1 sets only the colour key, 2 only pseudo transparency, 3 both and 0 neither. Cases that
// start from 3 make a cleared flag visible: the refused 7 still ends with pseudo transparency 0
// and the key at 1.
TEST(TexImageSettings, TransparencyMethods) {
  struct Case {
    int before, method;
    int pseudo, key;
    bool ok;
  };
  const Case cases[] = {
      {3, 0, 0, 0, true}, {0, 1, 0, 1, true},  {0, 2, 1, 0, true},
      {0, 3, 1, 1, true}, {3, 7, 0, 1, false}, {0, -1, 0, 0, false},
  };
  for (const auto& c : cases) {
    TEXIMAGE image;
    image.SetTransparencyMethod(c.before);
    const char* m = image.SetTransparencyMethod(c.method);
    EXPECT_EQ(m == nullptr, c.ok) << c.method;
    if (!c.ok) {
      EXPECT_STREQ(m, "An invalid transparancy method was specified.");
    }
    EXPECT_EQ(image.PseudoTransparency(), c.pseudo) << c.method;
    EXPECT_EQ(image.ColourKey(), c.key) << c.method;
  }
}

TEST(TexImageSettings, FilterAndAntialiasAcceptOnlyTheirValues) {
  TEXIMAGE image;
  for (int m : {1, 2, 4, 8}) EXPECT_EQ(image.SetFilterMethod(m), nullptr);
  EXPECT_STREQ(image.SetFilterMethod(3), "An invalid filter method was specified.");
  // The refused 3 leaves the last accepted value, 8, in place.
  EXPECT_EQ(image.FilterMethod(), 8);
  EXPECT_EQ(image.SetAntialiasMethod(1), nullptr);
  EXPECT_STREQ(image.SetAntialiasMethod(2), "An invalid Antialias method was specified.");
  EXPECT_EQ(image.AntialiasMethod(), 1);
}

// With factors of 1 an entry equals its index, limited to 255, so index 300 gives 255. Keyed
// tables also raise low results to 8, so 3 becomes 8 there and stays 3 in a plain table.
TEST(TexImageTables, IdentityClampsAndKeyedFloor) {
  TEXIMAGE image;
  EXPECT_EQ(image.RedTable()[300], 255);
  EXPECT_EQ(image.KeyedRedTable()[3], 8);
  EXPECT_EQ(image.BlueTable()[3], 3);
  EXPECT_EQ(image.GreenTable()[200], 200);
  EXPECT_EQ(image.OwnFactorsSet(), 0);
}

// Zero is a valid factor: plain entries all drop to 0, while keyed ones stop at their floor of 8.
TEST(TexImageTables, ZeroFactorsAreAccepted) {
  TEXIMAGE image;
  EXPECT_EQ(image.SetGamma(0, 0, 0), nullptr);
  EXPECT_EQ(image.OwnFactorsSet(), 1);
  for (uint32_t i = 0; i < TEXIMAGE::kTableSize; ++i) {
    EXPECT_EQ(image.RedTable()[i], 0);
    EXPECT_EQ(image.KeyedBlueTable()[i], 8);
  }
}

TEST(TexImageTables, RoundToNearestEvenPerChannel) {
  TEXIMAGE image;
  // These factors are exact in binary, so the products fall exactly on a half and expose the
  // rounding rule. Rounding halves up would turn 2.5 into 3.
  ASSERT_EQ(image.SetGamma(0.5f, 1.5f, 0.25f), nullptr);
  // 5 x 0.5 = 2.5 rounds to 2, 7 x 0.5 = 3.5 rounds to 4; 6 x 0.25 = 1.5 rounds to 2.
  EXPECT_EQ(image.RedTable()[5], 2);
  EXPECT_EQ(image.RedTable()[7], 4);
  EXPECT_EQ(image.BlueTable()[6], 2);
  EXPECT_EQ(image.GreenTable()[171], 255);   // 256.5 clamps
  EXPECT_EQ(image.GreenTable()[169], 254);   // 253.5 rounds to 254
  EXPECT_EQ(image.KeyedGreenTable()[5], 8);  // 7.5 rounds to 8
}

TEST(TexImageTables, NegativeOrNanFactorsAreRefused) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // Each case spoils a different channel, so all three have to be checked. NaN compares false with
  // every number, so a plain test for less than zero would let it through.
  const float cases[][3] = {{-1, 1, 1}, {1, -0.5f, 1}, {1, 1, nan}};
  for (const auto& c : cases) {
    TEXIMAGE image;
    EXPECT_STREQ(image.SetGamma(c[0], c[1], c[2]), "World gamma corection values must be greater than 0");
    EXPECT_EQ(image.RedFactor(), 1.0f);
    EXPECT_STREQ(TEXIMAGE::SetWorldGamma(c[0], c[1], c[2]), "World gamma corection values must be greater than 0");
  }
}

TEST(TexImageTables, AnInfiniteFactorSaturatesEveryEntryButBlack) {
  const float inf = std::numeric_limits<float>::infinity();
  TEXIMAGE image;
  ASSERT_EQ(image.SetGamma(inf, 1, 1), nullptr);
  // 0 x infinity is not a number: black stays black, and keyed black keeps its floor of 8.
  EXPECT_EQ(image.RedTable()[0], 0);
  EXPECT_EQ(image.KeyedRedTable()[0], 8);
  EXPECT_EQ(image.RedTable()[1], 255);
  EXPECT_EQ(image.KeyedRedTable()[511], 255);
  EXPECT_EQ(image.GreenTable()[100], 100);
  ASSERT_EQ(TEXIMAGE::SetWorldGamma(1, inf, 1), nullptr);
  TEXIMAGE world;
  EXPECT_EQ(world.KeyedGreenTable()[0], 8);
  EXPECT_EQ(world.GreenTable()[2], 255);
  // The world factors outlive this test, and an infinite green would saturate the tables of images
  // made later.
  ASSERT_EQ(TEXIMAGE::SetWorldGamma(1, 1, 1), nullptr);
}

TEST(TexImageWorldGamma, SetGetAndFlag) {
  ASSERT_EQ(TEXIMAGE::SetWorldGamma(0.5f, 1, 1), nullptr);
  float r = 0, g = 0, b = 0;
  EXPECT_EQ(TEXIMAGE::GetWorldGamma(&r, &g, &b), 0);
  EXPECT_EQ(r, 0.5f);
  EXPECT_EQ(g, 1.0f);
  EXPECT_EQ(b, 1.0f);
  EXPECT_TRUE(TEXIMAGE::WorldGammaSet());
  // The red factor is world 0.5 times own 1, so entry 100 becomes 50, while blue keeps 100.
  TEXIMAGE image;  // tables combine world and own factors
  EXPECT_EQ(image.RedTable()[100], 50);
  EXPECT_EQ(image.BlueTable()[100], 100);
  ASSERT_EQ(TEXIMAGE::SetWorldGamma(1, 1, 1), nullptr);
  EXPECT_FALSE(TEXIMAGE::WorldGammaSet());
  EXPECT_EQ(image.RedTable()[100], 50);  // kept until the next SetGamma
  image.SetGamma(1, 1, 1);
  EXPECT_EQ(image.RedTable()[100], 100);
  // Null may be passed for a channel the caller does not want.
  EXPECT_EQ(TEXIMAGE::GetWorldGamma(nullptr, &g, nullptr), 0);
}

// The other thread provokes a different message and is joined before the first one is read. With a
// shared buffer, mine would now show the antialias text.
TEST(TexImageMessages, EachThreadHasItsOwnBuffer) {
  TEXIMAGE image;
  const char* mine = image.SetFilterMethod(3);
  std::thread other([] {
    TEXIMAGE t;
    t.SetAntialiasMethod(5);
  });
  other.join();
  EXPECT_STREQ(mine, "An invalid filter method was specified.");
}

}  // namespace
