/*
 * Streams 16-bit stereo through the mixer, first from a bare ring and then through a device's own
 * stream. In the ring tests the caller keeps the StreamRing and hands the mixer a pointer; Put
 * advances the write counter and Mix the read counter. The device test goes through Write, Play,
 * Stop and Flush, and lets the virtual clock consume frames while it sleeps.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/audio_device.h"
#include "platform/audio_mixer.h"
#include "tests/platform_audio/audio_test_clock.h"

namespace {

using plat::Mixer;
using plat::StreamRing;

StreamRing Ring(size_t frames) {
  StreamRing r;
  r.samples.assign(frames * 2, 0);
  return r;
}

// Appends frames given as left, right pairs.
void Put(StreamRing& r, const std::vector<int16_t>& stereo) {
  for (size_t i = 0; i + 1 < stereo.size(); i += 2) {
    // writeFrame only counts up, and the remainder picks the slot: in a ring of 3, frame 3 lands
    // in slot 0. Room is not checked here, so callers must not write past unread frames.
    const size_t frame = static_cast<size_t>(r.writeFrame % r.CapacityFrames());
    r.samples[frame * 2] = stereo[i];
    r.samples[frame * 2 + 1] = stereo[i + 1];
    ++r.writeFrame;
  }
}

std::vector<int16_t> Mix(Mixer& m, size_t frames) {
  // The filler 7 makes silence provable: a zero in the result was written by Mix, not left over.
  std::vector<int16_t> out(frames * 2, 7);
  m.Mix(out.data(), frames);
  return out;
}

TEST(MixerStream, PlaysWhatWasWrittenThenSilenceAndAcrossTheRingsEnd) {
  Mixer m(48000, 4);
  StreamRing r = Ring(3);
  ASSERT_EQ(m.AddStream(&r), 0);
  Put(r, {100, -100, 200, -200});
  // Written but stopped: nothing is read.
  EXPECT_EQ(Mix(m, 2), (std::vector<int16_t>{0, 0, 0, 0}));
  r.playing = true;
  r.gainLeft = 0.5f;
  // The left gain halves 100 and 200 to 50 and 100, the right side is unchanged, and the third
  // frame finds the ring dry and is silent.
  EXPECT_EQ(Mix(m, 3), (std::vector<int16_t>{50, -100, 100, -200, 0, 0}));
  // Three frames were asked for, but the counter stops at the two that existed, so later writes
  // are not skipped.
  EXPECT_EQ(r.readFrame, 2u);
  // The next frames wrap round the ring's end.
  Put(r, {2, 2, 4, 4});
  EXPECT_EQ(Mix(m, 2), (std::vector<int16_t>{1, 2, 2, 4}));
  // Both counters now stand at 4; an empty ring still counts as playing until it is stopped or
  // removed.
  EXPECT_TRUE(m.AnyPlaying());
  m.RemoveStream(0);
  EXPECT_FALSE(m.AnyPlaying());
}

TEST(MixerStream, SlotsAreLimitedAndFreedOnRemoval) {
  Mixer m(48000, 4);
  std::vector<StreamRing> rings(Mixer::kStreamCapacity + 1, Ring(4));
  for (size_t i = 0; i < Mixer::kStreamCapacity; ++i) EXPECT_EQ(m.AddStream(&rings[i]), static_cast<int>(i));
  EXPECT_EQ(m.AddStream(&rings.back()), -1);
  m.RemoveStream(3);
  EXPECT_EQ(m.AddStream(&rings.back()), 3);
}

class AudioStreamTest : public VirtualClockTest {};

TEST_F(AudioStreamTest, WritesAreBoundedByRoomAndPlayedOnTheClock) {
  std::unique_ptr<plat::AudioDevice> device;
  ASSERT_EQ(plat::AudioDevice::Create(nullptr, &device), plat::kAudioOk);
  std::unique_ptr<plat::AudioStream> stream;
  EXPECT_EQ(device->CreateStream(0, &stream), plat::kAudioInvalidParam);
  EXPECT_EQ(device->CreateStream(plat::kMaxStreamFrames + 1, &stream), plat::kAudioInvalidParam);
  ASSERT_EQ(device->CreateStream(4800, &stream), plat::kAudioOk);
  EXPECT_EQ(stream->Rate(), device->OutputRate());
  const std::vector<int16_t> frames(2 * 6000, 1000);
  // A write takes what fits and returns that count, so 1200 of the 6000 frames are left to the
  // caller.
  EXPECT_EQ(stream->Write(frames.data(), 6000), 4800u);
  EXPECT_EQ(stream->Write(frames.data(), 10), 0u);
  // Stopped, the clock takes nothing.
  plat::Sleep(50);
  EXPECT_EQ(stream->QueuedFrames(), 4800u);
  stream->Play();
  EXPECT_TRUE(stream->Playing());
  plat::Sleep(50);
  const size_t left = stream->QueuedFrames();
  // At an output rate of 48000 Hz, 50 ms would use 2400 frames and leave 2400; the limit of 2800
  // allows for some lag.
  EXPECT_LT(left, 4800u - 2000u);
  stream->Stop();
  plat::Sleep(50);
  EXPECT_EQ(stream->QueuedFrames(), left);
  stream->Flush();
  EXPECT_EQ(stream->QueuedFrames(), 0u);
  EXPECT_EQ(stream->Write(frames.data(), 100), 100u);
}

}  // namespace
