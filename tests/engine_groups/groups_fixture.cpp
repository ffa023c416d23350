/*
 * Builds the engines the group tests run on and the texture files they load. A test first calls
 * MakeEngine or Activate, then LoadGroup, which writes a patterned file, loads it through that
 * engine and enables its textures. SetUp enters the test folder beforehand because the file and
 * log names are relative.
 */
#include "groups_fixture.h"

#include "platform/display.h"
#include "tests/engine_core/log_file.h"

void WindowCloser::operator()(plat::Window* w) const { plat::DestroyWindow(w); }

void GroupsTest::SetUp() { EnterTestFolder(); }

void GroupsTest::TearDown() {
  // The engine goes first, since an activated one was given this window.
  engine.reset();
  window.reset();
  plat::ClearTestDesktopMode();
}

void GroupsTest::MakeEngine() {
  engine = std::make_unique<VELDRAKON>(const_cast<char*>("Do not verify quality, Do not enumerate device"));
}

void GroupsTest::Activate(int depth, int width, int height) {
  // The depth is passed on only here, so it must be set before activation.
  plat::SetTestDesktopMode(1024, 768, depth);
  plat::WindowDesc desc;
  desc.title = "engine groups test";
  desc.x = 10;
  desc.y = 10;
  desc.width = width;
  desc.height = height;
  window.reset(plat::CreateWindow(desc));
  ASSERT_TRUE(window);
  engine = std::make_unique<VELDRAKON>(const_cast<char*>("Do not verify quality"));
  ASSERT_EQ(engine->ActivateDevice(window.get(), 0, -1, width, height, nullptr, 1, 1), 0);
  ASSERT_NE(VkEngineAccess::BackBuffer(*engine), nullptr);
}

std::string GroupsTest::LogText() { return ReadFile("VELDRAKON_Log.txt"); }

void EnableAll(TEXPAL* p) {
  for (int32_t k = 0; k < p->GetNumTextures(); ++k) p->EnableTexture(static_cast<uint32_t>(k));
}

texpal_fixture::Record PatternStrip(uint32_t width, uint32_t height, uint32_t frames) {
  return texpal_fixture::Strip(width, height, frames, [](uint32_t f, uint32_t x, uint32_t y) {
    // Frame 1, column 2, row 3 gives 0x501C1A. Beyond 5 frames, 40 columns or 42 rows a channel
    // would overflow into its neighbour.
    return (0x20u + f * 0x30u) << 16 | (0x10u + x * 6u) << 8 | (0x08u + y * 6u);
  });
}

long GroupsTest::LoadGroup(const std::string& name, long group, int palettes, uint32_t size, uint32_t frames) {
  texpal_fixture::File f;
  for (int i = 0; i < palettes; ++i) f.records.push_back(PatternStrip(size, size, frames));
  if (!texpal_fixture::Save(name.c_str(), texpal_fixture::Write(f))) return -100;
  const long status = engine->LoadTexturePalettes(name.c_str(), group, TexLoadPriority::Highest, 1);
  if (status != kVkOk) return status;
  // A fresh palette starts with every texture disabled until something draws from it.
  for (int i = 0; i < palettes; ++i) EnableAll(engine->its_GetPalette(group, i));
  return status;
}
