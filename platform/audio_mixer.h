// The software mixer behind every sound buffer: plain code with no device, so tests and
// benchmarks run it directly. Per voice it resamples to the output rate with linear
// interpolation, applies the gains taken when the play started, accumulates and clips.
// It never allocates once built; callers serialise access (the device holds a short lock).
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace plat {

// Volume in hundredths of a decibel (-10000..0) as a linear gain: 10^(v/2000).
float VolumeToGain(int32_t hundredthsDb);

// The left and right gains of a volume and a pan (-10000 left .. 10000 right): the far
// channel is attenuated by |pan| hundredths of a decibel.
void VolumeAndPanToGains(int32_t volume, int32_t pan, float* left, float* right);

// Sample memory a voice reads; it must stay alive while the voice exists.
struct VoiceSource {
  const uint8_t* data = nullptr;
  uint32_t frames = 0;
  uint16_t channels = 1;        // 1 or 2
  uint16_t bitsPerSample = 16;  // 8 (unsigned) or 16 (signed)
};

// A ring of interleaved stereo 16-bit frames at the mixer's output rate, filled ahead by a
// producer and read by the mixer; an empty ring plays silence until more arrives.
struct StreamRing {
  std::vector<int16_t> samples;  // capacity frames x 2
  uint64_t readFrame = 0, writeFrame = 0;
  bool playing = false;
  float gainLeft = 1.0f, gainRight = 1.0f;
  size_t CapacityFrames() const { return samples.size() / 2; }
  size_t QueuedFrames() const { return static_cast<size_t>(writeFrame - readFrame); }
};

class Mixer {
public:
  static constexpr uint32_t kDefaultOutputRate = 48000;
  static constexpr int kOutputChannels = 2;
  static constexpr size_t kDefaultVoiceCapacity = 512;
  static constexpr size_t kStreamCapacity = 8;

  explicit Mixer(uint32_t outputRate = kDefaultOutputRate, size_t voiceCapacity = kDefaultVoiceCapacity);

  uint32_t OutputRate() const { return outputRate_; }

  // A stopped voice at frame 0; -1 when every voice is taken.
  int AddVoice(const VoiceSource& source);
  void RemoveVoice(int voice);

  // Starts a one-shot play from the voice's position at the given source frequency and gains.
  void Start(int voice, uint32_t frequency, float gainLeft, float gainRight);
  void Stop(int voice);
  bool Playing(int voice) const;
  bool AnyPlaying() const;
  uint32_t Position(int voice) const;
  void SetPosition(int voice, uint32_t frame);

  // Streams the mixer reads while they play; the ring stays the caller's and must outlive its
  // registration. AddStream returns -1 when every stream slot is taken.
  int AddStream(StreamRing* ring);
  void RemoveStream(int stream);

  // Mixes the next frames of every playing voice into interleaved stereo 16-bit samples.
  void Mix(int16_t* out, size_t frames);

private:
  struct Voice {
    bool inUse = false;
    bool playing = false;
    VoiceSource source;
    uint64_t position = 0;  // 32.32 fixed-point source frames
    uint64_t step = 0;      // source frames per output frame, 32.32
    float gainLeft = 0, gainRight = 0;
  };

  static constexpr size_t kChunkFrames = 1024;

  bool Valid(int voice) const {
    return voice >= 0 && static_cast<size_t>(voice) < voices_.size() && voices_[voice].inUse;
  }
  void MixChunk(int16_t* out, size_t frames);
  void MixStreams(float* acc, size_t frames);

  uint32_t outputRate_;
  std::vector<Voice> voices_;
  std::vector<float> accumulator_;
  std::vector<StreamRing*> streams_;
};

}  // namespace plat
