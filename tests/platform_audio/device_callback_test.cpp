/*
 * Plays a 50 ms mono sound through a real SDL audio driver and then counts its samples in the raw
 * file that driver wrote. The device lives in an inner scope, so it is closed before the file is
 * read back.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/audio_device.h"
#include "platform/files.h"
#include "platform/time.h"

namespace {

// SDL's disk driver runs the real device path, callback thread included, and writes what the
// callback produced to a file instead of a sound card.
TEST(AudioDeviceCallback, MixesInSdlsCallbackOnARealDriver) {
  const std::string raw = plat::MakeTempFile("hexarm-disk-audio");
  ::setenv("SDL_AUDIODRIVER", "disk", 1);
  ::setenv("SDL_DISKAUDIOFILE", raw.c_str(), 1);
  {
    // SDL picks its driver from the environment when audio is opened, so both variables have to be
    // set before this.
    std::unique_ptr<plat::AudioDevice> device;
    ASSERT_EQ(plat::AudioDevice::Create(nullptr, &device), plat::kAudioOk);
    EXPECT_FALSE(device->ClockDriven());
    const plat::WaveFormat f = plat::MakePcmFormat(1, 48000, 16);
    plat::SoundBufferDesc desc;
    desc.format = &f;
    desc.bytes = 2 * 2400;  // 50 ms
    std::unique_ptr<plat::SoundBuffer> b;
    ASSERT_EQ(device->CreateBuffer(desc, &b), plat::kAudioOk);
    void *p1, *p2;
    uint32_t n1, n2;
    ASSERT_EQ(b->Lock(0, desc.bytes, &p1, &n1, &p2, &n2, 0), plat::kAudioOk);
    for (uint32_t i = 0; i < n1 / 2; ++i) static_cast<int16_t*>(p1)[i] = 4000;
    b->SetPan(10000);
    ASSERT_EQ(b->Play(0, 0, 0), plat::kAudioOk);
    uint32_t status = plat::kBufferStatusPlaying;
    // Playback runs in real time here, so the end is polled for; 500 waits of 10 ms give up after
    // about 5 seconds instead of hanging.
    for (int wait = 0; wait < 500 && (status & plat::kBufferStatusPlaying); ++wait) {
      plat::Sleep(10);
      b->GetStatus(&status);
    }
    EXPECT_EQ(status, 0u) << "the callback played the sound to its end";
  }
  ::setenv("SDL_AUDIODRIVER", "dummy", 1);
  ::unsetenv("SDL_DISKAUDIOFILE");

  std::vector<uint8_t> bytes;
  ASSERT_TRUE(plat::ReadWholeFile(raw, &bytes));
  std::remove(raw.c_str());
  size_t right = 0, left = 0;
  // A frame is 4 bytes, left sample first. Silence around the sound adds to neither count, as only
  // nonzero left and exact 4000 right samples are counted.
  for (size_t i = 0; i + 4 <= bytes.size(); i += 4) {
    int16_t l, r;
    std::memcpy(&l, &bytes[i], 2);
    std::memcpy(&r, &bytes[i + 2], 2);
    left += l != 0;
    right += r == 4000;
  }
  EXPECT_EQ(left, 0u) << "panned fully right";
  EXPECT_EQ(right, 2400u) << "every frame of the sound reached the device once";
}

}  // namespace
