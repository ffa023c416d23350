// Tile descriptions, frames and the three animation modes on a clock the test sets.
#include "engine/tiles/tile.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/engine_tiles/tile_palettes.h"

namespace {

using tiles_test::Palette;

// Group and palette number are fixed at 1 and 0, which the group tests rely on when they remove
// and reinstate group 1. A null `p` describes a tile whose group is not loaded.
tag_TILEDESC Frame(TEXPAL* p, int32_t texture, int32_t ms, bool animated, int timed = 1, int triggered = 0,
                   int loop = 0) {
  tag_TILEDESC d;
  d.group = 1;
  d.palette = 0;
  d.texture = texture;
  d.texPal = p;
  d.frameTime = ms;
  d.animated = animated ? 1 : 0;
  d.timed = timed;
  d.triggered = triggered;
  d.loop = loop;
  return d;
}

// A tile of `count` frames showing textures 0, 1, 2, ... with the given frame times.
void Build(TILE& t, TEXPAL* p, std::initializer_list<int32_t> times, int timed, int triggered, int loop) {
  int32_t k = 0;
  for (int32_t ms : times) {
    // Only the first description is not animated: it replaces what the tile held, and each later
    // one is appended. Times {100, 200, 300} therefore give three frames with textures 0, 1 and 2.
    tag_TILEDESC d = Frame(p, k, ms, k > 0, timed, triggered, loop);
    ASSERT_EQ(t.SetDesc(&d, nullptr), 0);
    ++k;
  }
}

// In a tile made by Build the texture index equals the frame's place in the chain, so the result
// reads as a frame number.
int32_t Shown(TILE& t) { return t.CurrentFrame()->TextureIndex(); }

class Tiles : public ::testing::Test {
protected:
  void SetUp() override {
    engine = tiles_test::Engine();
    palette = Palette(8, 4);
    ASSERT_TRUE(palette);
    SetTileClock(10000);
  }
  std::unique_ptr<VELDRAKON> engine;
  // Declared after the engine, so it is destroyed before it.
  std::unique_ptr<TEXPAL> palette;
};

TEST_F(Tiles, TimedTileDropsWholeCyclesThenAdvances) {
  TILE t;
  Build(t, palette.get(), {100, 200, 300}, 1, 0, 0);
  EXPECT_EQ(t.CycleTime(), 600u);
  t.Resync();  // next switch = 10000
  SetTileClock(10000 + 1250);
  t.Update();
  // 1200 ms (two cycles) dropped: the switch at 11200 moves to frame 1, which ends at 11400.
  EXPECT_EQ(Shown(t), 1);
  // One millisecond before the switch is due the frame holds, and at 11400 exactly it changes: the
  // due time itself counts as reached.
  SetTileClock(10000 + 1399);
  t.Update();
  EXPECT_EQ(Shown(t), 1);
  SetTileClock(10000 + 1400);
  t.Update();
  EXPECT_EQ(Shown(t), 2);
}

TEST_F(Tiles, TimedTileWithZeroCycleNeverAdvances) {
  TILE t;
  Build(t, palette.get(), {0, 0, 0}, 1, 0, 0);
  EXPECT_EQ(t.CycleTime(), 0u);
  // With a cycle of 0 ms there are no whole cycles to drop, so however late the clock, up to 16
  // below the 32-bit wrap, the tile must stay on its first frame.
  for (uint32_t ms : {10000u, 20000u, 0xFFFFFFF0u}) {
    SetTileClock(ms);
    EXPECT_EQ(t.Update(), 1);
    EXPECT_EQ(Shown(t), 0);
  }
}

TEST_F(Tiles, TriggeredNonLoopingTileNeedsTwoTriggersAndStays) {
  TILE t;
  Build(t, palette.get(), {10, 10, 10}, 0, 1, 0);
  SetTileClock(20000);
  // The first two triggers reach the last of the three frames; the other two leave it there, yet
  // each is still used up, as the cleared pending flag shows.
  const int32_t want[] = {1, 2, 2, 2};
  for (int32_t w : want) {
    t.Update();  // without a trigger nothing moves
    t.SetTrigger();
    t.Update();
    EXPECT_EQ(Shown(t), w);
    EXPECT_EQ(t.Flags() & TILE::kTriggerPending, 0u);
  }
}

TEST_F(Tiles, PlayedLoopingTileCyclesWhileTriggeredAndStopsOnFirst) {
  TILE t;
  Build(t, palette.get(), {10, 10, 10}, 0, 0, 1);
  // The clock stays at 20000 from here on, far past the 10 ms frame times, so each update of the
  // triggered tile moves it on by exactly one frame.
  SetTileClock(20000);
  t.Update();
  EXPECT_EQ(Shown(t), 0);
  t.SetTrigger();
  const int32_t want[] = {1, 2, 0, 1, 2, 0, 1};
  for (int32_t w : want) {
    t.Update();
    EXPECT_EQ(Shown(t), w);
  }
  t.ReleaseTrigger();  // plays on to the first frame and stops there
  // The seven updates above ended on frame 1, so the release still lets frame 2 show before the
  // tile comes to rest on frame 0.
  for (int32_t w : {2, 0, 0, 0}) {
    t.Update();
    EXPECT_EQ(Shown(t), w);
  }
}

TEST_F(Tiles, PlayedNonLoopingTilePlaysOnceUntilResync) {
  TILE t;
  Build(t, palette.get(), {10, 10, 10}, 0, 0, 0);
  SetTileClock(20000);
  t.SetTrigger();
  for (int32_t w : {1, 2, 2, 2}) {
    t.Update();
    EXPECT_EQ(Shown(t), w);
  }
  // The trigger was set once and never released, and the tile rests on its last frame. Resync
  // takes it back to the first, where the next update leaves it.
  t.Resync();
  t.Update();
  EXPECT_EQ(Shown(t), 0);
}

TEST_F(Tiles, DescriptionsOfFramesAndMissingFrames) {
  TILE t;
  Build(t, palette.get(), {100, 200, 300}, 1, 0, 0);
  tag_TILEDESC d;
  EXPECT_EQ(t.GetDesc(&d, 5), -1);
  ASSERT_EQ(t.GetDesc(&d, 2), 0);
  EXPECT_EQ(d.texture, 2);
  EXPECT_EQ(d.animated, 1);
  EXPECT_EQ(d.numFrames, 3);
  // Frame 2 was built with 300 ms, but the description reports the 100 ms of the first frame.
  EXPECT_EQ(d.frameTime, 100);  // the tile's own frame time
  t.Resync();
  SetTileClock(10000 + 100);
  // Index -1 asks for the current frame. Frame 0 lasts 100 ms from the resync at 10000, so at
  // 10100 the call itself moves the tile to frame 1.
  ASSERT_EQ(t.GetDesc(&d, -1), 0);  // animates first
  EXPECT_EQ(d.texture, 1);
  EXPECT_EQ(t.GetDesc(nullptr, 0), 0);
  // `d` still holds values from the calls above, so the zeros below show that an empty tile
  // overwrites the counts as well as setting `empty`.
  TILE empty;
  ASSERT_EQ(empty.GetDesc(&d, 0), 0);
  EXPECT_EQ(d.empty, 1);
  EXPECT_EQ(d.numFrames, 0);
  EXPECT_EQ(d.animated, 0);
}

TEST_F(Tiles, InvalidTextureIsClampedAndLogged) {
  TILE t;
  // The palette has textures 0 to 3, so 4 is the first index out of range. The call still
  // succeeds, with the last texture in its place.
  tag_TILEDESC d = Frame(palette.get(), 4, 0, false);
  ASSERT_EQ(t.SetDesc(&d, nullptr), 0);
  EXPECT_EQ(t.TextureIndex(), 3);
  EXPECT_EQ(d.texture, 3);  // the correction is written back
  EXPECT_EQ(tiles_test::LastError(*engine), "[EXCEPTION] An attempt was made to assign an invalid texture to a tile.");
}

TEST_F(Tiles, UnloadedGroupShowsTheNullPaletteAndComesBack) {
  auto nullPalette = Palette(8, 1);
  TILE t;
  tag_TILEDESC d = Frame(nullptr, 2, 0, false);
  ASSERT_EQ(t.SetDesc(&d, nullPalette.get()), 0);
  EXPECT_EQ(t.Palette(), nullPalette.get());
  // The null palette has a single texture, so the tile shows 0 while the wanted 2 is kept aside;
  // GetDesc reports the wanted one.
  EXPECT_EQ(t.TextureIndex(), 0);
  tag_TILEDESC out;
  t.GetDesc(&out, 0);
  EXPECT_EQ(out.texture, 2);
  TEXPAL* group[] = {palette.get()};
  t.ReinstateGroup(1, 1, group);
  EXPECT_EQ(t.Palette(), palette.get());
  EXPECT_EQ(t.TextureIndex(), 2);
  // -1 means no texture is waiting. Removing the group puts 2 back in waiting, so the tile can go
  // through this round trip again.
  EXPECT_EQ(t.SavedTexture(), -1);
  t.RemoveGroup(1, nullPalette.get());
  EXPECT_EQ(t.Palette(), nullPalette.get());
  EXPECT_EQ(t.SavedTexture(), 2);
}

TEST_F(Tiles, CopyKeepsFramesCurrentFrameAndSavedTexture) {
  auto nullPalette = Palette(8, 1);
  TILE t;
  tag_TILEDESC a = Frame(palette.get(), 1, 50, false, 0, 1, 1);
  // The second frame has no palette of its own, so its texture 3 is only a saved one, which the
  // copy must carry over too.
  tag_TILEDESC b = Frame(nullptr, 3, 50, true, 0, 1, 1);
  ASSERT_EQ(t.SetDesc(&a, nullPalette.get()), 0);
  ASSERT_EQ(t.SetDesc(&b, nullPalette.get()), 0);
  SetTileClock(20000);
  t.SetTrigger();
  t.Update();
  ASSERT_EQ(t.CurrentFrame(), t.NextFrame());
  TILE copy;
  copy = t;
  EXPECT_EQ(copy.IsEqual(t), 1);
  ASSERT_NE(copy.NextFrame(), nullptr);
  EXPECT_EQ(copy.NextFrame()->SavedTexture(), 3);
  // The current frame has to be the copy's own second frame; a pointer copied as it stands would
  // lead into the chain of `t`.
  EXPECT_EQ(copy.CurrentFrame(), copy.NextFrame());
  // An assignment that cleared its target before reading the source would lose both frames here.
  copy = copy;  // onto itself: unchanged
  EXPECT_EQ(copy.GetNumFrames(), 2);
  TILE single;
  single.SetDesc(&a, nullptr);
  EXPECT_EQ(single.IsEqual(t), 0);
}

TEST_F(Tiles, BlitWithoutPaletteDrawsNothingAndKeepsTheTile) {
  TILE t;
  tag_TILEDESC d = Frame(nullptr, 2, 0, false);
  // With neither palette the blits have nothing to draw from: they return 0, and the frame and its
  // waiting texture 2 must survive them.
  ASSERT_EQ(t.SetDesc(&d, nullptr), 0);  // no null palette either
  RECT clip{0, 0, 10, 10};
  EXPECT_EQ(t.Blt(0, 0), 0);
  EXPECT_EQ(t.BltClippedWidened(0, 0, 3, &clip), 0);
  EXPECT_EQ(t.GetNumFrames(), 1);
  EXPECT_EQ(t.SavedTexture(), 2);
}

TEST_F(Tiles, LargestFrameAndNullPaletteQueries) {
  auto big = Palette(64, 1);
  TILE t;
  EXPECT_EQ(t.GetMaxFrameWidth(), 0);
  tag_TILEDESC a = Frame(palette.get(), 0, 0, false);
  // The larger frame comes second, so a query that looked at the first frame alone would answer 8
  // instead of 64.
  tag_TILEDESC b = Frame(big.get(), 0, 0, true);
  t.SetDesc(&a, nullptr);
  t.SetDesc(&b, nullptr);
  EXPECT_EQ(t.GetMaxFrameWidth(), 64);
  EXPECT_EQ(t.GetMaxFrameHeight(), 64);
  EXPECT_EQ(t.UsesNullPalette(), 0);
  tag_TILEDESC none;
  // A description marked empty removes the whole chain, both frames here, instead of adding to it.
  none.empty = 1;
  t.SetDesc(&none, nullptr);
  EXPECT_EQ(t.GetNumFrames(), 0);
}

// The textures of a tile's frames in chain order.
std::vector<int32_t> Chain(const TILE& t) {
  std::vector<int32_t> out;
  // The tile is itself the first frame, so the walk starts at `t` and follows the links to null.
  for (const TILE* f = &t; f; f = f->NextFrame()) out.push_back(f->TextureIndex());
  return out;
}

TEST_F(Tiles, FramesAreAppendedAtTheEndAfterCopiesAndClears) {
  TILE t;
  Build(t, palette.get(), {100, 100}, 1, 0, 0);
  tag_TILEDESC more = Frame(palette.get(), 2, 100, true);
  TILE copy;
  copy = t;
  // The new frame must go to the end of the copy's own chain; if the copy still used the end of
  // the source's chain, `t` would grow instead.
  ASSERT_EQ(copy.SetDesc(&more, nullptr), 0);
  EXPECT_EQ(Chain(copy), (std::vector<int32_t>{0, 1, 2}));
  EXPECT_EQ(Chain(t), (std::vector<int32_t>{0, 1}));
  TILE single;
  tag_TILEDESC first = Frame(palette.get(), 1, 100, false);
  ASSERT_EQ(single.SetDesc(&first, nullptr), 0);
  copy = single;  // a single frame replaces the three
  ASSERT_EQ(copy.SetDesc(&more, nullptr), 0);
  EXPECT_EQ(Chain(copy), (std::vector<int32_t>{1, 2}));
  // After a clear, the first description becomes frame 0 again and the next is linked directly
  // behind it, with nothing left of the old two frames.
  t.Clear();
  ASSERT_EQ(t.SetDesc(&first, nullptr), 0);
  ASSERT_EQ(t.SetDesc(&more, nullptr), 0);
  EXPECT_EQ(Chain(t), (std::vector<int32_t>{1, 2}));
  tag_TILEDESC replace = Frame(palette.get(), 0, 100, false);
  ASSERT_EQ(t.SetDesc(&replace, nullptr), 0);  // not animated: the description replaces the tile
  ASSERT_EQ(t.SetDesc(&more, nullptr), 0);
  EXPECT_EQ(Chain(t), (std::vector<int32_t>{0, 2}));
}

}  // namespace
