// Playing a whole WAV file held in memory, the way the engine plays its logo sound.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

#include "platform/audio_play_file.h"
#include "platform/wav.h"
#include "tests/platform_audio/sound_file_test_fixture.h"
#include "tests/platform_audio/wav_fixture.h"

namespace {

using PlaySoundMemoryTest = SoundFileTest;

// 8-bit stereo at 11025 Hz with a "fact" chunk before the samples, like the logo sound.
std::vector<uint8_t> StereoWithFact(uint32_t frames) {
  return wavfixture::Riff({wavfixture::Chunk("fmt ", wavfixture::FormatBytes(plat::MakePcmFormat(2, 11025, 8))),
                           wavfixture::Chunk("fact", {0x10, 0, 0, 0}),
                           wavfixture::Chunk("data", std::vector<uint8_t>(2 * frames, 0xA0))});
}

TEST_F(PlaySoundMemoryTest, PlaysACopyToItsEndAndPurgeStopsIt) {
  {
    std::vector<uint8_t> bytes = StereoWithFact(11025 / 5);  // 200 ms
    ASSERT_TRUE(plat::PlaySoundMemory(bytes));
    bytes.assign(bytes.size(), 0);  // the player keeps its own copy
  }
  EXPECT_TRUE(plat::SoundFilePlaying());
  plat::Sleep(300);
  EXPECT_FALSE(plat::SoundFilePlaying()) << "asynchronous one-shot play ends by itself";

  ASSERT_TRUE(plat::PlaySoundMemory(StereoWithFact(2 * 11025)));
  plat::Sleep(500);
  EXPECT_TRUE(plat::SoundFilePlaying());
  plat::PurgeSoundFile();
  EXPECT_FALSE(plat::SoundFilePlaying());
}

TEST_F(PlaySoundMemoryTest, BytesThatAreNoSoundPlayNothingAndStopTheLast) {
  const std::vector<uint8_t> good = StereoWithFact(2 * 11025);
  const std::vector<uint8_t> cases[] = {
      {},
      {'R', 'I', 'F', 'F'},
      std::vector<uint8_t>(good.begin(), good.begin() + 30),  // cut inside the format chunk
      wavfixture::Riff({wavfixture::Chunk("fmt ", wavfixture::FormatBytes(plat::MakePcmFormat(2, 11025, 8)))}),
      wavfixture::Riff({wavfixture::Chunk("data", {1, 2, 3, 4})}, "AVI "),
  };
  for (const auto& bytes : cases) {
    ASSERT_TRUE(plat::PlaySoundMemory(good));
    EXPECT_FALSE(plat::PlaySoundMemory(bytes)) << bytes.size() << " bytes";
    EXPECT_FALSE(plat::SoundFilePlaying()) << "a failed call still replaces the sound playing";
  }
  plat::PurgeSoundFile();
}

TEST_F(PlaySoundMemoryTest, MemoryAndFileSoundsReplaceEachOther) {
  const std::string file = wavfixture::WriteTemp(StereoWithFact(2 * 11025));
  ASSERT_TRUE(plat::PlaySoundMemory(StereoWithFact(2 * 11025)));
  ASSERT_TRUE(plat::PlaySoundFile(file));
  EXPECT_TRUE(plat::SoundFilePlaying());
  EXPECT_FALSE(plat::PlaySoundMemory({}));
  EXPECT_FALSE(plat::SoundFilePlaying()) << "the file's sound was replaced";
  plat::PurgeSoundFile();
  std::remove(file.c_str());
}

// What the player mixed reaches the output: a left channel held at +64 of 8-bit (+16384 at 16
// bits) for half a second, a silent right one.
TEST_F(PlaySoundMemoryTest, TheSamplesReachTheOutputChannelByChannel) {
  const std::string capture = plat::MakeTempFile("hexarm-capture");
  ::setenv("HEXARM_AUDIO_CAPTURE", capture.c_str(), 1);
  std::vector<uint8_t> samples;
  for (int i = 0; i < 11025 / 2; ++i) samples.insert(samples.end(), {0xC0, 0x80});
  ASSERT_TRUE(plat::PlaySoundMemory(wavfixture::Wav(plat::MakePcmFormat(2, 11025, 8), samples)));
  plat::Sleep(1000);
  plat::PurgeSoundFile();  // closing the device writes the capture
  ::unsetenv("HEXARM_AUDIO_CAPTURE");

  plat::WavData captured;
  ASSERT_EQ(plat::WavLoad(capture, &captured), 0);
  std::remove(capture.c_str());
  const uint32_t rate = captured.format->samplesPerSec;
  ASSERT_GE(captured.size, rate * 4 / 2);
  // Inside the sound, away from its edges where resampling blends into silence.
  for (uint32_t frame = rate / 10; frame < rate * 4 / 10; frame += 97) {
    const uint8_t* at = &captured.data[frame * 4];
    EXPECT_EQ(static_cast<int16_t>(plat::le::Read16(at)), 16384) << frame;
    EXPECT_EQ(static_cast<int16_t>(plat::le::Read16(at + 2)), 0) << frame;
  }
  const uint8_t* after = &captured.data[(rate * 8 / 10) * 4];
  EXPECT_EQ(plat::le::Read16(after), 0) << "the sound ended";
}

}  // namespace
