/*
 * Plays WAV files written to temporary paths and follows the single sound that PlaySoundFile,
 * SoundFilePlaying and PurgeSoundFile share. A sound can end by running out, by a purge, or by the
 * next play call, even one that fails.
 */
#include <gtest/gtest.h>

#include <cstdio>

#include "platform/audio_play_file.h"
#include "tests/platform_audio/sound_file_test_fixture.h"
#include "tests/platform_audio/wav_fixture.h"

namespace {

using PlaySoundFileTest = SoundFileTest;

TEST_F(PlaySoundFileTest, ANewSoundReplacesTheOldAndPurgeStopsIt) {
  const std::string shortSound = wavfixture::WriteTemp(
      wavfixture::Wav(plat::MakePcmFormat(1, 11025, 8), std::vector<uint8_t>(11025 / 5, 0xC0)));  // 200 ms
  // 22050 stereo frames last one second, so the sound is still running after the 500 ms sleep and
  // only the purge can have ended it.
  const std::string longSound = wavfixture::WriteTemp(
      wavfixture::Wav(plat::MakePcmFormat(2, 22050, 16), wavfixture::Pcm16(std::vector<int16_t>(2 * 22050, 99))));

  ASSERT_TRUE(plat::PlaySoundFile(shortSound));
  EXPECT_TRUE(plat::SoundFilePlaying());
  plat::Sleep(300);
  EXPECT_FALSE(plat::SoundFilePlaying()) << "asynchronous one-shot play ends by itself";

  ASSERT_TRUE(plat::PlaySoundFile(longSound));
  plat::Sleep(500);
  EXPECT_TRUE(plat::SoundFilePlaying());
  plat::PurgeSoundFile();
  EXPECT_FALSE(plat::SoundFilePlaying());

  ASSERT_TRUE(plat::PlaySoundFile(longSound));
  EXPECT_FALSE(plat::PlaySoundFile("sounds//no_such_file.wav"));
  EXPECT_FALSE(plat::SoundFilePlaying()) << "a failed call still replaces the sound playing";
  std::remove(shortSound.c_str());
  std::remove(longSound.c_str());
}

}  // namespace
