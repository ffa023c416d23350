// A sound engine started on the virtual clock with a few WAV files written for the test.
#pragma once
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/time.h"
#include "sound/sound_engine.h"
#include "tests/platform_audio/wav_fixture.h"

// Each test gets its own clock setup and file list; the engine is a local of the test, so it is
// destroyed before TearDown removes the files.
class SoundEngineTest : public ::testing::Test {
protected:
  static constexpr int32_t kEffectsVolume = -500;

  void SetUp() override { plat::VirtualClockEnable(16); }
  void TearDown() override {
    for (const std::string& p : files_) std::remove(p.c_str());
    plat::VirtualClockDisable();
  }

  // A mono 16-bit 22050 Hz sound of that many milliseconds, filled with value.
  std::string WriteSound(uint32_t ms, int16_t value = 1000, uint32_t rate = 22050) {
    // Rounds down to whole samples: 10 ms at 22050 Hz gives 220.
    const std::vector<int16_t> samples(rate * ms / 1000, value);
    files_.push_back(wavfixture::WriteTemp(
        wavfixture::Wav(plat::MakePcmFormat(1, rate, 16), wavfixture::Pcm16(samples)), "hexarm-sound"));
    return files_.back();
  }

  bool Start(SoundEngine& engine, int32_t channels = 45, uint32_t device = 0) {
    const bool ok = engine.Init(nullptr, device, kSoundSlotCount, 1, channels, kEffectsVolume, -2500, 0, 0);
    // Done even if Init failed, so calls on an engine without a device are not answered by the
    // sound-off shortcut.
    engine.SetSoundOff(0);
    return ok;
  }

  static bool Playing(const SoundEngine& engine, SoundChannel channel) {
    plat::SoundBuffer* b = engine.ChannelBuffer(channel);
    uint32_t status = 0;
    // A handle without a buffer counts as not playing.
    if (b) b->GetStatus(&status);
    return status & plat::kBufferStatusPlaying;
  }

  static int32_t SlotVolume(const SoundEngine& engine, int32_t slot) {
    // 1 lies above the volume range, so a GetVolume that wrote nothing would show. The slot must
    // be loaded.
    int32_t v = 1;
    engine.SlotBuffer(slot)->GetVolume(&v);
    return v;
  }

  std::vector<std::string> files_;
};
