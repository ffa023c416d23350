#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/audio_device.h"
#include "platform/wav.h"
#include "tests/platform_audio/audio_test_clock.h"
#include "tests/platform_audio/wav_fixture.h"

namespace {

using plat::AudioDevice;
using plat::SoundBuffer;

// Amplitude of one frequency in one channel of interleaved stereo samples; the window holds
// whole cycles of every tone in the test, so the tones do not leak into each other.
double Amplitude(const std::vector<int16_t>& stereo, int channel, size_t frames, double hz, double rate) {
  std::complex<double> sum = 0;
  for (size_t n = 0; n < frames; ++n)
    sum += double(stereo[2 * n + channel]) * std::polar(1.0, -2.0 * M_PI * hz * double(n) / rate);
  return 2.0 * std::abs(sum) / double(frames);
}

std::unique_ptr<SoundBuffer> ToneBuffer(AudioDevice& device, const plat::WaveFormat& format,
                                        const std::vector<int16_t>& samples) {
  plat::SoundBufferDesc desc;
  desc.format = &format;
  desc.bytes = static_cast<uint32_t>(samples.size() * 2);
  std::unique_ptr<SoundBuffer> b;
  EXPECT_EQ(device.CreateBuffer(desc, &b), plat::kAudioOk);
  void *p1, *p2;
  uint32_t n1, n2;
  EXPECT_EQ(b->Lock(0, desc.bytes, &p1, &n1, &p2, &n2, 0), plat::kAudioOk);
  std::memcpy(p1, samples.data(), n1);
  return b;
}

class CaptureTest : public VirtualClockTest {
protected:
  void SetUp() override {
    VirtualClockTest::SetUp();
    path_ = plat::MakeTempFile("hexarm-capture");
    ::setenv("HEXARM_AUDIO_CAPTURE", path_.c_str(), 1);
  }
  void TearDown() override {
    ::unsetenv("HEXARM_AUDIO_CAPTURE");
    std::remove(path_.c_str());
    VirtualClockTest::TearDown();
  }
  std::string path_;
};

TEST_F(CaptureTest, TwoTonesAtTheirVolumesAndPansPerChannel) {
  std::unique_ptr<AudioDevice> device;
  ASSERT_EQ(AudioDevice::Create(nullptr, &device), plat::kAudioOk);
  const uint32_t out = device->OutputRate();

  // Tone A: 480 Hz, mono 22050 Hz source, full volume, panned left by 20 dB.
  const auto a = ToneBuffer(*device, plat::MakePcmFormat(1, 22050, 16), wavfixture::Tone(480, 22050, 22050, 10000));
  a->SetPan(-2000);
  // Tone B: 1200 Hz, stereo 48000 Hz source, -6 dB, panned right by 30 dB.
  std::vector<int16_t> stereo;
  for (int16_t s : wavfixture::Tone(1200, 48000, 48000, 8000)) stereo.insert(stereo.end(), {s, s});
  const auto b = ToneBuffer(*device, plat::MakePcmFormat(2, 48000, 16), stereo);
  b->SetVolume(-600);
  b->SetPan(3000);

  // A second device opened meanwhile plays, but the file belongs to the first.
  std::unique_ptr<AudioDevice> other;
  ASSERT_EQ(AudioDevice::Create(nullptr, &other), plat::kAudioOk);
  const auto c = ToneBuffer(*other, plat::MakePcmFormat(1, 48000, 16), wavfixture::Tone(3000, 48000, 48000, 10000));

  ASSERT_EQ(a->Play(0, 0, 0), plat::kAudioOk);
  ASSERT_EQ(b->Play(0, 0, 0), plat::kAudioOk);
  ASSERT_EQ(c->Play(0, 0, 0), plat::kAudioOk);
  // Changes after the start do not reach a play under way.
  a->SetVolume(-10000);
  plat::Sleep(1000);
  device.reset();
  other.reset();

  plat::WavData captured;
  ASSERT_EQ(plat::WavLoad(path_, &captured), 0);
  EXPECT_EQ(*captured.format, plat::MakePcmFormat(2, out, 16));
  ASSERT_EQ(captured.size, out * 4) << "one second of stereo 16-bit frames";
  std::vector<int16_t> samples(captured.size / 2);
  for (size_t i = 0; i < samples.size(); ++i)
    samples[i] = static_cast<int16_t>(plat::le::Read16(&captured.data[2 * i]));

  const size_t window = out / 2;
  struct Expect {
    const char* what;
    int channel;
    double hz, amplitude;
  };
  const double g6 = std::pow(10.0, -600 / 2000.0);
  const Expect expected[] = {
      {"A left", 0, 480, 10000},
      {"A right", 1, 480, 10000 * 0.1},
      {"B left", 0, 1200, 8000 * g6 * std::pow(10.0, -3000 / 2000.0)},
      {"B right", 1, 1200, 8000 * g6},
      {"the other device's tone, left", 0, 3000, 0},
      {"the other device's tone, right", 1, 3000, 0},
  };
  for (const Expect& e : expected) {
    const double measured = Amplitude(samples, e.channel, window, e.hz, out);
    EXPECT_NEAR(measured, e.amplitude, e.amplitude * 0.02 + 1.0) << e.what;
  }
}

}  // namespace
