// Getting the device back after a surface loss, and the capability report of each activation.
#include <gtest/gtest.h>

#include <string>

#include "frame_fixture.h"

namespace {

size_t Occurrences(const std::string& text, const std::string& what) {
  size_t n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size())) ++n;
  return n;
}

TEST_F(FrameTest, RecoveryWithTheWindowGoneKeepsTheDeviceLost) {
  MakeEngine();
  ASSERT_EQ(engine->ActivateDevice(window.get(), 0, -1, 1024, 768, nullptr, 1, 1), 0);
  ASSERT_EQ(engine->CreateLayers(1), 0);
  ASSERT_EQ(engine->Blt(0), 0);
  window.reset();
  VkEngineAccess::BackBuffer(*engine)->MakeLost();
  EXPECT_EQ(engine->Blt(0), -1);
  EXPECT_NE(LogText().find("Recovering from data loss...FAILED (window handle is no longer valid)"), std::string::npos);
  EXPECT_EQ(VkEngineAccess::DeviceLost(*engine), 1);
  // Every following frame tries again, and fails again while the window stays gone.
  EXPECT_EQ(engine->Blt(0), -1);
  EXPECT_EQ(VkEngineAccess::DeviceLost(*engine), 1);
}

TEST_F(FrameTest, ARecoveredDeviceHasItsNullPaletteAtOnce) {
  MakeEngine();
  ASSERT_EQ(engine->ActivateDevice(window.get(), 0, -1, 1024, 768, nullptr, 1, 1), 0);
  ASSERT_EQ(engine->Blt(0), 0);
  ASSERT_TRUE(VkEngineAccess::NullPaletteActive(*engine));
  // The re-activation drops every palette's surfaces; the null palette must come back with the
  // device, before any frame asks for it.
  EXPECT_EQ(VkEngineAccess::Reactivate(*engine), 0);
  EXPECT_TRUE(VkEngineAccess::NullPaletteActive(*engine));
  EXPECT_EQ(VkEngineAccess::DeviceLost(*engine), 0);
  EXPECT_NE(LogText().find("Recovering from data loss... SUCCESS."), std::string::npos);
}

TEST_F(FrameTest, TheCapabilityReportIsWrittenOncePerDeviceAndTheMemoryLinesEveryTime) {
  MakeEngine();
  for (int i = 0; i < 2; ++i) ASSERT_EQ(engine->ActivateDevice(window.get(), 0, -1, 1024, 768, nullptr, 1, 1), 0);
  const std::string log = LogText();
  EXPECT_EQ(Occurrences(log, "...Clipping is"), 1u);
  EXPECT_EQ(Occurrences(log, "...Stretch blting is"), 1u);
  EXPECT_EQ(Occurrences(log, "...Available display modes: 0: "), 1u);
  EXPECT_EQ(
      Occurrences(log, "...Total video memory: ") + Occurrences(log, "...Unable to detect any available video memory."),
      2u);
}

}  // namespace
