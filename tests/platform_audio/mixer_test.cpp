/*
 * Drives the mixer directly, with no device or clock: samples are built as raw bytes, described by
 * a VoiceSource, added as a voice, started with a source rate and two gains, and mixed into
 * interleaved stereo. Time passes only through the number of frames asked of Mix, so positions and
 * sample values can be worked out exactly. The cases cover gains, clipping, sample formats,
 * resampling, stopping and voice slots.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/audio_mixer.h"

namespace {

constexpr uint32_t kRate = 48000;

// Builds little-endian samples, low byte first: -1000 is 0xFC18 and is stored as 0x18, 0xFC. Each
// channel gets the same value.
std::vector<uint8_t> Constant16(int16_t value, uint32_t frames, int channels = 1) {
  std::vector<uint8_t> bytes;
  for (uint32_t i = 0; i < frames * channels; ++i) {
    bytes.push_back(static_cast<uint8_t>(value));
    bytes.push_back(static_cast<uint8_t>(static_cast<uint16_t>(value) >> 8));
  }
  return bytes;
}

// The source points into the caller's bytes, so that vector has to outlive the mixing. The frame
// count is the size over the bytes per frame: 16 bytes of 16-bit stereo make 4 frames.
plat::VoiceSource Source(const std::vector<uint8_t>& bytes, uint16_t channels, uint16_t bits) {
  plat::VoiceSource s;
  s.data = bytes.data();
  s.channels = channels;
  s.bitsPerSample = bits;
  s.frames = static_cast<uint32_t>(bytes.size() / (channels * bits / 8));
  return s;
}

TEST(MixerGain, VolumeAndPanInHundredthsOfADecibel) {
  struct Case {
    int32_t volume, pan;
    float left, right;
  };
  // A gain is 10 to the power of value / 2000, so -2000 gives 0.1. Pan weakens only the side it
  // moves away from, and it multiplies with volume: -2000 with pan 2000 gives 0.1 * 0.1 = 0.01 on
  // the left and 0.1 on the right.
  const Case cases[] = {
      {0, 0, 1.0f, 1.0f},      {-2000, 0, 0.1f, 0.1f}, {-10000, 0, 0.0f, 0.0f},
      {0, -2000, 1.0f, 0.1f},  {0, 4000, 0.01f, 1.0f}, {-600, 0, 0.501187f, 0.501187f},
      {0, -10000, 1.0f, 0.0f}, {0, 10000, 0.0f, 1.0f}, {-2000, 2000, 0.01f, 0.1f},
  };
  for (const Case& c : cases) {
    // No gain is negative, so an output left unset fails the comparison.
    float l = -1, r = -1;
    plat::VolumeAndPanToGains(c.volume, c.pan, &l, &r);
    EXPECT_NEAR(l, c.left, 1e-5) << c.volume << " " << c.pan;
    EXPECT_NEAR(r, c.right, 1e-5) << c.volume << " " << c.pan;
  }
}

TEST(Mixer, AppliesGainsPerChannelAndClips) {
  const auto loud = Constant16(30000, 100);
  const auto quiet = Constant16(-1000, 100);
  plat::Mixer mixer(kRate);
  const int a = mixer.AddVoice(Source(loud, 1, 16));
  const int b = mixer.AddVoice(Source(quiet, 1, 16));
  mixer.Start(a, kRate, 1.0f, 0.5f);
  mixer.Start(b, kRate, 0.0f, 1.0f);
  std::vector<int16_t> out(2 * 10);
  mixer.Mix(out.data(), 10);
  EXPECT_EQ(out[0], 30000);
  // Half of 30000 plus the quiet voice's -1000; that voice has no gain on the left, which stays at
  // 30000.
  EXPECT_EQ(out[1], 14000);

  const int c = mixer.AddVoice(Source(loud, 1, 16));
  mixer.Start(c, kRate, 1.0f, 0.0f);
  mixer.Mix(out.data(), 10);
  // Two loud voices add up to 60000, beyond the 16-bit range, and must saturate rather than wrap
  // round.
  EXPECT_EQ(out[0], 32767) << "left clips";
  EXPECT_EQ(out[1], 14000);
  // Starting a voice that already plays replaces its gains. The right sum is now 14000 + 60000,
  // and with the gain of -2 below it is 14000 - 60000 = -46000, past the lower limit.
  mixer.Start(c, kRate, 0.0f, 2.0f);
  mixer.Mix(out.data(), 10);
  EXPECT_EQ(out[1], 32767) << "right clips";
  mixer.Start(c, kRate, 0.0f, -2.0f);
  mixer.Mix(out.data(), 10);
  EXPECT_EQ(out[1], -32768) << "right clips low";
}

TEST(Mixer, ReadsEveryFormat) {
  struct Case {
    std::vector<uint8_t> bytes;
    uint16_t channels, bits;
    int16_t left, right;
  };
  std::vector<uint8_t> stereo16 = Constant16(0, 4, 2);
  for (size_t i = 0; i < stereo16.size(); i += 4) {
    stereo16[i] = 0xE8, stereo16[i + 1] = 0x03;      // 1000
    stereo16[i + 2] = 0x18, stereo16[i + 3] = 0xFC;  // -1000
  }
  // Mono feeds both sides. 8-bit samples are unsigned with 0x80 as silence, and are scaled by 256:
  // 0xC0 is 192 - 128 = 64, giving 16384.
  const Case cases[] = {
      {Constant16(1234, 4), 1, 16, 1234, 1234},
      {stereo16, 2, 16, 1000, -1000},
      {std::vector<uint8_t>(4, 0xFF), 1, 8, 127 * 256, 127 * 256},
      {std::vector<uint8_t>(4, 0x80), 1, 8, 0, 0},
      {{0x00, 0xC0, 0x00, 0xC0, 0x00, 0xC0, 0x00, 0xC0}, 2, 8, -128 * 256, 64 * 256},
  };
  for (const Case& c : cases) {
    plat::Mixer mixer(kRate);
    const int v = mixer.AddVoice(Source(c.bytes, c.channels, c.bits));
    mixer.Start(v, kRate, 1.0f, 1.0f);
    int16_t out[4] = {};
    mixer.Mix(out, 2);
    // The second output frame is compared, so for stereo a wrong step between frames would show as
    // swapped channels.
    EXPECT_EQ(out[2], c.left) << c.channels << "ch " << c.bits << "bit";
    EXPECT_EQ(out[3], c.right) << c.channels << "ch " << c.bits << "bit";
  }
}

TEST(Mixer, ResamplesToTheOutputRateAndStopsAtTheEnd) {
  const auto bytes = Constant16(1000, 240);  // 10 ms at 24000 Hz
  plat::Mixer mixer(kRate);
  const int v = mixer.AddVoice(Source(bytes, 1, 16));
  mixer.Start(v, 24000, 1.0f, 1.0f);
  std::vector<int16_t> out(2 * 1000);
  mixer.Mix(out.data(), 479);
  EXPECT_TRUE(mixer.Playing(v));
  // Each output frame moves half a source frame: 479 of them reach 239.5, reported as 239. One
  // more reaches 240, the end, so the second frame of the next call is already silent.
  EXPECT_EQ(mixer.Position(v), 239u);
  mixer.Mix(out.data(), 2);
  EXPECT_FALSE(mixer.Playing(v)) << "480 output frames hold the 240 source frames";
  EXPECT_EQ(out[2], 0) << "nothing after the end";
  EXPECT_EQ(mixer.Position(v), 0u) << "a finished one-shot play rewinds";
}

TEST(Mixer, InterpolatesBetweenSourceFrames) {
  const std::vector<uint8_t> ramp = {0x00, 0x00, 0xE8, 0x03};  // 0, 1000
  plat::Mixer mixer(kRate);
  const int v = mixer.AddVoice(Source(ramp, 1, 16));
  // At half the output rate the reads fall at 0, 0.5 and 1, giving 0, 500 and 1000.
  mixer.Start(v, kRate / 2, 1.0f, 1.0f);
  int16_t out[6] = {};
  mixer.Mix(out, 3);
  EXPECT_EQ(out[0], 0);
  EXPECT_EQ(out[2], 500);
  EXPECT_EQ(out[4], 1000);
}

TEST(Mixer, LongSourcesInterpolateAlongTheWholeRamp) {
  // Long enough for the four-frames-at-a-time paths, in both sample widths.
  for (uint16_t bits : {uint16_t{8}, uint16_t{16}}) {
    std::vector<uint8_t> bytes;
    for (int i = 0; i < 1000; ++i) {
      if (bits == 8) {
        bytes.push_back(static_cast<uint8_t>(i % 200));
      } else {
        const auto v = static_cast<uint16_t>(static_cast<int16_t>(i * 20 - 10000));
        bytes.push_back(static_cast<uint8_t>(v));
        bytes.push_back(static_cast<uint8_t>(v >> 8));
      }
    }
    // The expected source value on the 16-bit output scale, matching the bytes built above.
    auto sampleAt = [&](int i) { return bits == 8 ? (i % 200 - 128) * 256.0 : i * 20.0 - 10000; };
    plat::Mixer mixer(kRate);
    const int v = mixer.AddVoice(Source(bytes, 1, bits));
    mixer.Start(v, kRate / 4, 0.5f, 0.25f);  // four output frames per source frame
    std::vector<int16_t> out(2 * 3000);
    mixer.Mix(out.data(), 3000);
    for (int n = 0; n < 3000; ++n) {
      const int i = n / 4;
      if (bits == 8 && i % 200 == 199) continue;  // the wrap of the 8-bit ramp is a cliff
      // Output frame 5 lies a quarter of the way from source frame 1 to 2: in 16 bits, -9980 + 20
      // / 4 = -9975. The tolerance of 1 leaves room for rounding after the gains.
      const double want = sampleAt(i) + (sampleAt(i + 1) - sampleAt(i)) * (n % 4) / 4.0;
      ASSERT_NEAR(out[2 * n], want * 0.5, 1.0) << bits << "-bit frame " << n;
      ASSERT_NEAR(out[2 * n + 1], want * 0.25, 1.0) << bits << "-bit frame " << n;
    }
  }
}

TEST(Mixer, StopKeepsThePositionAndStartResumes) {
  const auto bytes = Constant16(10, 1000);
  plat::Mixer mixer(kRate);
  const int v = mixer.AddVoice(Source(bytes, 1, 16));
  mixer.Start(v, kRate, 1.0f, 1.0f);
  std::vector<int16_t> out(2 * 300);
  mixer.Mix(out.data(), 300);
  mixer.Stop(v);
  mixer.Mix(out.data(), 300);
  // The second Mix neither moves the stopped voice nor leaves old samples behind: it overwrites
  // the buffer with silence. Unlike a voice that ran to its end, this one resumes from frame 300.
  EXPECT_EQ(mixer.Position(v), 300u);
  EXPECT_EQ(out[0], 0);
  mixer.Start(v, kRate, 1.0f, 1.0f);
  mixer.Mix(out.data(), 100);
  EXPECT_EQ(mixer.Position(v), 400u);
}

TEST(Mixer, RefusesVoicesBeyondItsCapacity) {
  const auto bytes = Constant16(1, 4);
  plat::Mixer mixer(kRate, 2);
  EXPECT_GE(mixer.AddVoice(Source(bytes, 1, 16)), 0);
  const int second = mixer.AddVoice(Source(bytes, 1, 16));
  EXPECT_GE(second, 0);
  EXPECT_EQ(mixer.AddVoice(Source(bytes, 1, 16)), -1);
  mixer.RemoveVoice(second);
  // The freed slot's number is handed out again, so an index kept after removal may come to mean
  // another voice.
  EXPECT_EQ(mixer.AddVoice(Source(bytes, 1, 16)), second);
  mixer.Start(99, kRate, 1, 1);  // an unknown voice is ignored
  EXPECT_FALSE(mixer.Playing(99));
}

}  // namespace
