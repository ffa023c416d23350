#include "platform/audio_mixer.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace plat {
namespace {

constexpr int32_t kMinVolume = -10000;
constexpr int32_t kMaxPan = 10000;
constexpr double kFixedOne = 4294967296.0;  // 2^32

template <int Bits>
float SampleAt(const uint8_t* p) {
  if constexpr (Bits == 8) {
    return static_cast<float>((static_cast<int>(*p) - 128) * 256);
  } else {
    int16_t v;
    std::memcpy(&v, p, sizeof v);  // samples are little-endian, as the host is
    return static_cast<float>(v);
  }
}

constexpr float kFracScale = 1.0f / 4294967296.0f;

// How many output frames, starting at pos and stepping by step, stay at or below maxPos.
size_t FramesUpTo(uint64_t pos, uint64_t step, uint64_t maxPos, size_t frames) {
  if (pos > maxPos) return 0;
  const uint64_t n = (maxPos - pos) / step + 1;
  return n < frames ? static_cast<size_t>(n) : frames;
}

// Accumulates one voice; Channels and Bits are fixed per instantiation so the loops have no
// format branches, and the frame counts are worked out first so they have no end checks.
// Returns false when the voice ran off its end.
template <int Channels, int Bits>
bool Accumulate(const VoiceSource& src, uint64_t* position, uint64_t step, float gainL, float gainR,
                float* acc, size_t frames) {
  constexpr size_t kFrameBytes = Bits / 8 * Channels;
  constexpr size_t kRightOffset = Channels == 2 ? Bits / 8 : 0;
  const uint8_t* data = src.data;
  const uint64_t last = src.frames - 1;
  uint64_t pos = *position;
  // Every frame but the last interpolates towards the next one.
  const size_t inner = last == 0 ? 0 : FramesUpTo(pos, step, (last << 32) - 1, frames);
  for (size_t i = 0; i < inner; ++i, pos += step) {
    const uint8_t* a = data + (pos >> 32) * kFrameBytes;
    const float frac = static_cast<float>(static_cast<uint32_t>(pos)) * kFracScale;
    const float l0 = SampleAt<Bits>(a), l1 = SampleAt<Bits>(a + kFrameBytes);
    const float left = l0 + (l1 - l0) * frac;
    float right = left;
    if constexpr (Channels == 2) {
      const float r0 = SampleAt<Bits>(a + kRightOffset), r1 = SampleAt<Bits>(a + kFrameBytes + kRightOffset);
      right = r0 + (r1 - r0) * frac;
    }
    acc[2 * i] += left * gainL;
    acc[2 * i + 1] += right * gainR;
  }
  const size_t tail = FramesUpTo(pos, step, (last << 32) | 0xFFFFFFFFu, frames - inner);
  const uint8_t* lastFrame = data + last * kFrameBytes;
  for (size_t i = inner; i < inner + tail; ++i, pos += step) {
    acc[2 * i] += SampleAt<Bits>(lastFrame) * gainL;
    acc[2 * i + 1] += SampleAt<Bits>(lastFrame + kRightOffset) * gainR;
  }
  *position = pos;
  return inner + tail == frames;
}

using AccumulateFn = bool (*)(const VoiceSource&, uint64_t*, uint64_t, float, float, float*, size_t);

AccumulateFn AccumulatorFor(const VoiceSource& src) {
  if (src.channels == 2) return src.bitsPerSample == 8 ? Accumulate<2, 8> : Accumulate<2, 16>;
  return src.bitsPerSample == 8 ? Accumulate<1, 8> : Accumulate<1, 16>;
}

int16_t Clip(float v) {
  if (v >= 32767.0f) return 32767;
  if (v <= -32768.0f) return -32768;
  return static_cast<int16_t>(std::lrintf(v));
}

}  // namespace

float VolumeToGain(int32_t hundredthsDb) {
  if (hundredthsDb <= kMinVolume) return 0.0f;
  return static_cast<float>(std::pow(10.0, std::min(hundredthsDb, 0) / 2000.0));
}

void VolumeAndPanToGains(int32_t volume, int32_t pan, float* left, float* right) {
  const float gain = VolumeToGain(volume);
  pan = std::clamp(pan, -kMaxPan, kMaxPan);
  *left = gain * (pan > 0 ? VolumeToGain(-pan) : 1.0f);
  *right = gain * (pan < 0 ? VolumeToGain(pan) : 1.0f);
}

Mixer::Mixer(uint32_t outputRate, size_t voiceCapacity)
    : outputRate_(outputRate ? outputRate : kDefaultOutputRate), voices_(voiceCapacity),
      accumulator_(kChunkFrames * kOutputChannels) {}

int Mixer::AddVoice(const VoiceSource& source) {
  for (size_t i = 0; i < voices_.size(); ++i) {
    if (voices_[i].inUse) continue;
    voices_[i] = Voice{};
    voices_[i].inUse = true;
    voices_[i].source = source;
    return static_cast<int>(i);
  }
  return -1;
}

void Mixer::RemoveVoice(int voice) {
  if (Valid(voice)) voices_[voice] = Voice{};
}

void Mixer::Start(int voice, uint32_t frequency, float gainLeft, float gainRight) {
  if (!Valid(voice)) return;
  Voice& v = voices_[voice];
  if (v.source.frames == 0 || v.source.data == nullptr) return;
  v.step = static_cast<uint64_t>(static_cast<double>(frequency) / outputRate_ * kFixedOne);
  v.gainLeft = gainLeft;
  v.gainRight = gainRight;
  if ((v.position >> 32) >= v.source.frames) v.position = 0;
  v.playing = v.step != 0;
}

void Mixer::Stop(int voice) {
  if (Valid(voice)) voices_[voice].playing = false;
}

bool Mixer::Playing(int voice) const { return Valid(voice) && voices_[voice].playing; }

uint32_t Mixer::Position(int voice) const {
  return Valid(voice) ? static_cast<uint32_t>(voices_[voice].position >> 32) : 0;
}

void Mixer::SetPosition(int voice, uint32_t frame) {
  if (!Valid(voice)) return;
  voices_[voice].position = uint64_t{std::min(frame, voices_[voice].source.frames)} << 32;
}

void Mixer::Mix(int16_t* out, size_t frames) {
  while (frames > 0) {
    const size_t n = std::min(frames, kChunkFrames);
    MixChunk(out, n);
    out += n * kOutputChannels;
    frames -= n;
  }
}

void Mixer::MixChunk(int16_t* out, size_t frames) {
  float* acc = accumulator_.data();
  std::fill_n(acc, frames * kOutputChannels, 0.0f);
  for (Voice& v : voices_) {
    if (!v.playing) continue;
    if (!AccumulatorFor(v.source)(v.source, &v.position, v.step, v.gainLeft, v.gainRight, acc, frames)) {
      // A one-shot play that reached its end stops and rewinds, ready to be played again.
      v.playing = false;
      v.position = 0;
    }
  }
  for (size_t i = 0; i < frames * kOutputChannels; ++i) out[i] = Clip(acc[i]);
}

}  // namespace plat
