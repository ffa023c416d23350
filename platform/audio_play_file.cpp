#include "platform/audio_play_file.h"

#include <memory>
#include <mutex>

#include "platform/audio_device.h"
#include "platform/sound_buffer_fill.h"
#include "platform/wav.h"

namespace plat {
namespace {

// The device opens with the first sound and stays while the dialog plays one sound after
// another; a purge lets it go.
struct FilePlayer {
  std::mutex lock;
  std::unique_ptr<AudioDevice> device;
  std::unique_ptr<SoundBuffer> playing;

  ~FilePlayer() {
    playing.reset();
    device.reset();
  }
};

FilePlayer& Player() {
  static FilePlayer player;
  return player;
}

std::unique_ptr<SoundBuffer> MakeBuffer(AudioDevice& device, const WavData& wav) {
  SoundBufferDesc desc;
  desc.bytes = wav.size;
  desc.format = wav.format.get();
  std::unique_ptr<SoundBuffer> buffer;
  if (device.CreateBuffer(desc, &buffer) != kAudioOk || !FillSoundBuffer(*buffer, wav.data)) return nullptr;
  return buffer;
}

// Replaces the sound playing with the loaded one; false when loading failed or nothing plays.
template <typename Load>
bool PlayLoaded(Load load) {
  FilePlayer& p = Player();
  std::lock_guard<std::mutex> hold(p.lock);
  p.playing.reset();
  WavData wav;
  if (load(&wav) != 0) return false;
  if (!p.device && AudioDevice::Create(nullptr, &p.device) != kAudioOk) return false;
  p.playing = MakeBuffer(*p.device, wav);
  return p.playing && p.playing->Play(0, 0, 0) == kAudioOk;
}

}  // namespace

bool PlaySoundFile(std::string_view gamePath) {
  return PlayLoaded([gamePath](WavData* wav) { return WavLoad(gamePath, wav); });
}

bool PlaySoundMemory(std::span<const uint8_t> wavFile) {
  return PlayLoaded([wavFile](WavData* wav) { return WavLoadBytes(wavFile, wav); });
}

void PurgeSoundFile() {
  FilePlayer& p = Player();
  std::lock_guard<std::mutex> hold(p.lock);
  p.playing.reset();
  p.device.reset();
}

bool SoundFilePlaying() {
  FilePlayer& p = Player();
  std::lock_guard<std::mutex> hold(p.lock);
  uint32_t status = 0;
  if (p.playing) p.playing->GetStatus(&status);
  return status & kBufferStatusPlaying;
}

}  // namespace plat
