// Tests of the process's one sound-file player, on the virtual clock. The player keeps its
// device open between sounds, so each test starts and ends with it let go: a device left open
// would keep the audio driver and the capture file of the test before.
#pragma once
#include "platform/audio_play_file.h"
#include "tests/platform_audio/audio_test_clock.h"

class SoundFileTest : public VirtualClockTest {
protected:
  void SetUp() override {
    plat::PurgeSoundFile();
    VirtualClockTest::SetUp();
  }
  void TearDown() override {
    plat::PurgeSoundFile();
    VirtualClockTest::TearDown();
  }
};
