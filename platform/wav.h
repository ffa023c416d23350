// The RIFF WAVE reader: our own chunk walker over a mapped file, and the four calls that give
// a sound its format record and sample bytes. Every length is checked against the bytes the
// file really holds, so a crafted file yields an error code, never a crash or a huge allocation.
#pragma once
#include <cstdint>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "platform/audio_format.h"
#include "platform/files.h"

namespace plat {

// Result codes: 0 is success.
constexpr int32_t kWavNoMemory = 0xE000;
constexpr int32_t kWavOpenFailed = 0xE100;
constexpr int32_t kWavNotWave = 0xE101;      // not RIFF WAVE, "fmt " under 16 bytes, short extra bytes
constexpr int32_t kWavShortFormat = 0xE102;  // short read of the 16 format bytes or the extra size
constexpr int32_t kWavDataEnded = 0xE103;    // the data chunk ended early
// Chunk-walker errors, passed on as they are.
constexpr int32_t kRiffCannotRead = 0x105;
constexpr int32_t kRiffCannotSeek = 0x107;
constexpr int32_t kRiffChunkNotFound = 0x109;

// A chunk as the walker found it; size counts down as WavRead consumes a data chunk.
struct RiffChunk {
  uint32_t id = 0;
  uint32_t size = 0;
  uint32_t formType = 0;    // RIFF and LIST chunks only
  uint32_t dataOffset = 0;  // file offset of the chunk's data (the form type for RIFF)
};

// An open WAV file: its bytes and a read position.
class WavFile {
public:
  static std::unique_ptr<WavFile> Open(std::string_view gamePath);
  // Over bytes the caller keeps alive (fuzzing, tests).
  static std::unique_ptr<WavFile> FromBytes(std::span<const uint8_t> bytes);

  size_t Size() const { return bytes_.size(); }
  size_t Position() const { return position_; }
  size_t Remaining() const { return bytes_.size() - position_; }
  bool Seek(size_t offset);
  // Copies up to count bytes; returns how many were there.
  size_t Read(void* destination, size_t count);

  // Into the next chunk at the position (parent null), or, with findId, into the first chunk
  // of that id inside parent.
  int32_t Descend(RiffChunk* chunk, const RiffChunk* parent, uint32_t findId);
  // Past the end of a chunk descended into (and its pad byte).
  int32_t Ascend(const RiffChunk& chunk);

private:
  WavFile() = default;
  MappedFile map_;
  std::span<const uint8_t> bytes_;
  size_t position_ = 0;
};

int32_t WavOpen(std::string_view gamePath, std::unique_ptr<WavFile>* file, std::unique_ptr<WaveFormat>* format,
                RiffChunk* riff);
// WavOpen over a file already open (the start of its bytes).
int32_t WavOpenFile(std::unique_ptr<WavFile> opened, std::unique_ptr<WavFile>* file,
                    std::unique_ptr<WaveFormat>* format, RiffChunk* riff);
int32_t WavFindData(WavFile& file, RiffChunk* data, const RiffChunk& riff);
int32_t WavRead(WavFile& file, uint32_t count, uint8_t* destination, RiffChunk* data, uint32_t* bytesRead);

struct WavData {
  uint32_t size = 0;
  std::unique_ptr<WaveFormat> format;
  std::vector<uint8_t> data;
};

// The whole sound: format and sample bytes; on failure *out is left empty.
int32_t WavLoad(std::string_view gamePath, WavData* out);
int32_t WavLoadBytes(std::span<const uint8_t> bytes, WavData* out);

}  // namespace plat
