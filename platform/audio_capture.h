// Writes everything the mixer produced to a 16-bit stereo WAV file (HEXARM_AUDIO_CAPTURE), so
// tests can read back what would have been heard. The header's sizes are patched on close.
#pragma once
#include <cstdint>
#include <cstdio>
#include <string>

namespace plat {

class WavCaptureWriter {
public:
  WavCaptureWriter() = default;
  ~WavCaptureWriter() { Close(); }
  WavCaptureWriter(const WavCaptureWriter&) = delete;
  WavCaptureWriter& operator=(const WavCaptureWriter&) = delete;

  bool Open(const std::string& hostPath, uint32_t sampleRate, uint16_t channels);
  void Write(const int16_t* samples, size_t frames);
  void Close();

private:
  FILE* file_ = nullptr;
  uint16_t channels_ = 0;
  uint32_t dataBytes_ = 0;
};

}  // namespace plat
