// A static sound buffer: PCM sample memory with a volume, a pan, a frequency, a position and
// a one-shot play on the device's mixer. Duplicates share the sample memory and keep it alive
// (releasing the original never frees what a duplicate plays); each has its own position.
// Destroying the object releases it.
#pragma once
#include <cstdint>
#include <memory>

#include "platform/audio_format.h"
#include "platform/audio_result.h"

namespace plat {

class AudioCore;
struct SampleBlock;

// Status bits.
constexpr uint32_t kBufferStatusPlaying = 0x1;
constexpr uint32_t kBufferStatusLost = 0x2;

// Lock flags: from the play position instead of the offset, or the whole buffer.
constexpr uint32_t kLockFromWriteCursor = 0x1;
constexpr uint32_t kLockEntireBuffer = 0x2;

constexpr int32_t kVolumeMin = -10000;
constexpr int32_t kVolumeMax = 0;
constexpr int32_t kPanLeft = -10000;
constexpr int32_t kPanRight = 10000;

class SoundBuffer {
public:
  ~SoundBuffer();
  SoundBuffer(const SoundBuffer&) = delete;
  SoundBuffer& operator=(const SoundBuffer&) = delete;

  // Hundredths of a decibel, -10000..0; out of range is an invalid parameter and changes nothing.
  AudioResult SetVolume(int32_t volume);
  AudioResult GetVolume(int32_t* volume) const;
  // -10000 (left) .. 10000 (right); the far channel is attenuated by |pan| hundredths of a dB.
  AudioResult SetPan(int32_t pan);
  AudioResult GetPan(int32_t* pan) const;
  // Playback rate in Hz (100..100000); 0 restores the format's rate.
  AudioResult SetFrequency(uint32_t hz);
  AudioResult GetFrequency(uint32_t* hz) const;

  // One-shot play from the current position with the volume and pan as they are now.
  AudioResult Play(uint32_t reserved, uint32_t priority, uint32_t flags);
  // Stops, keeping the position.
  AudioResult Stop();
  AudioResult SetCurrentPosition(uint32_t byteOffset);
  AudioResult GetCurrentPosition(uint32_t* playByte, uint32_t* writeByte) const;
  AudioResult GetStatus(uint32_t* status) const;

  // Gives the bytes [offset, offset + bytes) as up to two parts, the second when the range
  // wraps round the end of the buffer.
  AudioResult Lock(uint32_t offset, uint32_t bytes, void** part1, uint32_t* bytes1, void** part2, uint32_t* bytes2,
                   uint32_t flags);
  AudioResult Unlock(void* part1, uint32_t bytes1, void* part2, uint32_t bytes2);

  // After a loss the memory is given back cleared; the owner refills it.
  AudioResult Restore();

  const WaveFormat& Format() const { return format_; }
  uint32_t Size() const;

private:
  friend class AudioDevice;
  SoundBuffer(std::shared_ptr<AudioCore> core, WaveFormat format, std::shared_ptr<SampleBlock> block);
  bool Attach();

  std::shared_ptr<AudioCore> core_;
  WaveFormat format_;
  std::shared_ptr<SampleBlock> block_;
  int voice_ = -1;
  int32_t volume_ = 0;
  int32_t pan_ = 0;
  uint32_t frequency_ = 0;
};

}  // namespace plat
