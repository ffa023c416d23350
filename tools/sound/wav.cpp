/*
 * Turns float samples into PCM bytes and converts between a Wav and a complete WAV file held in
 * memory. WriteWav puts a header before the data that ToPcm can supply. ReadWav checks the outer
 * RIFF chunk with a probe, opens the bytes again to get the format, then looks for the fact and
 * data chunks, and assigns the result only when all checks have passed.
 */
#include "tools/sound/wav.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "formats/bytes/byte_writer.h"
#include "platform/riff_codes.h"
#include "platform/wav.h"
#include "platform/wav_header.h"

namespace sound {
namespace {

// Mono 16-bit sound at 22050 Hz must state a block of 2 bytes and 44100 bytes per second.
bool ConsistentPcm(const plat::WaveFormat& f, const Wav& wav) {
  return wav.channels != 0 && (wav.bitsPerSample == 8 || wav.bitsPerSample == 16) && f.blockAlign == wav.BlockAlign() &&
         f.avgBytesPerSec == wav.sampleRate * f.blockAlign;
}

// The chunk codes the reader returns, as the content checks word them.
const char* FormatFailure(int32_t code) {
  return code == plat::kRiffChunkNotFound ? "no format chunk before the data" : "the format is not 16 bytes of PCM";
}

// The 4 skips the form type, so the search starts at the first chunk inside the RIFF chunk. It
// moves the file position.
bool HasFact(plat::WavFile& file, const plat::RiffChunk& riff) {
  plat::RiffChunk fact;
  return file.Seek(size_t{riff.dataOffset} + 4) && file.Descend(&fact, &riff, plat::kFactId) == 0;
}

}  // namespace

// Clamps first, so loud samples flatten instead of wrapping. In 8 bits, -1, 0 and 1 become 1, 128
// and 255; in 16 bits the range is -32767 to 32767. A depth other than 8 is written as 16-bit.
std::vector<uint8_t> ToPcm(const std::vector<float>& samples, uint16_t bitsPerSample) {
  formats::ByteWriter w;
  for (float s : samples) {
    float c = std::clamp(s, -1.0f, 1.0f);
    if (bitsPerSample == 8)
      w.U8(static_cast<uint8_t>(std::lround(128 + c * 127)));
    else
      w.U16(static_cast<uint16_t>(static_cast<int16_t>(std::lround(c * 32767))));
  }
  return w.Take();
}

std::vector<uint8_t> WriteWav(const Wav& wav) {
  const auto dataBytes = static_cast<uint32_t>(wav.data.size());
  std::vector<uint8_t> out =
      plat::WavHeader(plat::MakePcmFormat(wav.channels, wav.sampleRate, wav.bitsPerSample), dataBytes, wav.factChunk);
  out.insert(out.end(), wav.data.begin(), wav.data.end());
  // RIFF chunks start on even offsets; the pad byte is not part of dataBytes.
  if (dataBytes & 1) out.push_back(0);
  return out;
}

bool ReadWav(std::span<const uint8_t> bytes, Wav* wav, std::string* error) {
  std::unique_ptr<plat::WavFile> file;
  std::unique_ptr<plat::WaveFormat> format;
  plat::RiffChunk riff;
  auto probe = plat::WavFile::FromBytes(bytes);
  if (probe->Descend(&riff, nullptr, 0) != 0 || riff.id != plat::kRiffId || riff.formType != plat::kWaveForm) {
    *error = "not a RIFF WAVE file";
    return false;
  }
  if (uint64_t{riff.size} + 8 > bytes.size()) {  // a size near 4 GiB must not wrap to a small one
    *error = "RIFF size runs past the end of the file";
    return false;
  }
  if (int32_t code = plat::WavOpenFile(plat::WavFile::FromBytes(bytes), &file, &format, &riff)) {
    *error = FormatFailure(code);
    return false;
  }
  Wav out;
  out.channels = format->channels;
  out.sampleRate = format->samplesPerSec;
  out.bitsPerSample = format->bitsPerSample;
  if (format->formatTag != plat::kWaveFormatPcm) {
    *error = "the format is not 16 bytes of PCM";
    return false;
  }
  if (!ConsistentPcm(*format, out)) {
    *error = "inconsistent PCM format";
    return false;
  }
  out.factChunk = HasFact(*file, riff);
  plat::RiffChunk data;
  if (plat::WavFindData(*file, &data, riff) != 0) {
    *error = "no data chunk";
    return false;
  }
  // Tested before the resize, so a false size cannot cause a huge allocation.
  if (data.size > file->Remaining()) {
    *error = "chunk \"data\" runs past the end of the file";
    return false;
  }
  out.data.resize(data.size);
  uint32_t read = 0;
  plat::WavRead(*file, data.size, out.data.data(), &data, &read);
  *wav = std::move(out);
  return true;
}

}  // namespace sound
