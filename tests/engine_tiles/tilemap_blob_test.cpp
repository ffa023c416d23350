// The tile-map blob through the engine's save and load, and the reader's refusals.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "engine/tiles/tilemap.h"
#include "formats/bytes/little_endian.h"
#include "tests/engine_tiles/tile_palettes.h"

namespace {

using tiles_test::LastError;

constexpr char kMagic[48] = "This is a valid VELDRAKON tilemap file!!!!!!!!!";

std::vector<uint8_t> Blob(std::initializer_list<int32_t> words) {
  std::vector<uint8_t> b(kMagic, kMagic + 48);
  for (int32_t w : words) {
    b.resize(b.size() + 4);
    formats::StoreU32(b.data() + b.size() - 4, static_cast<uint32_t>(w));
  }
  return b;
}

class TileBlob : public ::testing::Test {
protected:
  void SetUp() override {
    engine = tiles_test::Engine();
    ASSERT_EQ(engine->CreateLayers(2), 0);
  }
  // A 2 x 1 map: tile 0 has two further frames of a group that is not loaded, tile 1 is empty.
  void BuildTwoByOne() {
    ASSERT_EQ(engine->SetTileMapProperties(0, 2, 1, 32, 32, 1), 0);
    for (int32_t k = 0; k < 3; ++k) {
      tag_TILEDESC d;
      d.group = 7;
      d.palette = 1;
      d.texture = 4 + k;
      d.animated = k > 0;
      d.timed = 1;
      d.frameTime = 100;
      ASSERT_EQ(engine->SetTile(0, 0, 0, &d), 0);
      EXPECT_EQ(d.texPal, nullptr);
    }
  }
  std::unique_ptr<VELDRAKON> engine;
};

TEST_F(TileBlob, TwoByOneMapIs156BytesAndLoadsBackTheSame) {
  BuildTwoByOne();
  EXPECT_EQ(engine->SaveTileMap(0, nullptr, 0), 156u);
  std::vector<uint8_t> blob(200, 0xEE);
  ASSERT_EQ(engine->SaveTileMap(0, blob.data(), 200), 156u);
  EXPECT_EQ(blob[156], 0xEE);
  EXPECT_EQ(formats::LoadI32(blob.data() + 48 + 16), 2);   // tile count
  EXPECT_EQ(formats::LoadI32(blob.data() + 68 + 28), 2);   // further frames of tile 0
  EXPECT_EQ(formats::LoadI32(blob.data() + 124 + 4), -1);  // tile 1 is empty
  EXPECT_EQ(formats::LoadI32(blob.data() + 124 + 28), 0);
  EXPECT_EQ(engine->LoadTileMap(1, blob.data(), 156), 156u);
  std::vector<uint8_t> again(156);
  ASSERT_EQ(engine->SaveTileMap(1, again.data(), 156), 156u);
  EXPECT_EQ(0, std::memcmp(again.data(), blob.data(), 156));
  tag_TILEDESC out;
  ASSERT_EQ(engine->GetTile(1, 0L, &out, 2), 0);
  EXPECT_EQ(out.texture, 6);  // the texture waiting for its group
  EXPECT_EQ(out.group, 7);
}

TEST_F(TileBlob, ShortDestinationFailsWithoutWritingPastIt) {
  BuildTwoByOne();
  for (long size : {47L, 60L, 100L, 155L}) {
    std::vector<uint8_t> blob(200, 0xEE);
    EXPECT_EQ(engine->SaveTileMap(0, blob.data(), size), 0u) << size;
    EXPECT_EQ(blob[static_cast<size_t>(size)], 0xEE) << size;
  }
  EXPECT_EQ(LastError(*engine), "Unable to save tile map for layer 0.");
}

TEST_F(TileBlob, HeaderRefusalsLeaveAnEmptyMap) {
  struct Case {
    std::vector<uint8_t> blob;
    unsigned long result;
    long width;        // of the map afterwards
    const char* text;  // null: only refused
  };
  const char* premature =
      "Cannot load tile map: premature end of map buffer was encountered (buffer is not as long as header "
      "indicates.)";
  const Case cases[] = {
      {Blob({3, 2, 32, 32, 5}), 0, 0,
       "Cannot load tile map: map width:(3) and height:(2) is not equal to the number of tiles:(5) in map."},
      {Blob({3, 2, 32, 32, -1}), 0, 0, "Cannot load tile map: number of tiles in a layer cannot be less than zero."},
      {Blob({1, 1, -4, 32, 1}), 0, 0, "Cannot load tile map: tile width (-4) must be greater than zero."},
      {Blob({1, 1, 4, -5, 1}), 0, 0, "Cannot load tile map: tile height (-5) must be greater than zero."},
      {Blob({-2, -3, 32, 32, 6}), 0, 0, nullptr},
      {Blob({65536, 65536, 32, 32, 0}), 20, 0, nullptr},       // no tiles: an empty map
      {Blob({65536, 65536, 32, 32, 1 << 16}), 0, 0, nullptr},  // the product overflows 32 bits
      {Blob({4096, 8192, 32, 32, 4096 * 8192}), 0, 0, nullptr},
      {Blob({1, 1, 70000, 32, 1}), 0, 0, nullptr},
      // A body that cannot hold the header's tile records is refused before the tiles exist.
      {Blob({2, 1, 32, 32, 2, 0, 0, 0, 1, 0, 0, 100, 0}), 0, 0, premature},
      {Blob({4096, 4096, 32, 32, 4096 * 4096}), 0, 0, premature},
      {Blob({1, 1, 32, 32, 1, 0, 0, 0, 1, 0, 0, 100, 0x7FFFFFFF, 0, 0, 0}), 0, 1, premature},
  };
  for (const Case& c : cases) {
    TILEMAP m;
    m.Resize(4, 4);
    EXPECT_EQ(m.Load(TileMapTextures{}, c.blob.data() + 48, static_cast<long>(c.blob.size()) - 48, nullptr), c.result);
    if (c.text) {
      EXPECT_EQ(LastError(*engine), c.text);
    }
    EXPECT_EQ(m.GetWidth(), c.width);
    EXPECT_EQ(m.TileCount(), c.width == 0 ? 0 : m.GetWidth() * m.GetHeight());
  }
}

TEST_F(TileBlob, WrongMagicChangesNothing) {
  BuildTwoByOne();
  std::vector<uint8_t> blob(156);
  ASSERT_EQ(engine->SaveTileMap(0, blob.data(), 156), 156u);
  blob[10] ^= 0x20;
  EXPECT_EQ(engine->LoadTileMap(0, blob.data(), 156), 0u);
  EXPECT_EQ(LastError(*engine),
            "LoadTileMap() was passed an invalid map description: unable to load tile map for layer 0.");
  EXPECT_EQ(engine->GetTileMapWidth(0), 2);
  EXPECT_EQ(engine->LoadTileMap(0, blob.data(), 47), 0u);
  EXPECT_EQ(engine->LoadTileMap(5, blob.data(), 156), 0u);
  EXPECT_EQ(LastError(*engine), "LoadTileMap() was passed an invalid layer (5.)");
}

TEST_F(TileBlob, ShortBodiesAndEmptyCounts) {
  const auto empty = Blob({0, 0, 32, 32, 0});
  EXPECT_EQ(engine->LoadTileMap(0, empty.data(), static_cast<long>(empty.size())), 68u);
  EXPECT_EQ(engine->GetTileWidth(0), 1);
  auto shortBody = Blob({1, 1, 32, 32});
  EXPECT_EQ(engine->LoadTileMap(0, shortBody.data(), static_cast<long>(shortBody.size()) - 1), 0u);
  EXPECT_EQ(engine->GetTileMapWidth(0), 0);
  EXPECT_EQ(engine->GetTileWidth(0), 1);
  // A negative or zero frame count is no frame at all.
  const auto noFrames = Blob({1, 1, 32, 32, 1, 0, 0, 0, 1, 0, 0, 100, -5});
  EXPECT_EQ(engine->LoadTileMap(0, noFrames.data(), static_cast<long>(noFrames.size())), 100u);
  tag_TILEDESC out;
  ASSERT_EQ(engine->GetTile(0, 0L, &out, 0), 0);
  EXPECT_EQ(out.numFrames, 1);
}

TEST_F(TileBlob, ClearTilesResolvesInsteadOfTrustingThePointer) {
  ASSERT_EQ(engine->SetTileMapSize(0, 2, 2), 0);
  auto foreign = tiles_test::Palette(8, 2);
  tag_TILEDESC d;
  d.group = 3;
  d.palette = 0;
  d.texture = 1;
  d.texPal = foreign.get();  // not one of the engine's palettes
  ASSERT_EQ(engine->ClearTiles(0, &d), 0);
  tag_TILEDESC out;
  ASSERT_EQ(engine->GetTile(0, 3L, &out, 0), 0);
  EXPECT_NE(out.texPal, foreign.get());
  EXPECT_EQ(out.texture, 1);
  EXPECT_EQ(engine->IsAllTileMapTexturesValid(-2), 1);
}

TEST_F(TileBlob, AllLayersAndWrappedLookups) {
  ASSERT_EQ(engine->SetTileMapSize(-2, 10, 20), 0);
  EXPECT_EQ(engine->GetTileMapWidth(0), 10);
  EXPECT_EQ(engine->GetTileMapHeight(1), 20);
  EXPECT_EQ(engine->SetTileMapSize(-3, 1, 1), kVkBadLayer);
  EXPECT_EQ(engine->UpdateTile(-2, 0L), 0);
}

// A body that ends early keeps the tiles read, with the tile sizes a whole load would give:
// a header tile size of 0 never leaves a scaled tile size of 0 pixels behind.
TEST_F(TileBlob, PrematureEndKeepsTheTilesWithTheSizesOfAWholeLoad) {
  // The further frame makes the cut body long enough for both tile records, so only the
  // second record is cut.
  const auto whole = Blob({2, 1,  0, 0, 2,             //
                           0, -1, 0, 1, 0, 0, 100, 1,  // an empty tile with one further frame
                           0, -1, 0,                   //
                           0, -1, 0, 1, 0, 0, 100, 0});
  const long cut = static_cast<long>(whole.size()) - 48 - 4;
  TILEMAP full, part;
  ASSERT_EQ(full.Load(TileMapTextures{}, whole.data() + 48, static_cast<long>(whole.size()) - 48, nullptr), 96u);
  EXPECT_EQ(part.Load(TileMapTextures{}, whole.data() + 48, cut, nullptr), 0u);
  EXPECT_EQ(part.TileCount(), 2);
  EXPECT_EQ(part.ScaledTileWidth(), full.ScaledTileWidth());
  EXPECT_EQ(part.ScaledTileHeight(), full.ScaledTileHeight());
  EXPECT_EQ(part.ScaledTileWidthExact(), full.ScaledTileWidthExact());
  EXPECT_EQ(part.GetTileWidth(), full.GetTileWidth());
  EXPECT_GE(part.ScaledTileWidth(), 1);
  EXPECT_GE(part.ScaledTileHeight(), 1);
}

// A map file may chain a great many frames to one tile; each is appended where the chain ends.
TEST_F(TileBlob, TileWithManyFramesLoadsEveryFrameInOrder) {
  constexpr int32_t kFrames = 100000;
  std::vector<uint8_t> blob = Blob({1, 1, 32, 32, 1, 0, 0, 0, 1, 0, 0, 100, kFrames});
  for (int32_t k = 0; k < kFrames; ++k)
    for (int32_t w : {0, 0, k + 1}) {
      blob.resize(blob.size() + 4);
      formats::StoreU32(blob.data() + blob.size() - 4, static_cast<uint32_t>(w));
    }
  TILEMAP m;
  const long body = static_cast<long>(blob.size()) - 48;
  ASSERT_EQ(m.Load(TileMapTextures{}, blob.data() + 48, body, nullptr), static_cast<unsigned long>(body));
  const TILE* tile = m.TileAt(0);
  ASSERT_NE(tile, nullptr);
  EXPECT_EQ(tile->GetNumFrames(), kFrames + 1);
  int32_t k = 0;
  bool inOrder = true;
  for (const TILE* f = tile->NextFrame(); f; f = f->NextFrame()) inOrder &= f->SavedTexture() == ++k;
  EXPECT_TRUE(inOrder);
  EXPECT_EQ(k, kFrames);
}

}  // namespace
