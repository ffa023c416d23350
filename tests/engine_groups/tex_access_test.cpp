// Direct access to a palette's surface: the locked pointer of each texture, its pitch, size and
// depth, counted releases, and the locks every Blt and deactivation drop.
#include "groups_fixture.h"
#include "platform/surface.h"

namespace {

TEST_F(GroupsTest, TextureAccessLocksThePalettesSurfaceAtEachTexture) {
  Activate(16);
  ASSERT_EQ(LoadGroup("pal.tex", 1, 1, 32, 30), kVkOk);
  ASSERT_EQ(engine->Blt(0), kVkOk);
  ___DIRECTTEXACCESS___* access = nullptr;
  ASSERT_EQ(engine->GetTexAccess(access, 1, 0), kVkOk);
  ASSERT_NE(access, nullptr);
  TEXPAL* p = engine->its_GetPalette(1, 0);
  plat::Surface* s = p->Surface();
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(access->GetWidth(7), 32);  // locks first
  EXPECT_TRUE(s->IsLocked());
  EXPECT_EQ(access->GetHeight(7), 32);
  EXPECT_EQ(access->GetBitDepth(7), 16);
  EXPECT_EQ(access->GetPitch(7), s->Pitch());
  auto* first = static_cast<uint8_t*>(access->GetAccess(0));
  auto* seventh = static_cast<uint8_t*>(access->GetAccess(7));
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(seventh - first, 32 * s->Pitch() + 32 * 2);
  EXPECT_EQ(access->GetAccess(30), nullptr);  // a texture the palette does not have
  EXPECT_EQ(access->GetWidth(30), 0);
  EXPECT_TRUE(s->IsLocked());
  access->ReleaseAccess();
  access->ReleaseAccess();
  EXPECT_FALSE(s->IsLocked());
}

TEST_F(GroupsTest, TextureAccessIsReleasedByCountByBltAndByDeactivation) {
  Activate(32);
  ASSERT_EQ(LoadGroup("pal.tex", 1, 1, 8, 2), kVkOk);
  ASSERT_EQ(engine->Blt(0), kVkOk);
  ___DIRECTTEXACCESS___* access = nullptr;
  ASSERT_EQ(engine->GetTexAccess(access, 1, 0), kVkOk);
  TEXPAL* p = engine->its_GetPalette(1, 0);
  ASSERT_NE(access->GetAccess(1), nullptr);
  ASSERT_NE(access->GetAccess(1), nullptr);
  access->ReleaseAccess();
  EXPECT_TRUE(p->Surface()->IsLocked());
  access->ReleaseAccess();
  EXPECT_FALSE(p->Surface()->IsLocked());

  ASSERT_NE(access->GetAccess(0), nullptr);
  EXPECT_EQ(engine->Blt(0), kVkOk);
  EXPECT_FALSE(p->Surface()->IsLocked());

  ASSERT_NE(access->GetAccess(0), nullptr);
  p->Deactivate();  // the surface goes: the lock must not point at it any more
  EXPECT_EQ(access->GetAccess(0), nullptr);
  EXPECT_EQ(access->GetPitch(0), 0);
}

TEST_F(GroupsTest, TextureAccessChecksTheGroupAndPaletteFirst) {
  MakeEngine();
  ASSERT_EQ(LoadGroup("pal.tex", 1, 2), kVkOk);
  ___DIRECTTEXACCESS___* access = nullptr;
  EXPECT_EQ(engine->GetTexAccess(access, 9, 0), kVkBadGroup);
  EXPECT_TRUE(Logged("GetTexAccess() was passed an invalid group ID (9.)"));
  EXPECT_EQ(engine->GetTexAccess(access, 1, -1), kVkBadPalette);
  EXPECT_TRUE(Logged("GetTexAccess() was passed an invalid texture palette ID for group #1."));
  EXPECT_EQ(engine->GetTexAccess(access, 1, 2), kVkBadPalette);
  EXPECT_TRUE(
      Logged("GetTexAccess() cannot supply access to texture palette 2 of group #1: this group has only 2 "
             "palettes."));
  EXPECT_EQ(access, nullptr);
  // An inactive palette has no surface to lock.
  ASSERT_EQ(engine->GetTexAccess(access, 1, 1), kVkOk);
  EXPECT_EQ(access->GetAccess(0), nullptr);
}

}  // namespace
