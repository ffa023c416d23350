// Per-palette settings through the engine: the public values and their internal ones, the four
// ways of addressing palettes, value checks before group checks, getters, and the lazy
// rebuild of only the palettes whose value really changed.
#include <climits>

#include "groups_fixture.h"

namespace {

// Group 99 does not exist either, so both arguments are wrong in each call. The status kVkBadValue
// and the absence of any "does not exist" line show that the value is checked first.
TEST_F(GroupsTest, InvalidValuesAreRefusedBeforeTheGroupIsLookedAt) {
  MakeEngine();
  struct Case {
    long status;
    const char* text;
  };
  // The calls run in order while the array is being filled, so all three have returned and logged
  // before the loop checks the first one.
  const Case cases[] = {
      {engine->SetTexTransType(13, 99, 0), "SetTexTransType() failed: an invalid transparency method was given."},
      {engine->SetTexFilterMethod(4, 0, 99, 0), "SetTexFilterMethod() failed: an invalid filter method was given."},
      {engine->SetTexPriority(15, 99, 0), "SetTexPriority() was passed an invalid priority."},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.status, kVkBadValue) << c.text;
    EXPECT_TRUE(Logged(c.text)) << c.text;
  }
  EXPECT_FALSE(Logged("does not exist"));
}

// A palette index of -1 stands for the whole group and kVkAllGroups for every group; the two can
// be combined or mixed with plain numbers.
TEST_F(GroupsTest, SettersAddressOnePaletteAGroupOrEveryGroup) {
  MakeEngine();
  ASSERT_EQ(LoadGroup("five.tex", 1, 5), kVkOk);
  ASSERT_EQ(LoadGroup("two.tex", 2, 2), kVkOk);
  // Group 1 has a palette 3 and group 2 does not. With all groups addressed the call still returns
  // kVkOk, sets the palettes it finds and leaves the failure to the log.
  EXPECT_EQ(engine->ScaleTexPalette(2.0, 2.0, kVkAllGroups, 3), kVkOk);
  double x = 0, y = 0;
  EXPECT_EQ(engine->GetTexScalers(&x, &y, 1, 3), kVkOk);
  EXPECT_EQ(x, 2.0);
  // A null pointer skips that value. Palette 2 still has the scale 1.0, so the call above did not
  // spill over to its neighbour.
  EXPECT_EQ(engine->GetTexScalers(&x, nullptr, 1, 2), kVkOk);
  EXPECT_EQ(x, 1.0);
  EXPECT_TRUE(
      Logged("ScaleTexPalette() failed to set pal for one of all groups: cannot set tex pal #3 of group #2 "
             "(\"two.tex\"): the group has only 2 palettes."));

  // A level above the strongest one is stored as 8, not refused, and group 1 keeps its 0.
  EXPECT_EQ(engine->SetTexDitherLevel(12, 2, -1), kVkOk);
  unsigned long level = 0;
  for (long p : {0L, 1L}) {
    EXPECT_EQ(engine->GetTexDitherLevel(&level, 2, p), kVkOk);
    EXPECT_EQ(level, 8u);
  }
  EXPECT_EQ(engine->GetTexDitherLevel(&level, 1, 0), kVkOk);
  EXPECT_EQ(level, 0u);

  // Scale zones are corrected, not refused. The width's high trip of 20 lies below its low trip of
  // 50 and is raised to 50; the height's low trip of -5 becomes 0.
  EXPECT_EQ(engine->SetTexScaleZone(50, 20, -5, 10, 1, 4), kVkOk);
  double zone[4] = {};
  EXPECT_EQ(engine->GetTexScaleZone(&zone[0], &zone[1], &zone[2], &zone[3], 1, 4), kVkOk);
  EXPECT_EQ(zone[0], 50);
  EXPECT_EQ(zone[1], 50);
  EXPECT_EQ(zone[2], 0);
  EXPECT_EQ(zone[3], 10);

  struct Case {
    long status, expected;
    const char* text;
  };
  // The -1 that means a whole group to the setters is a bad palette to a getter, which can return
  // the values of one palette only. GetTexPriority hands back its value and its errors through the
  // same return value, so callers have to tell an error code from a priority.
  const Case cases[] = {
      {engine->SetTexGamma(1, 1, 1, 7, 0), kVkBadGroup, "SetTexGamma() failed: the given group ID (7) does not exist."},
      {engine->SetTexGamma(1, 1, 1, 2, 2), kVkBadPalette,
       "SetTexGamma() could not set gamma for tex pal #2 of group #2 (\"two.tex\"): the group has only 2 palettes."},
      {engine->EnableTexPalette(2, -3), kVkBadPalette, ""},
      {engine->DisableTexPalette(8, 0), kVkBadGroup,
       "DisableTexPalette() failed: the given group ID (8) does not exist."},
      {engine->GetTexGamma(nullptr, nullptr, nullptr, 2, -1), kVkBadPalette,
       "GetTexGamma() could not get tex pal #-1 of group #2 (\"two.tex\"): the group has only 2 palettes."},
      {engine->GetTexPriority(9, 0), kVkBadGroup, "GetTexPriority() failed: the given group ID (9) does not exist."},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.status, c.expected) << c.text;
    EXPECT_TRUE(Logged(c.text)) << c.text;
  }
}

TEST_F(GroupsTest, PublicValuesMapOntoInternalOnesAndBack) {
  MakeEngine();
  ASSERT_EQ(LoadGroup("m.tex", 1, 1), kVkOk);
  unsigned long filter = 0, trans = 0;
  // Starting from -1 makes sure that the 0 checked below was really written by the getter.
  int locked = -1;
  EXPECT_EQ(engine->GetTexFilterMethod(&filter, &locked, 1, 0), kVkOk);
  EXPECT_EQ(filter, TexFilterMethod::None);
  EXPECT_EQ(locked, 0);
  for (unsigned long f : {TexFilterMethod::Bicubic, TexFilterMethod::Bicubic2, TexFilterMethod::Bilinear}) {
    EXPECT_EQ(engine->SetTexFilterMethod(f, 0, 1, 0), kVkOk);
    EXPECT_EQ(engine->GetTexFilterMethod(&filter, nullptr, 1, 0), kVkOk);
    EXPECT_EQ(filter, f);
  }
  for (unsigned long t :
       {TexTransType::ColorKey, TexTransType::Pseudo, TexTransType::PseudoOpaque, TexTransType::None}) {
    EXPECT_EQ(engine->SetTexTransType(t, 1, 0), kVkOk);
    EXPECT_EQ(engine->GetTexTransType(&trans, 1, 0), kVkOk);
    EXPECT_EQ(trans, t);
  }
  struct Priority {
    unsigned long given;
    long stored;
  };
  // Several public priorities fall onto one of two stored values, so a priority does not come back
  // as it was given: 12 and 13 read as 0, while 9, 10, 11 and 14 read as 1.
  const Priority priorities[] = {{9, 1}, {12, 0}, {13, 0}, {14, 1}, {10, 1}, {11, 1}};
  for (const Priority& p : priorities) {
    EXPECT_EQ(engine->SetTexPriority(p.given, 1, 0), kVkOk);
    EXPECT_EQ(engine->GetTexPriority(1, 0), p.stored) << p.given;
  }
}

TEST_F(GroupsTest, AForcedFilterLocksAndAnUnforcedOneStillRebuilds) {
  Activate(32);
  ASSERT_EQ(LoadGroup("f.tex", 1, 2), kVkOk);
  ASSERT_EQ(engine->Blt(0), kVkOk);
  TEXPAL* p = engine->its_GetPalette(1, 0);
  ASSERT_TRUE(p->IsActive());
  p->LockFilterMethod(1);  // as a file's forced filter leaves it
  // The second argument is the force flag. Without it a locked palette keeps its filter, yet the
  // call succeeds and the palette is deactivated, so callers must not take kVkOk as proof that the
  // filter changed.
  EXPECT_EQ(engine->SetTexFilterMethod(TexFilterMethod::Bilinear, 0, 1, -1), kVkOk);
  EXPECT_EQ(p->GetFilterMethod(), TexPalValue::kFilterNone);
  EXPECT_FALSE(p->IsActive()) << "rebuilt although the locked filter stayed";
  // Forcing overrides an existing lock and sets one itself: palette 1, which was not locked by
  // hand, reads as locked afterwards.
  EXPECT_EQ(engine->SetTexFilterMethod(TexFilterMethod::Bilinear, 1, 1, -1), kVkOk);
  EXPECT_EQ(p->GetFilterMethod(), TexPalValue::kFilterBilinear);
  int locked = 0;
  EXPECT_EQ(engine->GetTexFilterMethod(nullptr, &locked, 1, 1), kVkOk);
  EXPECT_EQ(locked, 1);
}

// A setter that changes a value deactivates the palette and clears the engine's created flag, and
// the next Blt builds what is inactive. Setting an equal value must leave both alone, or each
// repeated call would cost a rebuild.
TEST_F(GroupsTest, OnlyPalettesWhoseValueChangedAreRebuilt) {
  Activate(16);
  ASSERT_EQ(LoadGroup("a.tex", 1, 2), kVkOk);
  ASSERT_EQ(LoadGroup("b.tex", 2, 1), kVkOk);
  ASSERT_EQ(engine->Blt(0), kVkOk);
  ASSERT_EQ(VkEngineAccess::TexturesCreated(*engine), 1);
  // All three palettes of both groups are addressed, so none may stay active.
  EXPECT_EQ(engine->SetTexGamma(1.2, 1.2, 1.2, kVkAllGroups, -1), kVkOk);
  for (TEXPAL* p : VkEngineAccess::Palettes(*engine)) EXPECT_FALSE(p->IsActive());
  EXPECT_EQ(VkEngineAccess::TexturesCreated(*engine), 0);
  ASSERT_EQ(engine->Blt(0), kVkOk);
  for (TEXPAL* p : VkEngineAccess::Palettes(*engine)) EXPECT_TRUE(p->IsActive());

  EXPECT_EQ(engine->SetTexGamma(1.2, 1.2, 1.2, kVkAllGroups, -1), kVkOk);
  EXPECT_EQ(VkEngineAccess::TexturesCreated(*engine), 1) << "nothing changed, nothing to rebuild";
  // None is what the palettes already have after loading, so this call changes nothing.
  EXPECT_EQ(engine->SetTexTransType(TexTransType::None, 1, -1), kVkOk);
  EXPECT_EQ(VkEngineAccess::TexturesCreated(*engine), 1);
  // A real change to one palette must leave its neighbour in the same group and the other group
  // active.
  EXPECT_EQ(engine->SetTexPriority(TexLoadPriority::Low, 1, 1), kVkOk);
  EXPECT_TRUE(engine->its_GetPalette(1, 0)->IsActive());
  EXPECT_FALSE(engine->its_GetPalette(1, 1)->IsActive());
  EXPECT_TRUE(engine->its_GetPalette(2, 0)->IsActive());
}

}  // namespace
