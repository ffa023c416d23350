// Sprite bases: creation in z-order, queueing, capacity growth and the frame's drawing order.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <vector>

#include "engine/sprites/sprite_blit.h"
#include "tests/engine_tiles/tile_palettes.h"
#include "tests/fixtures/texpal_writer.h"
#include "tests/fixtures/vk_engine_access.h"

namespace {

// Checks sprite bases with the blitter replaced by a recorder: its_DrawSprites works out order,
// position and palette and hands each entry to Record, which appends it to g_drawn and draws no
// pixels. A typical test queues entries with Blt, runs a frame for a layer and compares the record
// with the order it expects; others read palettes, clips or list nodes straight from the sprites.
// g_drawn is shared by the tests and grows from frame to frame, so SetUp empties it and a test
// that compares a further frame clears it first.
struct Drawn {
  const ___VKSPRITE___* sprite;
  long x, y;
  unsigned short angle;
  // The entry's own x as it was queued, where x above is the final pixel; it tells two entries of
  // one sprite apart.
  float queuedX;
};
std::vector<Drawn> g_drawn;

// Copies the values out of the entry at once, because the queue that holds it is emptied by the
// frame unless it is kept.
long Record(const VkSpriteDraw& d) {
  g_drawn.push_back({d.sprite, d.x, d.y, d.entry->angle, d.entry->x});
  return 0;
}

class Sprites : public ::testing::Test {
protected:
  void SetUp() override {
    engine = tiles_test::Engine();
    ASSERT_EQ(engine->CreateLayers(2), 0);
    nullPalette = tiles_test::Palette(8, 1);
    saved = VkEngineAccess::NullPalette(*engine);
    // An engine that already has a null palette keeps its own, so tests compare with whatever the
    // engine holds and not with nullPalette.
    if (!saved) VkEngineAccess::NullPalette(*engine) = nullPalette.get();
    g_drawn.clear();
    VkSetSpriteBlitter(Record);
  }
  void TearDown() override {
    // The blitter is set by a free function that takes no engine, so the recorder would otherwise
    // stay in place beyond this test.
    VkSetSpriteBlitter(nullptr);
    engine->FreeAllSprites();
    // Members are destroyed in reverse order, nullPalette before engine. Without this line the
    // engine would still point at a palette that is already gone while it shuts down.
    VkEngineAccess::NullPalette(*engine) = saved;
  }
  // Sprites made here have two frames, 0 and 1. The check is an EXPECT because gtest's ASSERT
  // macros need a function that returns void.
  ___VKSPRITE___* Make(long z, unsigned long caps = SpriteCaps::Basic, long layer = 0) {
    ___VKSPRITE___* s = nullptr;
    EXPECT_EQ(engine->CreateSpriteBase(s, layer, z, 2, caps), 0);
    return s;
  }
  std::unique_ptr<VELDRAKON> engine;
  std::unique_ptr<TEXPAL> nullPalette;
  TEXPAL* saved = nullptr;
};

TEST_F(Sprites, DrawnInZOrderWithEqualOrdersInCreationOrder) {
  ___VKSPRITE___* a = Make(5);
  ___VKSPRITE___* b = Make(3);
  ___VKSPRITE___* c = Make(5);
  ___VKSPRITE___* d = Make(LONG_MIN);  // none given: stays last
  for (___VKSPRITE___* s : {a, b, c, d}) ASSERT_EQ(s->Blt(1, 2, 0), 1);
  ASSERT_TRUE(engine->its_DrawSprites(0, 0));
  ASSERT_EQ(g_drawn.size(), 4u);
  // Orders 5, 3, 5 and none given draw as b, a, c, d: a and c share 5 and keep the order in which
  // they were made.
  EXPECT_EQ(g_drawn[0].sprite, b);
  EXPECT_EQ(g_drawn[1].sprite, a);
  EXPECT_EQ(g_drawn[2].sprite, c);
  EXPECT_EQ(g_drawn[3].sprite, d);
  // Without a z-order of its own, d takes over the highest one on the layer, here 5, so it is an
  // ordinary member of that group from then on.
  EXPECT_EQ(d->GetZOrder(), 5);
  EXPECT_EQ(a->its_Queued(), 0);  // drawn queues are emptied
  // Re-ordered to a shared z-order, a sprite goes after the others.
  EXPECT_EQ(b->SetZOrder(5), 3);
  for (___VKSPRITE___* s : {a, b, c, d}) s->Blt(0, 0, 0);
  g_drawn.clear();
  engine->its_DrawSprites(0, 0);
  ASSERT_EQ(g_drawn.size(), 4u);
  EXPECT_EQ(g_drawn[0].sprite, a);
  EXPECT_EQ(g_drawn[3].sprite, b);
  // SetZOrder answers the order held before the call. Negative orders are ordinary values and sort
  // in front of 0.
  EXPECT_EQ(a->SetZOrder(-1), 5);
  for (___VKSPRITE___* s : {a, b, c, d}) s->Blt(0, 0, 0);
  g_drawn.clear();
  engine->its_DrawSprites(0, 0);
  EXPECT_EQ(g_drawn[0].sprite, a);
}

TEST_F(Sprites, RotationAnglesAreNormalised) {
  ___VKSPRITE___* s = Make(0, SpriteCaps::Rotate);
  const long angles[] = {-90, 360, 725, -720, LONG_MIN, 359};
  // -90 wraps to 270 and 725 leaves 5 after two turns. For LONG_MIN the remainder is taken before
  // the sign is changed, since -LONG_MIN does not fit a long; with a 32-bit long the remainder is
  // -128 and the angle 232. The outer % 360 turns 360 into 0 when the remainder is 0.
  const unsigned short want[] = {270, 0, 5, 0, static_cast<unsigned short>((360 - (-(LONG_MIN % 360))) % 360), 359};
  for (long a : angles) ASSERT_EQ(s->RotateBlt(0, 0, a, 1), 1);
  // The entries are read before any frame is drawn, as drawing would empty the queue.
  for (size_t i = 0; i < 6; ++i) EXPECT_EQ(s->its_Entry(static_cast<long>(i)).angle, want[i]) << angles[i];
  ___VKSPRITE___* plain = Make(0);
  ASSERT_EQ(plain->RotateBlt(0, 0, 90, 0), 1);  // queued unrotated, with a warning
  EXPECT_EQ(plain->its_Entry(0).angle, 0);
}

TEST_F(Sprites, QueueGrowsInStepsAndEveryEntryIsDrawn) {
  ___VKSPRITE___* s = Make(0);
  EXPECT_EQ(s->its_Capacity(), 100);
  // The queue grows twice on the way, after entries 100 and 200, and ends at 300; doubling would
  // have ended at 400. Entry 249 is read back below to show that growth keeps what was queued.
  for (int i = 0; i < 250; ++i) ASSERT_EQ(s->Blt(i, 0, 0), 1);
  EXPECT_EQ(s->its_Capacity(), 300);
  EXPECT_EQ(s->its_Queued(), 250);
  EXPECT_EQ(s->its_Entry(249).x, 249.0f);
  ASSERT_TRUE(engine->its_DrawSprites(0, 0));
  ASSERT_EQ(g_drawn.size(), 250u);
  EXPECT_EQ(s->its_Capacity(), 300);  // never shrinks
  EXPECT_EQ(s->Blt(0, 0, 2), 0);      // frame beyond the count
  // The frame emptied the queue and the refused Blt added nothing, so there is no entry to take
  // back and the count stays at 0.
  EXPECT_EQ(s->UndoBlt(), 0);
}

TEST_F(Sprites, KeptQueuesAreDrawnAgain) {
  ___VKSPRITE___* s = Make(0);
  s->Blt(0, 0, 0);
  engine->its_DrawSprites(0, BltFlag::KeepQueues);
  EXPECT_EQ(s->its_Queued(), 1);
  // The entry kept by the first frame is still queued, so the empty record below is due to the
  // sprite being inactive and not to an empty queue.
  s->Deactivate();
  g_drawn.clear();
  engine->its_DrawSprites(0, 0);
  EXPECT_TRUE(g_drawn.empty());
}

TEST_F(Sprites, ReleasedSpritesAreInvalidAndTheirNodesReused) {
  ___VKSPRITE___* a = Make(1);
  ___VKSPRITE___* b = Make(2);
  // The count belongs to the class and not to one engine, so the test compares a difference.
  const long before = ___VKSPRITE___::GetNumValidSprites();
  engine->ReleaseAllSprites();
  EXPECT_EQ(a->IsValid(), 0);
  EXPECT_EQ(b->IsValid(), 0);
  EXPECT_EQ(___VKSPRITE___::GetNumValidSprites(), before - 2);
  EXPECT_EQ(a->Blt(0, 0, 0), 0);
  EXPECT_EQ(tiles_test::LastError(*engine), "Blt() was called with an invalid sprite base.");
  ___VKSPRITE___* c = Make(0);
  // Either of the two released nodes may be handed out again; the test does not fix which.
  EXPECT_TRUE(c == a || c == b);
  c->Release();
  EXPECT_EQ(c->IsValid(), 0);
}

TEST_F(Sprites, CreationAndSettingsRefusals) {
  ___VKSPRITE___* s = nullptr;
  // The fixture made layers 0 and 1, so 2 is the first number past the end.
  EXPECT_EQ(engine->CreateSpriteBase(s, 2, 0, 1, 1), kVkBadLayer);
  EXPECT_EQ(tiles_test::LastError(*engine), "CreateSpriteBase() was passed an invalid layer (2.)");
  EXPECT_EQ(engine->CreateSpriteBase(s, -3, 0, 1, 1), kVkBadLayer);
  EXPECT_EQ(engine->CreateSpriteBase(s, 0, 0, 0, 1), kVkBadValue);
  // Layer -1 is accepted, unlike -3 above, and unknown caps do not refuse the sprite: it is made
  // with Basic instead.
  ASSERT_EQ(engine->CreateSpriteBase(s, -1, 0, 1, 99), 0);
  unsigned long caps = 0;
  s->GetCaps(&caps);
  EXPECT_EQ(caps, SpriteCaps::Basic);
  // The value returned is the mode before the call, which for a new sprite is World; the invalid
  // mode leaves World in force.
  EXPECT_EQ(s->SetMapMode(3), SpriteMapMode::World);
  EXPECT_EQ(tiles_test::LastError(*engine),
            "Could not set map mode for sprite because an invalid mode was given: World coordinates will be used.");
  EXPECT_EQ(s->GetMapMode(), SpriteMapMode::World);
  // The sprite has one frame, so index 1 is out of range and nothing is bound.
  EXPECT_EQ(s->BindFrame(1, 0, 0, 0), 0);
  EXPECT_EQ(s->BindFrame(0, 42, 0, 0), 1);  // a group not loaded yet binds the null palette
  EXPECT_EQ(s->its_FramePalette(0), VkEngineAccess::NullPalette(*engine));
  EXPECT_EQ(s->SetNumFrames(3), 1);
  EXPECT_EQ(s->GetNumFrames(), 3);
  EXPECT_EQ(s->SetName("hornet"), 6);
  EXPECT_STREQ(s->GetName(), "hornet");
}

}  // namespace

namespace {

// Uses the fields of Drawn for other values: x holds the palette's address cast to long and y the
// texture number. Expectations have to cast their palette pointer the same way.
long RecordPalette(const VkSpriteDraw& d) {
  g_drawn.push_back({d.sprite, reinterpret_cast<long>(d.palette), d.texture, 0, 0});
  return 0;
}

TEST_F(Sprites, FramesFollowTheirGroupAndNeverDrawFromAnUnloadedPalette) {
  texpal_fixture::File f;
  f.records.push_back(texpal_fixture::Strip(8, 8, 4, [](uint32_t k, uint32_t x, uint32_t y) { return k + x + y; }));
  texpal_fixture::Save("sprites.tex", texpal_fixture::Write(f));
  ASSERT_EQ(engine->LoadTexturePalettes("sprites.tex", 1, TexLoadPriority::Highest, 1), 0);
  TEXPAL* loaded = engine->its_GetPalette(1, 0);
  ASSERT_NE(loaded, nullptr);
  ___VKSPRITE___* s = Make(0);
  ASSERT_EQ(s->BindFrame(0, 1, 0, 2), 1);
  EXPECT_EQ(s->its_FramePalette(0), loaded);
  // The group's palettes stay loaded here; the sprite's frames merely let go of them, which is why
  // the very same pointer is back after the group is reinstated.
  engine->its_SpritesRemoveGroup(1);
  EXPECT_EQ(s->its_FramePalette(0), VkEngineAccess::NullPalette(*engine));
  engine->its_SpritesReinstateGroup(1);
  EXPECT_EQ(s->its_FramePalette(0), loaded);
  // Unloaded behind the sprites' back: the frame draws from the null palette, never the freed one.
  ASSERT_EQ(engine->UnloadTexturePalettes(1L), 0);
  VkSetSpriteBlitter(RecordPalette);
  s->Blt(0, 0, 0);
  engine->its_DrawSprites(0, 0);
  ASSERT_EQ(g_drawn.size(), 1u);
  // The pointer in loaded is stale from here on, so the test compares with the null palette alone.
  EXPECT_EQ(g_drawn[0].x, reinterpret_cast<long>(VkEngineAccess::NullPalette(*engine)));
}

}  // namespace

namespace {

// One 8 x 8 texture strip loaded as group 1.
TEXPAL* LoadStrip(VELDRAKON& engine) {
  // Writes the file anew at each call, so a test can unload the group and load it again. The strip
  // has four textures, numbered 0 to 3. A failed load gives nullptr, which callers check before
  // going on.
  texpal_fixture::File f;
  f.records.push_back(texpal_fixture::Strip(8, 8, 4, [](uint32_t k, uint32_t x, uint32_t y) { return k + x + y; }));
  texpal_fixture::Save("sprites.tex", texpal_fixture::Write(f));
  if (engine.LoadTexturePalettes("sprites.tex", 1, TexLoadPriority::Highest, 1) != 0) return nullptr;
  return engine.its_GetPalette(1, 0);
}

TEST_F(Sprites, UnloadingAndLoadingTheGroupMovesFramesToTheNullPaletteAndBack) {
  ASSERT_NE(LoadStrip(*engine), nullptr);
  ___VKSPRITE___* s = Make(0);
  // Frame 1 is bound and frame 0 left alone, so the test also shows that the right frame is
  // followed.
  ASSERT_EQ(s->BindFrame(1, 1, 0, 3), 1);
  ASSERT_EQ(engine->UnloadTexturePalettes(1L), 0);
  EXPECT_EQ(s->its_FramePalette(1), VkEngineAccess::NullPalette(*engine));
  TEXPAL* again = LoadStrip(*engine);
  ASSERT_NE(again, nullptr);
  // The frame remembers group, palette and texture by number, so it finds the newly loaded palette
  // without a second BindFrame. The check uses the new pointer, as the old one was freed by the
  // unload.
  EXPECT_EQ(s->its_FramePalette(1), again);
  EXPECT_EQ(s->its_FrameTexture(1), 3);
  VkSetSpriteBlitter(RecordPalette);
  s->Blt(0, 0, 1);
  engine->its_DrawSprites(0, 0);
  ASSERT_EQ(g_drawn.size(), 1u);
  EXPECT_EQ(g_drawn[0].x, reinterpret_cast<long>(again));
}

// Tiles share the sprites' path through the group's unloading and loading.
TEST_F(Sprites, ReloadedGroupReturnsToTheTilesThatNameIt) {
  ASSERT_NE(LoadStrip(*engine), nullptr);
  ASSERT_EQ(engine->SetTileMapProperties(0, 1, 1, 8, 8, 1), 0);
  tag_TILEDESC d;
  d.group = 1;
  // The palette number is left at the descriptor's default. What the tile has to keep through the
  // unload is the group and this texture number.
  d.texture = 2;
  ASSERT_EQ(engine->SetTile(0, 0, 0, &d), 0);
  ASSERT_EQ(engine->UnloadTexturePalettes(1L), 0);
  tag_TILEDESC out;
  ASSERT_EQ(engine->GetTile(0, 0, 0, &out, 0), 0);
  EXPECT_EQ(out.texPal, VkEngineAccess::NullPalette(*engine));
  TEXPAL* again = LoadStrip(*engine);
  ASSERT_NE(again, nullptr);
  ASSERT_EQ(engine->GetTile(0, 0, 0, &out, 0), 0);
  EXPECT_EQ(out.texPal, again);
  EXPECT_EQ(out.texture, 2);
}

TEST_F(Sprites, FramesOfPalettesTakenOutOfAGroupShowTheNullPalette) {
  texpal_fixture::File f;
  for (int i = 0; i < 2; ++i)
    f.records.push_back(texpal_fixture::Strip(8, 8, 4, [](uint32_t k, uint32_t x, uint32_t y) { return k + x + y; }));
  texpal_fixture::Save("sprites2.tex", texpal_fixture::Write(f));
  ASSERT_EQ(engine->LoadTexturePalettes("sprites2.tex", 1, TexLoadPriority::Highest, 1), 0);
  TEXPAL* kept = engine->its_GetPalette(1, 0);
  ___VKSPRITE___* s = Make(0);
  ASSERT_EQ(s->BindFrame(0, 1, 0, 1), 1);
  ASSERT_EQ(s->BindFrame(1, 1, 1, 1), 1);
  TEXPAL* out[2] = {};
  // Takes the second palette out of the group. Frame 0 names the first one and must not be
  // disturbed.
  ASSERT_EQ(engine->its_RemoveSelectPalettes(1, out, 1, 1), 0);
  EXPECT_EQ(s->its_FramePalette(0), kept);
  EXPECT_EQ(s->its_FramePalette(1), VkEngineAccess::NullPalette(*engine));
  // Palettes taken out of a group belong to the caller and are freed here. Slots that were not
  // filled are still null, and deleting null does nothing.
  for (TEXPAL* p : out) delete p;
}

TEST_F(Sprites, FrameSizesAndWholeNumberClips) {
  TEXPAL* p = LoadStrip(*engine);
  ASSERT_NE(p, nullptr);
  ___VKSPRITE___* s = Make(0, SpriteCaps::Clip);
  ASSERT_EQ(s->BindFrame(0, 1, 0, 1), 1);
  // Frame 0 has the strip's size, and frame 1, which was never bound, that of the null palette.
  // That size is asked for because the null palette may be the engine's own and need not be 8 x 8.
  struct Case {
    unsigned short frame;
    long width, height;
  } cases[] = {
      {0, p->GetTexWidth(), p->GetTexHeight()},
      {1, VkEngineAccess::NullPalette(*engine)->GetTexWidth(), VkEngineAccess::NullPalette(*engine)->GetTexHeight()},
      {2, 0, 0}};  // beyond the two frames
  for (const Case& c : cases) {
    EXPECT_EQ(s->GetWidth(c.frame), c.width) << c.frame;
    EXPECT_EQ(s->GetHeight(c.frame), c.height) << c.frame;
  }
  EXPECT_EQ(p->GetTexWidth(), 8);
  long l[4] = {-1, -1, -1, -1};
  float f[4] = {};
  ASSERT_EQ(s->SetClip(1, 2, 3, 4), 1);
  ASSERT_EQ(s->GetClip(&l[0], &l[1], &l[2], &l[3]), 1);
  EXPECT_EQ((std::vector<long>(l, l + 4)), (std::vector<long>{1, 2, 3, 4}));
  ASSERT_EQ(s->SetClip(5L, 6L, 7L, 8L), 1);
  // A side whose pointer is null is skipped, so a caller can ask for some of the four.
  ASSERT_EQ(s->GetClip(&f[0], nullptr, &f[2], nullptr), 1);
  EXPECT_EQ(f[0], 5.0f);
  EXPECT_EQ(f[2], 7.0f);
  // Truncation goes towards zero: 1.9 gives 1 and -2.7 gives -2, where rounding down would give
  // -3.
  ASSERT_EQ(s->SetClip(1.9f, -2.7f, 0.5f, 3.0f), 1);
  ASSERT_EQ(s->GetClip(&l[0], &l[1], nullptr, &l[3]), 1);                      // the long form truncates
  EXPECT_EQ((std::vector<long>(l, l + 4)), (std::vector<long>{1, -2, 3, 3}));  // bottom left as before
}

TEST_F(Sprites, SpawnCopiesIntoANewAReusedOrASelfTarget) {
  TEXPAL* p = LoadStrip(*engine);
  ASSERT_NE(p, nullptr);
  ___VKSPRITE___* s = Make(4, SpriteCaps::Clip | SpriteCaps::Rotate);
  ASSERT_EQ(s->BindFrame(1, 1, 0, 2), 1);
  ASSERT_EQ(s->SetMapMode(SpriteMapMode::Ideal), SpriteMapMode::World);
  s->SetClip(1, 2, 3, 4);
  s->Deactivate();
  ___VKSPRITE___* other = Make(9);  // valid: reused, keeps its z-order
  ASSERT_EQ(other->SetNumFrames(5), 1);
  ___VKSPRITE___* fresh = nullptr;
  ___VKSPRITE___* self = s;
  // Three kinds of target: an empty handle gets a new sprite, a valid one is overwritten in place
  // but keeps its z-order of 9, and a handle equal to the source gets a new sprite so that the
  // source is not copied onto itself. The table holds the address of each handle because Spawn may
  // replace the pointer.
  struct Case {
    ___VKSPRITE___** target;
    bool isNew;
    long z;
  } cases[] = {{&fresh, true, 4}, {&other, false, 9}, {&self, true, 4}};
  for (const Case& c : cases) {
    ___VKSPRITE___* before = *c.target;
    ASSERT_EQ(s->Spawn(*c.target), 1);
    ___VKSPRITE___* t = *c.target;
    EXPECT_EQ(t != before, c.isNew);
    EXPECT_NE(t, s);
    // The copy takes the source's frame count, so the reused target goes from five frames to two.
    EXPECT_EQ(t->GetNumFrames(), 2);
    EXPECT_EQ(t->GetZOrder(), c.z);
    EXPECT_EQ(t->GetMapMode(), SpriteMapMode::Ideal);
    EXPECT_EQ(t->IsActive(), 0);
    EXPECT_EQ(t->its_FramePalette(1), p);
    EXPECT_EQ(t->its_FrameTexture(1), 2);
    unsigned long caps = 0;
    t->GetCaps(&caps);
    EXPECT_EQ(caps, SpriteCaps::Clip | SpriteCaps::Rotate);
    long top = 0, right = 0;
    t->GetClip(&top, nullptr, nullptr, &right);
    EXPECT_EQ(top, 1);
    EXPECT_EQ(right, 4);
    EXPECT_EQ(t->its_Queued(), 0);
  }
  // The source, the reused sprite and the two new ones make 4. The count covers the whole class,
  // so this needs earlier tests to have left no valid sprite behind.
  EXPECT_EQ(___VKSPRITE___::GetNumValidSprites(), 4);
  // A sprite that is no longer valid answers 0.
  s->Release();
  ___VKSPRITE___* none = nullptr;
  EXPECT_EQ(s->Spawn(none), 0);
  EXPECT_EQ(none, nullptr);
}

}  // namespace

namespace {

// Nodes after the layer's anchor: the live sprites and the free pool behind them.
size_t ChainLength(VELDRAKON& engine, long layer) {
  // Counting starts after the anchor, so a layer without nodes gives 0.
  size_t n = 0;
  for (___VKSPRITE___* s = engine.its_SpriteAnchor(layer).its_Next(); s; s = s->its_Next()) ++n;
  return n;
}

TEST_F(Sprites, ReleasingAHandleThatIsNoLongerValidDoesNothing) {
  ___VKSPRITE___* a = Make(1);
  ___VKSPRITE___* b = Make(2);
  ___VKSPRITE___* d = Make(3);
  a->Release();
  a->Release();  // already deleted: only its address is looked up
  // Release took a out of the chain altogether, leaving b and d. ReleaseAllSprites below keeps its
  // nodes in the chain, so the length stays 2 there.
  EXPECT_EQ(ChainLength(*engine, 0), 2u);
  engine->ReleaseAllSprites();
  b->Release();  // its node belongs to the free pool now and stays there
  b->Free();
  EXPECT_EQ(ChainLength(*engine, 0), 2u);
  ___VKSPRITE___* c = Make(0);
  ___VKSPRITE___* e = Make(0);
  // The pool hands its nodes out in chain order, b first and d next. Had the late Release or Free
  // of b changed the pool, these two checks would fail.
  EXPECT_EQ(c, b);
  EXPECT_EQ(e, d);
  ASSERT_EQ(e->Blt(0, 0, 0), 1);
  ASSERT_TRUE(engine->its_DrawSprites(0, 0));
  // One entry was queued and one is drawn, so the node is in the list once.
  EXPECT_EQ(g_drawn.size(), 1u);
  engine->FreeAllSprites();
  c->Release();
  EXPECT_EQ(ChainLength(*engine, 0), 0u);
  EXPECT_EQ(c->IsValid(), 0);
}

TEST_F(Sprites, MapModesPlaceEntriesByScaleCameraAndIdealHeight) {
  VkEngineAccess::SetRender(*engine, 2.0, 0.5, 768);
  ASSERT_EQ(engine->SetCameraPos(0, 10.0, 20.0), 0);  // render pixels (20, 10)
  // The entry (5.7, 100.3) scales to 11.4 and 50.15, cut to 11 and 50. With y up, the height
  // counts from the last ideal row: (767 - 100.3) * 0.5 = 333.35, cut to 333. The camera (10, 20)
  // scales to (20, 10); World gives (11 - 20, 333 + 10) and WorldYDown (11 - 20, 50 - 10), while
  // the other two modes ignore it.
  struct Case {
    long mode;
    long x, y;
  } cases[] = {
      {SpriteMapMode::World, 11 - 20, 333 + 10},  // y up from the ideal bottom, the camera added
      {SpriteMapMode::IdealYUp, 11, 333},
      {SpriteMapMode::WorldYDown, 11 - 20, 50 - 10},
      {SpriteMapMode::Ideal, 11, 50},
  };
  for (const Case& c : cases) {
    ___VKSPRITE___* s = Make(0);
    ASSERT_EQ(s->SetMapMode(c.mode), SpriteMapMode::World);
    ASSERT_EQ(s->Blt(5.7f, 100.3f, 0), 1);
    g_drawn.clear();
    ASSERT_TRUE(engine->its_DrawSprites(0, 0));
    ASSERT_EQ(g_drawn.size(), 1u) << c.mode;
    EXPECT_EQ(g_drawn[0].x, c.x) << c.mode;
    EXPECT_EQ(g_drawn[0].y, c.y) << c.mode;
    s->Release();
  }
}

TEST_F(Sprites, FrameBoundBeforeItsGroupLoadsShowsTheTextureOnceLoaded) {
  ___VKSPRITE___* s = Make(0);
  // Nothing is loaded as group 1 yet. The binding is accepted all the same and its numbers are
  // kept for the load that follows.
  ASSERT_EQ(s->BindFrame(0, 1, 0, 2), 1);
  EXPECT_EQ(s->its_FramePalette(0), VkEngineAccess::NullPalette(*engine));
  TEXPAL* loaded = LoadStrip(*engine);
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(s->its_FramePalette(0), loaded);
  EXPECT_EQ(s->its_FrameTexture(0), 2);
}

TEST_F(Sprites, PositionsAndCamerasWithoutAPixelAreNotDrawn) {
  VkEngineAccess::SetRender(*engine, 1.0, 1.0, 768);
  ___VKSPRITE___* world = Make(0);
  ___VKSPRITE___* ideal = Make(1);
  ASSERT_EQ(ideal->SetMapMode(SpriteMapMode::Ideal), SpriteMapMode::World);
  // Each value is tried once as x and once as y. All eight entries are accepted into the queue and
  // dropped at drawing time, so the good entry behind them is the one recorded.
  for (float bad : {NAN, INFINITY, -INFINITY, 1e30f}) {
    ASSERT_EQ(world->Blt(bad, 5.0f, 0), 1);
    ASSERT_EQ(world->Blt(5.0f, bad, 0), 1);
  }
  ASSERT_EQ(world->Blt(7.0f, 700.0f, 0), 1);
  g_drawn.clear();
  ASSERT_TRUE(engine->its_DrawSprites(0, 0));
  ASSERT_EQ(g_drawn.size(), 1u);
  EXPECT_EQ(g_drawn[0].x, 7);
  // Rows run from 0 to 767 and World counts up from the last one: 767 - 700 = 67.
  EXPECT_EQ(g_drawn[0].y, 67);
  // A camera without a pixel hides the world-placed entries; screen-placed ones still draw.
  ASSERT_EQ(engine->SetCameraPos(0, static_cast<double>(NAN), 0.0), 0);
  ASSERT_EQ(world->Blt(7.0f, 700.0f, 0), 1);
  ASSERT_EQ(ideal->Blt(7.0f, 9.0f, 0), 1);
  g_drawn.clear();
  ASSERT_TRUE(engine->its_DrawSprites(0, 0));
  ASSERT_EQ(g_drawn.size(), 1u);
  EXPECT_EQ(g_drawn[0].sprite, ideal);
}

}  // namespace

namespace {

// One frame of the layer's sprites: the sprites drawn, in drawing order.
std::vector<const ___VKSPRITE___*> DrawnSprites(VELDRAKON& engine, long layer, unsigned long flags) {
  // Clears the record first, so the result holds this frame alone. It names sprites without their
  // positions; a sprite with two entries appears twice.
  g_drawn.clear();
  EXPECT_TRUE(engine.its_DrawSprites(layer, flags));
  std::vector<const ___VKSPRITE___*> out;
  for (const Drawn& d : g_drawn) out.push_back(d.sprite);
  return out;
}

}  // namespace

// The frame walks the layer's live sprites as the list stands when it draws: every change made
// since the last frame (creation, release, a new z-order, releasing all) shows in that frame.
TEST_F(Sprites, EachFrameDrawsTheListAsItStandsThen) {
  ___VKSPRITE___* a = Make(1);
  ___VKSPRITE___* b = Make(2);
  ___VKSPRITE___* c = Make(3);
  // Queues one entry per sprite in the order given and draws with no flags, which empties the
  // queues again, so each step starts afresh.
  const auto frame = [&](std::initializer_list<___VKSPRITE___*> queued) {
    for (___VKSPRITE___* s : queued) EXPECT_EQ(s->Blt(0, 0, 0), 1);
    return DrawnSprites(*engine, 0, 0);
  };
  using List = std::vector<const ___VKSPRITE___*>;
  // The queueing order c, a, b differs from the z-orders 1, 2, 3 on purpose: it is the z-order
  // that decides.
  EXPECT_EQ(frame({c, a, b}), (List{a, b, c}));
  b->SetZOrder(0);
  EXPECT_EQ(frame({a, b, c}), (List{b, a, c}));
  // Queued, then released in the same frame: its entries go with it.
  EXPECT_EQ(a->Blt(0, 0, 0), 1);
  a->Release();
  EXPECT_EQ(frame({b, c}), (List{b, c}));
  ___VKSPRITE___* d = Make(2);
  EXPECT_EQ(frame({d, c, b}), (List{b, d, c}));
  // Queued before all were released: the old handles draw nothing, and the node a new sprite
  // takes from the free pool starts with an empty queue.
  EXPECT_EQ(b->Blt(5, 5, 0), 1);
  EXPECT_EQ(c->Blt(5, 5, 0), 1);
  engine->ReleaseAllSprites();
  EXPECT_EQ(frame({}), List{});
  ___VKSPRITE___* e = Make(0);
  // Both nodes in the pool had an entry when they were released, so whichever one e received, its
  // queue had to be cleared.
  EXPECT_EQ(e->its_Queued(), 0);
  EXPECT_EQ(frame({}), List{});
  EXPECT_EQ(frame({e}), (List{e}));
  // A sprite queued twice in a frame draws both entries, in queue order.
  EXPECT_EQ(e->Blt(1, 0, 0), 1);
  EXPECT_EQ(e->Blt(2, 0, 0), 1);
  // Draws directly because DrawnSprites gives back sprites alone, and the order of two entries of
  // one sprite shows in queuedX.
  g_drawn.clear();
  EXPECT_TRUE(engine->its_DrawSprites(0, 0));
  ASSERT_EQ(g_drawn.size(), 2u);
  EXPECT_EQ(g_drawn[0].queuedX, 1.0f);
  EXPECT_EQ(g_drawn[1].queuedX, 2.0f);
}

TEST_F(Sprites, AfterFramesWithNothingQueuedEveryNewEntryIsDrawn) {
  ___VKSPRITE___* a = Make(0);
  ___VKSPRITE___* b = Make(1);
  ___VKSPRITE___* c = Make(0, SpriteCaps::Basic, 1);
  using List = std::vector<const ___VKSPRITE___*>;
  const auto frame = [&](long layer, unsigned long flags) { return DrawnSprites(*engine, layer, flags); };
  // Begins with an empty frame: a layer that has just had nothing to draw must still notice the
  // next entry. The steps below alternate empty and filled frames for the same reason.
  EXPECT_EQ(frame(0, 0), List{});
  // An entry on the other layer leaves this one with nothing to draw.
  ASSERT_EQ(c->Blt(0, 0, 0), 1);
  EXPECT_EQ(frame(0, 0), List{});
  EXPECT_EQ(frame(1, 0), List{c});
  EXPECT_EQ(frame(1, 0), List{});
  // Kept queues are drawn again until a frame empties them.
  ASSERT_EQ(b->Blt(0, 0, 0), 1);
  EXPECT_EQ(frame(0, BltFlag::KeepQueues), List{b});
  EXPECT_EQ(frame(0, 0), List{b});
  EXPECT_EQ(frame(0, 0), List{});
  // An entry taken back and queued again, and one queued after the queues were cleared.
  ASSERT_EQ(a->Blt(0, 0, 0), 1);
  // One entry was queued and taken back, which leaves 0.
  EXPECT_EQ(a->UndoBlt(), 0);
  ASSERT_EQ(a->Blt(0, 0, 0), 1);
  EXPECT_EQ(frame(0, 0), List{a});
  ASSERT_EQ(b->Blt(0, 0, 0), 1);
  // Drops the queued entries without drawing them; the next Blt must count as new work again.
  engine->ClearVBltr();
  EXPECT_EQ(frame(0, 0), List{});
  ASSERT_EQ(b->Blt(0, 0, 0), 1);
  EXPECT_EQ(frame(0, 0), List{b});
  // An inactive sprite keeps its entry through frames and draws it once active again.
  ASSERT_EQ(a->Blt(0, 0, 0), 1);
  // Unlike an active sprite, an inactive one does not lose its queue when a frame is drawn without
  // KeepQueues. Two frames pass here to show that the entry outlasts more than one.
  a->Deactivate();
  EXPECT_EQ(frame(0, 0), List{});
  EXPECT_EQ(frame(0, 0), List{});
  a->Activate();
  EXPECT_EQ(frame(0, 0), List{a});
  EXPECT_EQ(frame(0, 0), List{});
}
