// The wave format record of a sound: the PCM part every WAV "fmt " chunk starts with, and the
// extra bytes that non-PCM formats carry after it.
#pragma once
#include <cstdint>
#include <vector>

namespace plat {

constexpr uint16_t kWaveFormatPcm = 1;
// Size of the PCM part of the record in a file, and of the record with its extra-size field.
constexpr uint32_t kWaveFormatPcmBytes = 16;
constexpr uint32_t kWaveFormatHeaderBytes = 18;

struct WaveFormat {
  uint16_t formatTag = 0;
  uint16_t channels = 0;
  uint32_t samplesPerSec = 0;
  uint32_t avgBytesPerSec = 0;
  uint16_t blockAlign = 0;
  uint16_t bitsPerSample = 0;
  uint16_t extraSize = 0;
  std::vector<uint8_t> extra;

  bool operator==(const WaveFormat&) const = default;
};

// A PCM format built from its three free parameters, with consistent block align and byte rate.
WaveFormat MakePcmFormat(uint16_t channels, uint32_t samplesPerSec, uint16_t bitsPerSample);

// Reads the 16 PCM bytes (tag, channels, rate, byte rate, block align, bits) into *format.
void ReadWaveFormatPcm(const uint8_t* bytes, WaveFormat* format);
// Appends the 16 PCM bytes of format to *out.
void WriteWaveFormatPcm(const WaveFormat& format, std::vector<uint8_t>* out);

// Whether the mixer can play the format: PCM, 8-bit unsigned or 16-bit signed, one or two
// channels, 100-100000 Hz, and a block align and byte rate that agree with those, so that no
// crafted header can make the mixer divide by zero or read past a sample.
bool IsPlayablePcm(const WaveFormat& format);

constexpr uint32_t kMinSampleRate = 100;
constexpr uint32_t kMaxSampleRate = 100000;

}  // namespace plat
