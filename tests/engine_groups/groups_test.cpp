// Texture-palette groups through the engine: contiguous slots and their compaction on unload,
// lookups by file name, enumeration, unique ids and unloading every group.
#include <climits>

#include "engine/textures/palgroup.h"
#include "groups_fixture.h"
#include "platform/surface.h"

namespace {

// Groups of 3, 2 and 4 palettes fill slots 0..2, 3..4 and 5..8. Unloading the middle one moves the
// last group down by two, to 3..6.
TEST_F(GroupsTest, GroupsStayContiguousAndLaterGroupsMoveDownOnUnload) {
  MakeEngine();
  ASSERT_EQ(LoadGroup("a.tex", 10, 3), kVkOk);
  ASSERT_EQ(LoadGroup("b.tex", 20, 2), kVkOk);
  ASSERT_EQ(LoadGroup("c.tex", 30, 4), kVkOk);
  // A reference to the engine's own array, so the checks after the unload see it shrink.
  std::vector<TEXPAL*>& slots = VkEngineAccess::Palettes(*engine);
  ASSERT_EQ(slots.size(), 9u);
  EXPECT_EQ(engine->its_GetPalette(20, 0), slots[3]);
  EXPECT_EQ(engine->its_GetPalette(30, 0), slots[5]);
  // The pointers are kept to show that compaction moves the same palette objects to new slots and
  // does not rebuild them.
  TEXPAL* c0 = engine->its_GetPalette(30, 0);
  TEXPAL* c3 = engine->its_GetPalette(30, 3);

  EXPECT_EQ(engine->UnloadTexturePalettes(20L), kVkOk);
  EXPECT_EQ(slots.size(), 7u);
  EXPECT_EQ(slots[3], c0);
  EXPECT_EQ(slots[6], c3);
  EXPECT_EQ(engine->its_GetPalette(30, 0), c0);
  EXPECT_EQ(engine->GetNumTexturePalettes(30), 4);
  EXPECT_EQ(engine->IsValidGroupID(20), 0);
  EXPECT_TRUE(Logged("Texture palette group #20 (\"b.tex\") has been unloaded."));
}

TEST_F(GroupsTest, FileNameLookupIgnoresLetterCaseOnly) {
  MakeEngine();
  ASSERT_EQ(LoadGroup("Walls.tex", 7, 1), kVkOk);
  EXPECT_EQ(engine->GetTexGroup("WALLS.TEX"), 7);
  EXPECT_EQ(engine->GetTexGroup("walls.tex"), 7);
  // A name that is merely the beginning of a loaded one does not match. kVkAllGroups doubles as
  // the answer for no such group, also for a null name.
  EXPECT_EQ(engine->GetTexGroup("walls.te"), kVkAllGroups);
  EXPECT_EQ(engine->GetTexGroup(nullptr), kVkAllGroups);
  EXPECT_STREQ(engine->GetTexFileName(7), "Walls.tex");
  EXPECT_EQ(engine->GetTexFileName(8), nullptr);

  EXPECT_EQ(engine->UnloadTexturePalettes("none.tex"), kVkNotFound);
  EXPECT_TRUE(Logged("Could not unload the texture palette file \"none.tex\": this file is not currently loaded."));
  // The cast picks the file-name overload; the function also takes a group number and an unsigned
  // char string.
  EXPECT_EQ(engine->UnloadTexturePalettes(static_cast<const char*>(nullptr)), kVkNotFound);
  EXPECT_TRUE(Logged("Could not unload texture palette: no filename was specified."));
  EXPECT_EQ(engine->UnloadTexturePalettes(reinterpret_cast<const unsigned char*>("wALLS.tex")), kVkOk);
  EXPECT_EQ(engine->GetNumGroups(), 0);
  // The group is already gone by now. An unknown number reports kVkBadGroup, whereas an unknown
  // name reports kVkNotFound.
  EXPECT_EQ(engine->UnloadTexturePalettes(7L), kVkBadGroup);
  EXPECT_TRUE(Logged("UnloadTexturePalettes() cannot unload the INVALID group #7."));
}

TEST_F(GroupsTest, EnumerationYieldsIdsInLoadOrderThenTheEnd) {
  MakeEngine();
  // Passing 1 starts from the first group and 0 continues from the last one returned. With no
  // groups loaded the end marker comes at once.
  EXPECT_EQ(engine->EnumerateGroups(1), kVkAllGroups);
  // The ids are neither sorted nor all positive, so load order is told apart from numeric order,
  // and a caller must compare with kVkAllGroups rather than stop at a negative id.
  for (long id : {5L, -3L, 9L}) ASSERT_EQ(LoadGroup("g" + std::to_string(id) + ".tex", id, 1), kVkOk);
  EXPECT_EQ(engine->EnumerateGroups(1), 5);
  EXPECT_EQ(engine->EnumerateGroups(0), -3);
  EXPECT_EQ(engine->EnumerateGroups(0), 9);
  EXPECT_EQ(engine->EnumerateGroups(0), kVkAllGroups);
  EXPECT_EQ(engine->EnumerateGroups(1), 5);
  EXPECT_EQ(engine->GetNumGroups(), 3);
}

TEST_F(GroupsTest, UniqueIdsComeFromTheEnginesGeneratorAndAreNeverInUse) {
  MakeEngine();
  // The generator's state is static, shared by all engines. Saving it, drawing once and putting it
  // back reveals the number GetUniqueGroupID() will draw next.
  const unsigned long saved = VELDRAKON::its_RandState;
  const int first = VELDRAKON::its_Rand();
  VELDRAKON::its_RandState = saved;
  EXPECT_EQ(engine->GetUniqueGroupID(), first);
  // Rewound again, the generator offers the same number first, but a group now holds it, so the
  // engine has to draw another.
  VELDRAKON::its_RandState = saved;
  ASSERT_EQ(LoadGroup("taken.tex", first, 1), kVkOk);
  const long id = engine->GetUniqueGroupID();
  EXPECT_NE(id, first);
  EXPECT_GE(id, 0);
  EXPECT_LE(id, 32767);
}

TEST_F(GroupsTest, QueriesCheckGroupThenCountThenSign) {
  MakeEngine();
  ASSERT_EQ(LoadGroup("q.tex", 4, 2, 16, 3), kVkOk);
  EXPECT_EQ(engine->GetNumTextures(4, 1), 3);
  EXPECT_EQ(engine->GetTexWidth(4, 0), 16);
  EXPECT_EQ(engine->GetTexHeight(4, 0), 16);
  struct Case {
    long group, palette;
    const char* text;
  };
  // Each row fails for a different reason. Palette ids start at 0, so with two palettes 2 is the
  // first that does not exist, while a negative id gets its own message.
  const Case cases[] = {
      {5, 0, "GetTexWidth() failed: the given GroupID (5) does not exist."},
      {4, 2,
       "GetTexWidth() failed: the given texture palette ID (2) does not exist in group 4... this group has only 2 "
       "palettes."},
      {4, -1, "GetTexWidth() failed: the given TexPalID (-1) is invalid."},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(engine->GetTexWidth(c.group, c.palette), 0);
    EXPECT_TRUE(Logged(c.text)) << c.text;
  }
  EXPECT_EQ(engine->GetNumTexturePalettes(6), 0);
  EXPECT_TRUE(Logged("GetNumTexturePalettes() failed: the given GroupID (6) does not exist."));
  EXPECT_EQ(engine->CreateTexturePalette(4, 0, 0), kVkFailed);
}

TEST_F(GroupsTest, UnloadingAllGroupsCountsThem) {
  struct Case {
    int groups;
    const char* text;
  };
  // The wording changes between one, two and three groups. Each group is loaded with two palettes,
  // so the number in the text is shown to count groups and not palettes.
  const Case cases[] = {
      {1, "The one existing texture palette group has been unloaded."},
      {2, "2 texture palette groups were successfully unloaded."},
      {3, "All 3 texture palette groups were successfully unloaded."},
  };
  for (const Case& c : cases) {
    MakeEngine();
    for (int g = 0; g < c.groups; ++g) ASSERT_EQ(LoadGroup("u" + std::to_string(g) + ".tex", g, 2), kVkOk);
    EXPECT_EQ(engine->UnloadAllTexturePalettes(), kVkOk);
    EXPECT_TRUE(Logged(c.text)) << c.groups;
    EXPECT_EQ(engine->GetNumGroups(), 0);
    EXPECT_TRUE(VkEngineAccess::Palettes(*engine).empty());
    engine.reset();
  }
}

// A group list that names more slots than the array holds cannot be unloaded; the call must
// stop and say so rather than retry the same group for ever.
TEST_F(GroupsTest, UnloadingAllStopsAtAFailedUnload) {
  MakeEngine();
  ASSERT_EQ(LoadGroup("x.tex", 1, 2), kVkOk);
  ASSERT_EQ(LoadGroup("y.tex", 2, 2), kVkOk);
  std::vector<TEXPAL*>& slots = VkEngineAccess::Palettes(*engine);
  // Emptying the array behind the engine's back leaves its group list still claiming four slots.
  // The palettes are deleted by hand because clearing a vector of raw pointers does not free them.
  for (TEXPAL* p : slots) delete p;
  slots.clear();
  EXPECT_EQ(engine->UnloadAllTexturePalettes(), kVkFailed);
  EXPECT_TRUE(Logged("An error occurred while unloading texture groups."));
}

TEST_F(GroupsTest, RemovingSelectPalettesHandsThemOutAndRenumbers) {
  MakeEngine();
  ASSERT_EQ(LoadGroup("s.tex", 1, 4), kVkOk);
  ASSERT_EQ(LoadGroup("t.tex", 2, 1), kVkOk);
  TEXPAL* out[4] = {};
  TEXPAL* second = engine->its_GetPalette(1, 1);
  // The range 1..9 reaches past the last palette, 3, and is cut there. Palettes are handed out at
  // their own index, out[1] to out[3], which is why the array has four entries. Palette 0 stays,
  // so group 2 moves to slot 1.
  EXPECT_EQ(engine->its_RemoveSelectPalettes(1, out, 1, 9), kVkOk);
  EXPECT_EQ(out[1], second);
  EXPECT_NE(out[3], nullptr);
  EXPECT_EQ(engine->GetNumTexturePalettes(1), 1);
  EXPECT_EQ(VkEngineAccess::Palettes(*engine).size(), 2u);
  EXPECT_EQ(engine->its_GetPalette(2, 0), VkEngineAccess::Palettes(*engine)[1]);
  // The removed palettes now belong to the caller. Deleting an entry that is still null does
  // nothing.
  for (TEXPAL* p : out) delete p;
  EXPECT_EQ(engine->its_RemoveSelectPalettes(9, out, 0, 0), kVkBadGroup);
}

TEST_F(GroupsTest, UnloadingAGroupPointsItsTilesAtTheNullPalette) {
  Activate(16);
  ASSERT_EQ(LoadGroup("tiles.tex", 1, 1), kVkOk);
  ASSERT_EQ(LoadGroup("other.tex", 2, 1), kVkOk);
  ASSERT_EQ(engine->CreateLayers(1), kVkOk);
  ASSERT_EQ(engine->SetTileMapProperties(0, 2, 1, 8, 8, 0), kVkOk);
  tag_TILEDESC a, b;
  a.group = 1;
  b.group = 2;
  ASSERT_EQ(engine->SetTile(0, 0L, 0L, &a), kVkOk);
  ASSERT_EQ(engine->SetTile(0, 1L, 0L, &b), kVkOk);
  ASSERT_EQ(engine->Blt(0), kVkOk);  // makes the null palette
  // Both tiles name loaded groups at this point. After group 1 is unloaded only the first tile has
  // lost its texture, yet the answer for the whole layer becomes 0: one such tile is enough.
  ASSERT_EQ(engine->IsAllTileMapTexturesValid(0), 1);
  EXPECT_EQ(engine->UnloadTexturePalettes(1L), kVkOk);
  EXPECT_EQ(engine->IsAllTileMapTexturesValid(0), 0);
}

TEST_F(GroupsTest, RenderTexToDCChecksEachIndexInTurnThenDraws) {
  MakeEngine();
  ASSERT_EQ(LoadGroup("dc.tex", 1, 2, 4, 2), kVkOk);
  std::unique_ptr<plat::Surface> canvas;
  // A 32-bit canvas lets the result be read back below as a single uint32_t.
  ASSERT_EQ(plat::CreateOffscreenSurface(8, 8, plat::FormatForDepth(32), plat::MemoryPlacement::System, &canvas),
            plat::Result::Ok);
  HDC dc = nullptr;
  ASSERT_EQ(canvas->GetDC(&dc), plat::Result::Ok);
  struct Case {
    long group, palette, texture;
    bool withDc;
    long status;
    const char* text;
  };
  // The ids 2 are the first past the end, as the group has two palettes of two textures each. The
  // row without a DC uses valid ids, so the null DC alone makes it fail. Only the last row
  // succeeds, so the pixel read afterwards comes from it.
  const Case cases[] = {
      {9, 0, 0, true, kVkBadGroup, "RenderTexToDC() was passed an invalid texture group ID (9)."},
      {1, 2, 0, true, kVkBadPalette,
       "RenderTexToDC() could not perform blt: specified texture palette ID (2) does not exist in group 1."},
      {1, -1, 0, true, kVkBadPalette,
       "RenderTexToDC() could not perform blt: an invalid texture palette ID (-1) was given for group 1."},
      {1, 1, 2, true, kVkBadTexture,
       "RenderTexToDC() could not perform blt: the given texture (2) does not exist in palette 1 of group 1."},
      {1, 1, -4, true, kVkBadTexture,
       "RenderTexToDC() could not perform blt: an invalid texture ID (-4) was given for palette 1 of group 1."},
      {1, 1, 1, false, kVkBadValue, "RenderTexToDC() was passed a NULL hdc: blt failed."},
      {1, 1, 1, true, kVkOk, ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(engine->RenderTexToDC(c.group, c.palette, c.texture, c.withDc ? dc : nullptr, nullptr, nullptr), c.status)
        << c.text;
    EXPECT_TRUE(Logged(c.text)) << c.text;
  }
  canvas->ReleaseDC(dc);
  // The DC is released before the pixels are read. The mask drops the top byte, which carries no
  // colour, leaving 0x501008 for frame 1, column 0, row 0.
  const uint32_t drawn = *reinterpret_cast<const uint32_t*>(canvas->Pixels()) & 0xFFFFFF;
  EXPECT_EQ(drawn, (0x20u + 0x30u) << 16 | 0x10u << 8 | 0x08u) << "frame 1's top-left pixel";
}

}  // namespace
