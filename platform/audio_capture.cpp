/*
 * Writes 16-bit samples to a WAV file as they arrive. Opening puts down a header with a data size
 * of zero, each write appends samples and counts their bytes, and closing goes back to fill in the
 * two sizes.
 */
#include "platform/audio_capture.h"

#include <vector>

#include "platform/audio_bytes.h"
#include "platform/audio_format.h"
#include "platform/wav_header.h"

namespace plat {
namespace {

constexpr uint32_t kHeaderBytes = 44;
constexpr long kRiffSizeOffset = 4;
constexpr long kDataSizeOffset = 40;

std::vector<uint8_t> Header(uint32_t sampleRate, uint16_t channels, uint32_t dataBytes) {
  return WavHeader(MakePcmFormat(channels, sampleRate, 16), dataBytes, false);
}

void PatchSize(FILE* f, long offset, uint32_t value) {
  uint8_t bytes[4];
  le::Store32(bytes, value);
  std::fseek(f, offset, SEEK_SET);
  std::fwrite(bytes, 1, sizeof bytes, f);
}

}  // namespace

bool WavCaptureWriter::Open(const std::string& hostPath, uint32_t sampleRate, uint16_t channels) {
  // A writer that is opened again finishes its earlier file first, while dataBytes_ still holds
  // that file's count.
  Close();
  file_ = std::fopen(hostPath.c_str(), "wb");
  if (!file_) return false;
  channels_ = channels;
  dataBytes_ = 0;
  const std::vector<uint8_t> h = Header(sampleRate, channels, 0);
  std::fwrite(h.data(), 1, h.size(), file_);
  return true;
}

void WavCaptureWriter::Write(const int16_t* samples, size_t frames) {
  if (!file_) return;
  std::vector<uint8_t> bytes;
  bytes.reserve(frames * channels_ * 2);
  for (size_t i = 0; i < frames * channels_; ++i) le::Put16(&bytes, static_cast<uint16_t>(samples[i]));
  std::fwrite(bytes.data(), 1, bytes.size(), file_);
  dataBytes_ += static_cast<uint32_t>(bytes.size());
}

void WavCaptureWriter::Close() {
  if (!file_) return;
  // The RIFF size leaves out the first 8 bytes of the file: 400 data bytes give 44 - 8 + 400 =
  // 436.
  PatchSize(file_, kRiffSizeOffset, kHeaderBytes - 8 + dataBytes_);
  PatchSize(file_, kDataSizeOffset, dataBytes_);
  std::fclose(file_);
  file_ = nullptr;
}

}  // namespace plat
