// A streaming voice: stereo 16-bit frames at the device's output rate, written ahead by their
// producer (a clip's sound track) and played as they come; between writes it plays silence.
// Destroying the object takes the voice off the mixer.
#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>

#include "platform/audio_result.h"

namespace plat {

class AudioCore;
struct StreamRing;

class AudioStream {
public:
  ~AudioStream();
  AudioStream(const AudioStream&) = delete;
  AudioStream& operator=(const AudioStream&) = delete;

  uint32_t Rate() const { return rate_; }
  // Copies as many of the frames (interleaved left, right) as there is room for; returns how many.
  size_t Write(const int16_t* frames, size_t count);
  // Frames written and not yet played.
  size_t QueuedFrames() const;
  size_t CapacityFrames() const;
  void Play();
  void Stop();
  bool Playing() const;
  // Drops every frame not yet played (a seek).
  void Flush();

private:
  friend class AudioDevice;
  AudioStream(std::shared_ptr<AudioCore> core, uint32_t rate, size_t capacityFrames);

  std::shared_ptr<AudioCore> core_;
  std::unique_ptr<StreamRing> ring_;
  uint32_t rate_;
  int slot_ = -1;
};

}  // namespace plat
