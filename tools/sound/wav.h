// The content's PCM WAV files, on the platform's one RIFF WAVE writer and reader: "fmt ", an
// optional "fact" and "data" chunks written, and files read back only when they hold 8- or
// 16-bit PCM whose sizes agree.
#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace sound {

struct Wav {
  uint16_t channels = 1;
  uint32_t sampleRate = 22050;
  uint16_t bitsPerSample = 16;
  bool factChunk = false;  // a "fact" chunk with the frame count, as some players expect
  std::vector<uint8_t> data;

  uint16_t BlockAlign() const { return static_cast<uint16_t>(channels * bitsPerSample / 8); }
  uint32_t Frames() const { return BlockAlign() ? static_cast<uint32_t>(data.size() / BlockAlign()) : 0; }
};

// Mono or interleaved samples in -1..1 to 8-bit (unsigned) or 16-bit (signed) PCM data.
std::vector<uint8_t> ToPcm(const std::vector<float>& samples, uint16_t bitsPerSample);

std::vector<uint8_t> WriteWav(const Wav& wav);
bool ReadWav(std::span<const uint8_t> bytes, Wav* wav, std::string* error);

}  // namespace sound
