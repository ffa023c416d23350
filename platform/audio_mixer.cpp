/*
 * Mixes one-shot voices and stream rings into 16-bit stereo. Start turns a frequency into a step
 * through the source, and Mix then works chunk by chunk: each playing voice is resampled by linear
 * interpolation into a float accumulator, the streams are added at the output rate, and the sum is
 * clipped into the output. No lock is taken here, so calls that change or mix voices rely on the
 * caller holding AudioCore's.
 */
#include "platform/audio_mixer.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace plat {
namespace {

constexpr int32_t kMinVolume = -10000;
constexpr int32_t kMaxPan = 10000;
// Positions and steps are 32.32 fixed point, whole frames in the high half and the fraction in the
// low half: a step of 1.5 frames is 0x180000000.
constexpr double kFixedOne = 4294967296.0;  // 2^32

template <int Bits>
float SampleAt(const uint8_t* p) {
  if constexpr (Bits == 8) {
    // Centres the unsigned sample and scales it to the 16-bit range, so both depths share the same
    // gains: 0 becomes -32768, 128 becomes 0 and 255 becomes 32512.
    return static_cast<float>((static_cast<int>(*p) - 128) * 256);
  } else {
    int16_t v;
    std::memcpy(&v, p, sizeof v);  // samples are little-endian, as the host is
    return static_cast<float>(v);
  }
}

// The fraction between two source frames from the low 32 bits of a position; 31 bits of it
// suffice, and they convert as a signed integer, which vector code can do four at a time.
constexpr float kFracScale = 1.0f / 2147483648.0f;
// The shift keeps the sign bit clear: 0xFFFFFFFF becomes 0x7FFFFFFF rather than -1.
inline int32_t Frac31(uint64_t pos) { return static_cast<int32_t>(static_cast<uint32_t>(pos) >> 1); }

#if defined(__SSE2__)
// Four output frames at a time of a mono source, every one interpolating towards its next
// source frame. Returns how many frames it did (a multiple of four).
template <int Bits>
size_t AccumulateMonoBlocks(const uint8_t* data, uint64_t* position, uint64_t step, float gainL, float gainR,
                            float* acc, size_t frames) {
  constexpr size_t kBytes = Bits / 8;
  // With next = 1 this reads the following source frame, so the caller may only ask for frames
  // that have one; Accumulate sees to that with its inner count.
  auto at = [data](uint64_t p, size_t next) {
    return static_cast<int32_t>(SampleAt<Bits>(data + ((p >> 32) + next) * kBytes));
  };
  const __m128 gl = _mm_set1_ps(gainL), gr = _mm_set1_ps(gainR), scale = _mm_set1_ps(kFracScale);
  uint64_t pos = *position;
  size_t i = 0;
  for (; i + 4 <= frames; i += 4) {
    const uint64_t p0 = pos, p1 = pos + step, p2 = pos + 2 * step, p3 = pos + 3 * step;
    const __m128 a = _mm_cvtepi32_ps(_mm_set_epi32(at(p3, 0), at(p2, 0), at(p1, 0), at(p0, 0)));
    const __m128 b = _mm_cvtepi32_ps(_mm_set_epi32(at(p3, 1), at(p2, 1), at(p1, 1), at(p0, 1)));
    const __m128 f = _mm_mul_ps(_mm_cvtepi32_ps(_mm_set_epi32(Frac31(p3), Frac31(p2), Frac31(p1), Frac31(p0))), scale);
    const __m128 s = _mm_add_ps(a, _mm_mul_ps(_mm_sub_ps(b, a), f));
    const __m128 l = _mm_mul_ps(s, gl), r = _mm_mul_ps(s, gr);
    float* out = acc + 2 * i;
    // The accumulator is interleaved: the low unpack gives L0 R0 L1 R1 and the high one L2 R2 L3
    // R3.
    _mm_storeu_ps(out, _mm_add_ps(_mm_loadu_ps(out), _mm_unpacklo_ps(l, r)));
    _mm_storeu_ps(out + 4, _mm_add_ps(_mm_loadu_ps(out + 4), _mm_unpackhi_ps(l, r)));
    pos += 4 * step;
  }
  *position = pos;
  return i;
}

// 16-bit mono, the common case: each pair of neighbouring samples is one 32-bit load, and one
// multiply-add per four frames weighs both with 14-bit fractions (the 1/16384 is in the gains).
template <>
size_t AccumulateMonoBlocks<16>(const uint8_t* data, uint64_t* position, uint64_t step, float gainL, float gainR,
                                float* acc, size_t frames) {
  auto pair = [data](uint64_t p) {
    int32_t v;
    // The current sample lands in the low half and the next one in the high half. The copy also
    // allows data that is not aligned to 4 bytes.
    std::memcpy(&v, data + (p >> 32) * 2, sizeof v);
    return v;
  };
  constexpr float kWeightScale = 1.0f / 16384.0f;
  const __m128 gl = _mm_set1_ps(gainL * kWeightScale), gr = _mm_set1_ps(gainR * kWeightScale);
  const __m128i one = _mm_set1_epi32(16384);
  uint64_t pos = *position;
  const auto low = [](uint64_t p) { return static_cast<int32_t>(static_cast<uint32_t>(p)); };
  __m128i fracs = _mm_set_epi32(low(pos + 3 * step), low(pos + 2 * step), low(pos + step), low(pos));
  // The lanes hold only fractions and wrap just as the low half of pos does; the carry into whole
  // frames comes from pos itself.
  const __m128i fracStep = _mm_set1_epi32(low(4 * step));
  size_t i = 0;
  for (; i + 4 <= frames; i += 4) {
    const __m128i samples = _mm_set_epi32(pair(pos + 3 * step), pair(pos + 2 * step), pair(pos + step), pair(pos));
    const __m128i f = _mm_srli_epi32(fracs, 18);
    // The low half weighs the current sample by 16384 - f and the high half the next one by f: a
    // fraction of 0.25 gives f = 4096 and weights 12288 and 4096. As f is at most 16383, both fit
    // in signed 16 bits and do not overlap.
    const __m128i weights = _mm_or_si128(_mm_sub_epi32(one, f), _mm_slli_epi32(f, 16));
    const __m128 s = _mm_cvtepi32_ps(_mm_madd_epi16(samples, weights));
    const __m128 l = _mm_mul_ps(s, gl), r = _mm_mul_ps(s, gr);
    float* out = acc + 2 * i;
    _mm_storeu_ps(out, _mm_add_ps(_mm_loadu_ps(out), _mm_unpacklo_ps(l, r)));
    _mm_storeu_ps(out + 4, _mm_add_ps(_mm_loadu_ps(out + 4), _mm_unpackhi_ps(l, r)));
    fracs = _mm_add_epi32(fracs, fracStep);
    pos += 4 * step;
  }
  *position = pos;
  return i;
}
#endif

// How many output frames, starting at pos and stepping by step, stay at or below maxPos.
size_t FramesUpTo(uint64_t pos, uint64_t step, uint64_t maxPos, size_t frames) {
  // Without this the unsigned subtraction below would wrap to a huge count.
  if (pos > maxPos) return 0;
  // The step must not be zero. With pos 0, a step of 1.5 frames and maxPos just under frame 3, the
  // division gives 1 and the result is 2, for positions 0 and 1.5.
  const uint64_t n = (maxPos - pos) / step + 1;
  return n < frames ? static_cast<size_t>(n) : frames;
}

// Accumulates one voice; Channels and Bits are fixed per instantiation so the loops have no
// format branches, and the frame counts are worked out first so they have no end checks.
// Returns false when the voice ran off its end.
template <int Channels, int Bits>
bool Accumulate(const VoiceSource& src, uint64_t* position, uint64_t step, float gainL, float gainR, float* acc,
                size_t frames) {
  constexpr size_t kFrameBytes = Bits / 8 * Channels;
  constexpr size_t kRightOffset = Channels == 2 ? Bits / 8 : 0;
  const uint8_t* data = src.data;
  // Relies on at least one source frame, which Start checks before a voice can play; zero would
  // wrap.
  const uint64_t last = src.frames - 1;
  uint64_t pos = *position;
  // Every frame but the last interpolates towards the next one.
  const size_t inner = last == 0 ? 0 : FramesUpTo(pos, step, (last << 32) - 1, frames);
  size_t done = 0;
#if defined(__SSE2__)
  // Moves pos past the blocks it did; the loop below finishes the up to three frames left over.
  if constexpr (Channels == 1) done = AccumulateMonoBlocks<Bits>(data, &pos, step, gainL, gainR, acc, inner);
#endif
  for (size_t i = done; i < inner; ++i, pos += step) {
    const uint8_t* a = data + (pos >> 32) * kFrameBytes;
    const float frac = static_cast<float>(Frac31(pos)) * kFracScale;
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
  // The last source frame has nothing to interpolate towards, so it is held while the position
  // stays inside it. A source of 4 frames at a step of 0.5 gives 6 interpolated frames (0 to 2.5)
  // and 2 held ones (3 and 3.5).
  const size_t tail = FramesUpTo(pos, step, (last << 32) | 0xFFFFFFFFu, frames - inner);
  const uint8_t* lastFrame = data + last * kFrameBytes;
  for (size_t i = inner; i < inner + tail; ++i, pos += step) {
    acc[2 * i] += SampleAt<Bits>(lastFrame) * gainL;
    acc[2 * i + 1] += SampleAt<Bits>(lastFrame + kRightOffset) * gainR;
  }
  *position = pos;
  // A source that ends exactly with the chunk still returns true here; the next call then adds
  // nothing and returns false.
  return inner + tail == frames;
}

using AccumulateFn = bool (*)(const VoiceSource&, uint64_t*, uint64_t, float, float, float*, size_t);

AccumulateFn AccumulatorFor(const VoiceSource& src) {
  // Anything but 2 channels is taken as mono and anything but 8 bits as 16, so formats have to be
  // checked beforehand, as CreateBuffer does with IsPlayablePcm.
  if (src.channels == 2) return src.bitsPerSample == 8 ? Accumulate<2, 8> : Accumulate<2, 16>;
  return src.bitsPerSample == 8 ? Accumulate<1, 8> : Accumulate<1, 16>;
}

int16_t Clip(float v) {
  // The limits are tested before the conversion, as a loud sum of voices can lie far outside what
  // int16_t holds.
  if (v >= 32767.0f) return 32767;
  if (v <= -32768.0f) return -32768;
  return static_cast<int16_t>(std::lrintf(v));
}

}  // namespace

float VolumeToGain(int32_t hundredthsDb) {
  // The lowest volume is full silence; the formula alone would still give 0.00001.
  if (hundredthsDb <= kMinVolume) return 0.0f;
  // -2000, which is -20 dB, gives 0.1; volumes above 0 count as 0, so the gain never exceeds 1.
  return static_cast<float>(std::pow(10.0, std::min(hundredthsDb, 0) / 2000.0));
}

void VolumeAndPanToGains(int32_t volume, int32_t pan, float* left, float* right) {
  const float gain = VolumeToGain(volume);
  // A volume of 0 with a pan of 2000 gives 0.1 on the left and 1 on the right; at either end of
  // the range the far side is silent.
  pan = std::clamp(pan, -kMaxPan, kMaxPan);
  *left = gain * (pan > 0 ? VolumeToGain(-pan) : 1.0f);
  *right = gain * (pan < 0 ? VolumeToGain(pan) : 1.0f);
}

Mixer::Mixer(uint32_t outputRate, size_t voiceCapacity)
    : outputRate_(outputRate ? outputRate : kDefaultOutputRate),
      voices_(voiceCapacity),
      accumulator_(kChunkFrames * kOutputChannels),
      streams_(kStreamCapacity, nullptr) {}

int Mixer::AddStream(StreamRing* ring) {
  for (size_t i = 0; i < streams_.size(); ++i) {
    if (streams_[i]) continue;
    // Only the pointer is kept, so the ring must stay alive until RemoveStream clears the slot.
    // The slot's index is the handle the caller uses.
    streams_[i] = ring;
    return static_cast<int>(i);
  }
  return -1;
}

void Mixer::RemoveStream(int stream) {
  if (stream >= 0 && static_cast<size_t>(stream) < streams_.size()) streams_[static_cast<size_t>(stream)] = nullptr;
}

void Mixer::MixStreams(float* acc, size_t frames) {
  for (StreamRing* ring : streams_) {
    // The capacity check keeps the modulo below from dividing by zero.
    if (!ring || !ring->playing || ring->CapacityFrames() == 0) continue;
    // A ring with too few frames leaves the rest of the chunk to the other sources and goes on
    // playing.
    const size_t n = std::min(frames, ring->QueuedFrames());
    const size_t capacity = ring->CapacityFrames();
    for (size_t i = 0; i < n; ++i) {
      // readFrame counts upwards without being wrapped, and the modulo finds its place: with a
      // capacity of 1000, frame 2003 is at 3, which is sample 6 of the stereo pairs.
      const size_t at = static_cast<size_t>((ring->readFrame + i) % capacity) * 2;
      acc[2 * i] += static_cast<float>(ring->samples[at]) * ring->gainLeft;
      acc[2 * i + 1] += static_cast<float>(ring->samples[at + 1]) * ring->gainRight;
    }
    ring->readFrame += n;
  }
}

int Mixer::AddVoice(const VoiceSource& source) {
  for (size_t i = 0; i < voices_.size(); ++i) {
    if (voices_[i].inUse) continue;
    // A reused slot must not inherit the position or gains of its last voice.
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
  // A 22050 Hz source on a 44100 Hz output steps by half a frame, 0x80000000.
  v.step = static_cast<uint64_t>(static_cast<double>(frequency) / outputRate_ * kFixedOne);
  v.gainLeft = gainLeft;
  v.gainRight = gainRight;
  // SetPosition can leave the position at the very end; playing from there starts over.
  if ((v.position >> 32) >= v.source.frames) v.position = 0;
  // A step that came out as zero would never advance, and FramesUpTo would divide by it.
  v.playing = v.step != 0;
}

void Mixer::Stop(int voice) {
  if (Valid(voice)) voices_[voice].playing = false;
}

bool Mixer::Playing(int voice) const { return Valid(voice) && voices_[voice].playing; }

bool Mixer::AnyPlaying() const {
  for (const Voice& v : voices_)
    if (v.playing) return true;
  // A playing stream counts even when its ring is empty.
  for (const StreamRing* ring : streams_)
    if (ring && ring->playing) return true;
  return false;
}

uint32_t Mixer::Position(int voice) const {
  return Valid(voice) ? static_cast<uint32_t>(voices_[voice].position >> 32) : 0;
}

void Mixer::SetPosition(int voice, uint32_t frame) {
  if (!Valid(voice)) return;
  // The limit is one past the last frame; a playing voice moved there adds nothing more and ends
  // at the next mix.
  voices_[voice].position = uint64_t{std::min(frame, voices_[voice].source.frames)} << 32;
}

void Mixer::Mix(int16_t* out, size_t frames) {
  while (frames > 0) {
    // The accumulator has room for kChunkFrames frames, so longer requests are split; voice
    // positions carry over from one chunk to the next.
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
  MixStreams(acc, frames);
  // Clipping waits until voices and streams are all summed, so loud parts of opposite sign can
  // still cancel.
  for (size_t i = 0; i < frames * kOutputChannels; ++i) out[i] = Clip(acc[i]);
}

}  // namespace plat
