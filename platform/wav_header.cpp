/*
 * Builds the chunks inside the RIFF first, because the outer header needs their length, then puts
 * that header in front.
 */
#include "platform/wav_header.h"

#include "platform/audio_bytes.h"
#include "platform/riff_codes.h"

namespace plat {
namespace {

constexpr uint32_t kFactBytes = 4;

void PutChunkHeader(std::vector<uint8_t>* out, uint32_t id, uint32_t size) {
  le::Put32(out, id);
  le::Put32(out, size);
}

}  // namespace

std::vector<uint8_t> WavHeader(const WaveFormat& format, uint32_t dataBytes, bool factChunk) {
  std::vector<uint8_t> body;
  le::Put32(&body, kWaveForm);
  PutChunkHeader(&body, kFormatId, kWaveFormatPcmBytes);
  WriteWaveFormatPcm(format, &body);
  if (factChunk) {
    PutChunkHeader(&body, kFactId, kFactBytes);
    // The frame count; a zero block size gives 0 instead of a division by zero.
    le::Put32(&body, format.blockAlign ? dataBytes / format.blockAlign : 0);
  }
  PutChunkHeader(&body, kDataId, dataBytes);
  std::vector<uint8_t> out;
  // Without a fact chunk the body is 36 bytes, so 5 sample bytes give 36 + 5 + 1 = 42.
  PutChunkHeader(&out, kRiffId, static_cast<uint32_t>(body.size()) + dataBytes + (dataBytes & 1));
  out.insert(out.end(), body.begin(), body.end());
  return out;
}

}  // namespace plat
