// Feeds arbitrary bytes to the WAV reader, then gives whatever it accepts to the mixer the way
// the sound engine would: format checks, a buffer, and a few frames mixed at an odd rate.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <vector>

#include "platform/audio_mixer.h"
#include "platform/wav.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  plat::WavData wav;
  if (plat::WavLoadBytes(std::span<const uint8_t>(data, size), &wav) != 0) return 0;
  if (!wav.format || wav.data.size() != wav.size) __builtin_trap();
  if (!plat::IsPlayablePcm(*wav.format) || wav.size < 4) return 0;

  plat::VoiceSource source;
  source.data = wav.data.data();
  source.frames = wav.size / wav.format->blockAlign;
  source.channels = wav.format->channels;
  source.bitsPerSample = wav.format->bitsPerSample;
  if (source.frames == 0) return 0;
  plat::Mixer mixer(44100, 4);
  const int voice = mixer.AddVoice(source);
  float left = 0, right = 0;
  plat::VolumeAndPanToGains(-300, 1200, &left, &right);
  mixer.Start(voice, wav.format->samplesPerSec, left, right);
  std::vector<int16_t> out(2 * 256);
  mixer.Mix(out.data(), 256);
  return 0;
}
