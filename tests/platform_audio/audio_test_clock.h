// Runs an audio test on the virtual clock, so the mixer advances only when the test sleeps.
#pragma once
#include <gtest/gtest.h>

#include "platform/time.h"

class VirtualClockTest : public ::testing::Test {
protected:
  void SetUp() override { plat::VirtualClockEnable(16); }
  void TearDown() override { plat::VirtualClockDisable(); }
};
