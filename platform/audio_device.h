// Audio output: the list of output devices and a device object that makes sound buffers and
// their duplicates and plays them through one mixer.
//
// On a real device the mixer runs in SDL's audio callback. With SDL's dummy audio driver,
// under the virtual clock, or when HEXARM_AUDIO_CAPTURE=<file.wav> is set, no device is opened:
// the mixer advances with the clock (caught up on every buffer call and when the device is
// destroyed) and the capture file receives everything it mixed (one device at a time writes
// it: the first opened while no other holds it).
#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio_buffer.h"
#include "platform/audio_format.h"
#include "platform/audio_result.h"
#include "platform/audio_stream.h"
#include "platform/win_types.h"

namespace plat {

class AudioCore;

// A stable identifier of our own for an output device (a hash of its name).
using AudioDeviceId = std::array<uint8_t, 16>;

// Called once per output device: first the default device (no identifier), then one per SDL
// output device. Return false to stop the enumeration.
using AudioEnumCallback = bool (*)(const AudioDeviceId* id, const char* description, const char* module, void* context);

// Works before any window exists. Fails only when the audio system cannot start at all, after
// the default device has been reported.
AudioResult EnumerateAudioOutputDevices(AudioEnumCallback callback, void* context);

constexpr const char* kDefaultAudioDeviceName = "Primary Sound Driver";

struct SoundBufferDesc {
  uint32_t flags = 0;
  uint32_t bytes = 0;
  const WaveFormat* format = nullptr;
};

// The buffer sizes a device accepts.
constexpr uint32_t kMinBufferBytes = 4;
constexpr uint32_t kMaxBufferBytes = 0x0FFFFFFF;
constexpr size_t kMaxStreamFrames = 1 << 20;

class AudioDevice {
public:
  // Opens the device with that identifier, or the default device for null.
  static AudioResult Create(const AudioDeviceId* id, std::unique_ptr<AudioDevice>* device);
  ~AudioDevice();
  AudioDevice(const AudioDevice&) = delete;
  AudioDevice& operator=(const AudioDevice&) = delete;

  // Accepted for any window; sharing the output with other programs is the only mode here.
  AudioResult SetCooperativeLevel(HWND window, uint32_t level);

  // A new buffer is stopped at position 0 with volume 0, pan 0 and the format's rate, its
  // memory silent. Fails for formats the mixer cannot play and for sizes outside 4 bytes ..
  // 0x0FFFFFFF.
  AudioResult CreateBuffer(const SoundBufferDesc& desc, std::unique_ptr<SoundBuffer>* buffer);
  // Shares the original's memory; takes its current volume, pan and frequency; position 0.
  AudioResult DuplicateBuffer(const SoundBuffer& original, std::unique_ptr<SoundBuffer>* duplicate);

  // A streaming voice holding up to capacityFrames frames (at most kMaxStreamFrames), stopped
  // and empty; fails when the mixer's stream slots are all taken.
  AudioResult CreateStream(size_t capacityFrames, std::unique_ptr<AudioStream>* stream);

  // Test hook: every buffer of this device becomes lost, as when another program takes the
  // output; plays then fail with kAudioBufferLost until the buffer is restored.
  void LoseAllBuffers();

  uint32_t OutputRate() const;
  bool ClockDriven() const { return clockDriven_; }

private:
  AudioDevice(std::shared_ptr<AudioCore> core, bool clockDriven);

  std::shared_ptr<AudioCore> core_;
  bool clockDriven_;
  bool sdlStarted_ = false;
  bool capturing_ = false;
  uint32_t stream_ = 0;
};

}  // namespace plat
