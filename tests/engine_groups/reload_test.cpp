// Changed and missing source files: IsTexGroupModified and ReloadTextures.
#include <filesystem>

#include "groups_fixture.h"

namespace {

// The second argument decides how a missing file counts: with 0 it reads as unmodified, with 1 as
// modified. An unknown group gives 0 even with 1 passed, so the log line is what tells it from an
// unchanged group.
TEST_F(GroupsTest, ModifiedAndMissingFilesAreToldApart) {
  MakeEngine();
  ASSERT_EQ(LoadGroup("r.tex", 1, 2), kVkOk);
  EXPECT_EQ(engine->IsTexGroupModified(1, 0), 0);
  EXPECT_EQ(engine->IsTexGroupModified(kVkAllGroups, 0), 0);
  std::filesystem::remove("r.tex");
  EXPECT_EQ(engine->IsTexGroupModified(1, 0), 0);
  EXPECT_EQ(engine->IsTexGroupModified(1, 1), 1);
  EXPECT_EQ(engine->IsTexGroupModified(5, 1), 0);
  EXPECT_TRUE(Logged("IsTexGroupModified() was passed an invalid group ID 5."));
}

// The settings are spread on purpose: scalers on both palettes, gamma on palette 1 alone and the
// filter on palette 0 alone. A reload that restored just the first palette, or copied one
// palette's settings to the other, would fail one of the checks below.
TEST_F(GroupsTest, AReloadKeepsEveryPalettesSettings) {
  MakeEngine();
  ASSERT_EQ(LoadGroup("r.tex", 1, 2), kVkOk);
  ASSERT_EQ(engine->ScaleTexPalette(2.0, 3.0, 1, -1), kVkOk);
  ASSERT_EQ(engine->SetTexGamma(0.5, 0.6, 0.7, 1, 1), kVkOk);
  ASSERT_EQ(engine->SetTexFilterMethod(TexFilterMethod::Bilinear, 0, 1, 0), kVkOk);
  // A later write time makes the file a changed one.
  const auto stamp = std::filesystem::last_write_time("r.tex");
  // This writes r.tex anew with three textures per palette while group 1 still stems from the
  // earlier contents. The count of 3 after the reload shows that group 1 took up the new file.
  ASSERT_EQ(LoadGroup("r.tex", 2, 2, 8, 3), kVkOk);
  // Two writes in quick succession can get the same time stamp, so the time is moved on explicitly
  // from the first one.
  std::filesystem::last_write_time("r.tex", stamp + std::chrono::seconds(5));
  EXPECT_EQ(engine->IsTexGroupModified(1, 0), 1);
  EXPECT_EQ(engine->ReloadTextures(1, 0, 1), kVkOk);
  EXPECT_TRUE(Logged("0: Reloading group 1 (\"r.tex\"): "));
  EXPECT_EQ(engine->GetNumTextures(1, 0), 3);
  double x = 0, y = 0, r = 0, g = 0, b = 0;
  unsigned long filter = 0;
  EXPECT_EQ(engine->GetTexScalers(&x, &y, 1, 1), kVkOk);
  EXPECT_EQ(x, 2.0);
  EXPECT_EQ(y, 3.0);
  EXPECT_EQ(engine->GetTexGamma(&r, &g, &b, 1, 1), kVkOk);
  EXPECT_EQ(g, 0.6);
  EXPECT_EQ(engine->GetTexFilterMethod(&filter, nullptr, 1, 0), kVkOk);
  EXPECT_EQ(filter, TexFilterMethod::Bilinear);
  // The reload also takes over the new write time; otherwise the group would count as modified on
  // each later call.
  EXPECT_EQ(engine->IsTexGroupModified(1, 0), 0);
}

// The second argument of ReloadTextures asks for the removal of groups whose file is missing. With
// 0 the group and its palettes stay usable and are just marked.
TEST_F(GroupsTest, AMissingFileRemovesTheGroupOnlyWhenAskedTo) {
  MakeEngine();
  ASSERT_EQ(LoadGroup("gone.tex", 1, 1), kVkOk);
  std::filesystem::remove("gone.tex");
  EXPECT_EQ(engine->ReloadTextures(1, 0, 0), kVkOk);
  EXPECT_EQ(engine->IsValidGroupID(1), 1);
  EXPECT_EQ(engine->its_GetPalette(1, 0)->GetLoadMarks() & TexPalValue::kMarkSourceMissing, 1u);
  EXPECT_EQ(engine->ReloadTextures(kVkAllGroups, 1, 0), kVkOk);
  EXPECT_EQ(engine->IsValidGroupID(1), 0);
  EXPECT_TRUE(Logged("group 1 has been removed."));
}

}  // namespace

namespace {

// A group missing before the first reload is named once the reload's report has begun.
TEST_F(GroupsTest, MissingFilesMetBeforeTheFirstReloadAreNamedAfterIt) {
  // Group 1 is found missing before group 2 is found changed, so its message has to be held back
  // until there is a reload to report.
  MakeEngine();
  ASSERT_EQ(LoadGroup("early.tex", 1, 1), kVkOk);
  ASSERT_EQ(LoadGroup("late.tex", 2, 1), kVkOk);
  std::filesystem::remove("early.tex");
  std::filesystem::last_write_time("late.tex", std::filesystem::last_write_time("late.tex") + std::chrono::seconds(5));
  EXPECT_EQ(engine->ReloadTextures(kVkAllGroups, 0, 0), kVkOk);
  EXPECT_TRUE(Logged("0: Reloading group 2 (\"late.tex\"): "));
  EXPECT_TRUE(Logged("...could not find file \"early.tex\" for group 1: group cannot be updated."));
  EXPECT_EQ(engine->IsValidGroupID(1), 1);
}

TEST_F(GroupsTest, MissingFilesAreNotNamedAgainWhenNothingChanged) {
  MakeEngine();
  ASSERT_EQ(LoadGroup("early.tex", 1, 1), kVkOk);
  std::filesystem::remove("early.tex");
  EXPECT_EQ(engine->ReloadTextures(kVkAllGroups, 0, 0), kVkOk);
  EXPECT_TRUE(Logged("...could not find file \"early.tex\" for group 1: group cannot be updated."));
  // Comparing the length of the whole log catches any added line, not just a repeat of the missing
  // file's message.
  const size_t before = LogText().size();
  // Already marked and nothing reloaded: the second call stays quiet.
  EXPECT_EQ(engine->ReloadTextures(kVkAllGroups, 0, 0), kVkOk);
  EXPECT_EQ(LogText().size(), before);
}

}  // namespace
