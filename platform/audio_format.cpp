/*
 * Builds, reads, writes and checks PCM wave formats. Reading and writing both walk kPcmFields, so
 * the order and width of the fields in a file are set in that one table.
 */
#include "platform/audio_format.h"

#include "platform/audio_bytes.h"

namespace plat {
namespace {

// The PCM part of the record, in file order; one reader and one writer walk it.
struct FormatField {
  // Exactly one of the two pointers is set in each entry; it picks both the member and its width,
  // 2 bytes for narrow and 4 for wide.
  uint16_t WaveFormat::*narrow;
  uint32_t WaveFormat::*wide;
};

constexpr FormatField kPcmFields[] = {
    {&WaveFormat::formatTag, nullptr},      {&WaveFormat::channels, nullptr},   {nullptr, &WaveFormat::samplesPerSec},
    {nullptr, &WaveFormat::avgBytesPerSec}, {&WaveFormat::blockAlign, nullptr}, {&WaveFormat::bitsPerSample, nullptr},
};

}  // namespace

WaveFormat MakePcmFormat(uint16_t channels, uint32_t samplesPerSec, uint16_t bitsPerSample) {
  WaveFormat f;
  f.formatTag = kWaveFormatPcm;
  f.channels = channels;
  f.samplesPerSec = samplesPerSec;
  f.bitsPerSample = bitsPerSample;
  // 16-bit stereo at 44100 Hz gives 2 * 16 / 8 = 4 bytes a frame and 176400 bytes a second.
  f.blockAlign = static_cast<uint16_t>(channels * bitsPerSample / 8);
  f.avgBytesPerSec = samplesPerSec * f.blockAlign;
  return f;
}

// Needs 16 readable bytes; extraSize and extra keep their old values.
void ReadWaveFormatPcm(const uint8_t* bytes, WaveFormat* format) {
  for (const FormatField& field : kPcmFields) {
    if (field.narrow) {
      format->*field.narrow = le::Read16(bytes);
      bytes += 2;
    } else {
      format->*field.wide = le::Read32(bytes);
      bytes += 4;
    }
  }
}

void WriteWaveFormatPcm(const WaveFormat& format, std::vector<uint8_t>* out) {
  for (const FormatField& field : kPcmFields) {
    if (field.narrow)
      le::Put16(out, format.*field.narrow);
    else
      le::Put32(out, format.*field.wide);
  }
}

bool IsPlayablePcm(const WaveFormat& f) {
  if (f.formatTag != kWaveFormatPcm) return false;
  if (f.channels != 1 && f.channels != 2) return false;
  if (f.bitsPerSample != 8 && f.bitsPerSample != 16) return false;
  if (f.samplesPerSec < kMinSampleRate || f.samplesPerSec > kMaxSampleRate) return false;
  const uint32_t blockAlign = uint32_t{f.channels} * f.bitsPerSample / 8;
  // The product cannot overflow, as the checks above limit it to 100000 * 4.
  return f.blockAlign == blockAlign && f.avgBytesPerSec == f.samplesPerSec * blockAlign;
}

}  // namespace plat
