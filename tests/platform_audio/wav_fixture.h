// Small WAV files built in code for the audio tests: chunks, format records and tones.
#pragma once
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/audio_bytes.h"
#include "platform/audio_format.h"
#include "platform/files.h"

namespace wavfixture {

// The array reference takes exactly four characters and the terminator, so an id of another length
// does not compile.
inline std::vector<uint8_t> Chunk(const char (&id)[5], const std::vector<uint8_t>& payload) {
  std::vector<uint8_t> out;
  plat::le::Put32(&out, plat::le::FourCC(id));
  plat::le::Put32(&out, static_cast<uint32_t>(payload.size()));
  out.insert(out.end(), payload.begin(), payload.end());
  // RIFF chunks are padded to an even length and the pad byte is not counted in the size field: a
  // 5-byte payload is stored with size 5 and takes 8 + 5 + 1 = 14 bytes.
  if (payload.size() & 1) out.push_back(0);
  return out;
}

inline std::vector<uint8_t> FormatBytes(const plat::WaveFormat& f) {
  std::vector<uint8_t> out;
  plat::WriteWaveFormatPcm(f, &out);
  return out;
}

// RIFF <form> with the given chunks; the RIFF size counts what follows it.
inline std::vector<uint8_t> Riff(const std::vector<std::vector<uint8_t>>& chunks, const char (&form)[5] = "WAVE") {
  // The form type goes into the body first, so that its four bytes are part of the RIFF size.
  std::vector<uint8_t> body;
  plat::le::Put32(&body, plat::le::FourCC(form));
  for (const auto& c : chunks) body.insert(body.end(), c.begin(), c.end());
  std::vector<uint8_t> out;
  plat::le::Put32(&out, plat::le::FourCC("RIFF"));
  plat::le::Put32(&out, static_cast<uint32_t>(body.size()));
  out.insert(out.end(), body.begin(), body.end());
  return out;
}

inline std::vector<uint8_t> Pcm16(const std::vector<int16_t>& samples) {
  std::vector<uint8_t> out;
  for (int16_t s : samples) plat::le::Put16(&out, static_cast<uint16_t>(s));
  // The cast keeps the bit pattern: -100 becomes 0xFF9C and is stored as 9C FF.
  return out;
}

inline std::vector<uint8_t> Wav(const plat::WaveFormat& format, const std::vector<uint8_t>& data) {
  return Riff({Chunk("fmt ", FormatBytes(format)), Chunk("data", data)});
}

// The amplitude must not exceed 32767, or the rounded peaks do not fit in 16 bits; rate must not
// be zero.
inline std::vector<int16_t> Tone(double hz, uint32_t rate, uint32_t frames, double amplitude) {
  std::vector<int16_t> s(frames);
  for (uint32_t i = 0; i < frames; ++i)
    s[i] = static_cast<int16_t>(std::lround(amplitude * std::sin(2.0 * M_PI * hz * i / rate)));
  return s;
}

// Writes bytes to a new temporary file and returns its path.
inline std::string WriteTemp(const std::vector<uint8_t>& bytes, const char* prefix = "hexarm-wav") {
  // The file stays on disk until the caller removes it.
  std::string path = plat::MakeTempFile(prefix);
  if (FILE* f = std::fopen(path.c_str(), "wb")) {
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
  }
  return path;
}

}  // namespace wavfixture
