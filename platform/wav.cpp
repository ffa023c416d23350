/*
 * Walks the chunks of a RIFF file held in memory and turns a sound into a format record and a
 * block of sample bytes. Opening checks the RIFF WAVE header and reads the format chunk; finding
 * the data chunk then starts again from the first inner chunk, and reading copies samples out. All
 * of these steps share the file's one read position, which stays within its bytes. The two load
 * calls run the whole sequence and differ in where the bytes come from.
 */
#include "platform/wav.h"

#include <cstring>
#include <new>

#include "platform/audio_bytes.h"
#include "platform/riff_codes.h"

namespace plat {
namespace {

constexpr size_t kChunkHeaderBytes = 8;

// A PCM format ends after its fixed fields, so the extra size is read for other tags alone.
// Whatever the chunk holds beyond that is left for the caller's Ascend to pass.
int32_t ReadFormat(WavFile& file, std::unique_ptr<WaveFormat>* format) {
  uint8_t pcm[kWaveFormatPcmBytes];
  if (file.Read(pcm, sizeof pcm) != sizeof pcm) return kWavShortFormat;
  auto f = std::make_unique<WaveFormat>();
  ReadWaveFormatPcm(pcm, f.get());
  if (f->formatTag != kWaveFormatPcm) {
    uint8_t extraSize[2];
    if (file.Read(extraSize, sizeof extraSize) != sizeof extraSize) return kWavShortFormat;
    f->extraSize = le::Read16(extraSize);
  }
  if (f->extraSize != 0) {
    // Tested before the resize, so the read below cannot come up short.
    if (file.Remaining() < f->extraSize) return kWavNotWave;
    f->extra.resize(f->extraSize);
    file.Read(f->extra.data(), f->extraSize);
  }
  *format = std::move(f);
  return 0;
}

int32_t OpenRiffWave(WavFile& file, std::unique_ptr<WaveFormat>* format, RiffChunk* riff) {
  if (int32_t r = file.Descend(riff, nullptr, 0)) return r;
  if (riff->id != kRiffId || riff->formType != kWaveForm) return kWavNotWave;
  RiffChunk fmt;
  if (int32_t r = file.Descend(&fmt, riff, kFormatId)) return r;
  if (fmt.size < kWaveFormatPcmBytes) return kWavNotWave;
  if (int32_t r = ReadFormat(file, format)) return r;
  // Ascend works from the chunk's recorded size, not from how much ReadFormat consumed, so a
  // longer format chunk is passed whole.
  return file.Ascend(fmt);
}

}  // namespace

std::unique_ptr<WavFile> WavFile::Open(std::string_view gamePath) {
  std::unique_ptr<WavFile> file(new WavFile);
  if (!file->map_.Open(gamePath)) return nullptr;
  file->bytes_ = std::span<const uint8_t>(file->map_.Data(), file->map_.Size());
  return file;
}

std::unique_ptr<WavFile> WavFile::FromBytes(std::span<const uint8_t> bytes) {
  std::unique_ptr<WavFile> file(new WavFile);
  file->bytes_ = bytes;
  return file;
}

bool WavFile::Seek(size_t offset) {
  // The end itself is a valid position. Anything past it would make the unsigned subtraction in
  // Remaining wrap.
  if (offset > bytes_.size()) return false;
  position_ = offset;
  return true;
}

size_t WavFile::Read(void* destination, size_t count) {
  const size_t n = count < Remaining() ? count : Remaining();
  if (n) std::memcpy(destination, bytes_.data() + position_, n);
  position_ += n;
  return n;
}

// The parent's size counts from its form type, so a RIFF of size 36 with data at offset 8 ends at
// 44. A failed search leaves the position where the walk stopped, not where it began.
int32_t WavFile::Descend(RiffChunk* chunk, const RiffChunk* parent, uint32_t findId) {
  const uint64_t end = parent ? uint64_t{parent->dataOffset} + parent->size : bytes_.size();
  for (;;) {
    uint8_t header[kChunkHeaderBytes];
    if (position_ + kChunkHeaderBytes > end || Read(header, sizeof header) != sizeof header) return kRiffChunkNotFound;
    chunk->id = le::Read32(header);
    chunk->size = le::Read32(header + 4);
    chunk->dataOffset = static_cast<uint32_t>(position_);
    chunk->formType = 0;
    if (!findId || chunk->id == findId) break;
    // Chunks start on even offsets, so an odd size is followed by a pad byte: data at 20 with size
    // 5 puts the next header at 26. The sum is 64-bit because a size near the 32-bit limit would
    // wrap and send the walk backwards.
    const uint64_t next = uint64_t{chunk->dataOffset} + chunk->size + (chunk->size & 1);
    if (next > bytes_.size()) return kRiffChunkNotFound;
    position_ = static_cast<size_t>(next);
  }
  if (chunk->id == kRiffId || chunk->id == kListId) {
    uint8_t form[4];
    if (Read(form, sizeof form) != sizeof form) return kRiffCannotRead;
    chunk->formType = le::Read32(form);
  }
  return 0;
}

int32_t WavFile::Ascend(const RiffChunk& chunk) {
  const uint64_t next = uint64_t{chunk.dataOffset} + chunk.size + (chunk.size & 1);
  // A chunk that is the file's last may omit its pad byte.
  if (next > bytes_.size() + (chunk.size & 1)) return kRiffCannotSeek;
  position_ = static_cast<size_t>(next < bytes_.size() ? next : bytes_.size());
  return 0;
}

int32_t WavOpen(std::string_view gamePath, std::unique_ptr<WavFile>* file, std::unique_ptr<WaveFormat>* format,
                RiffChunk* riff) {
  file->reset();
  format->reset();
  std::unique_ptr<WavFile> opened = WavFile::Open(gamePath);
  if (!opened) return kWavOpenFailed;
  return WavOpenFile(std::move(opened), file, format, riff);
}

int32_t WavOpenFile(std::unique_ptr<WavFile> opened, std::unique_ptr<WavFile>* file,
                    std::unique_ptr<WaveFormat>* format, RiffChunk* riff) {
  file->reset();
  format->reset();
  if (!opened) return kWavOpenFailed;
  if (int32_t r = OpenRiffWave(*opened, format, riff)) {
    // The format may already be filled when the step past its chunk fails, so it is dropped here.
    format->reset();
    return r;
  }
  *file = std::move(opened);
  return 0;
}

int32_t WavFindData(WavFile& file, RiffChunk* data, const RiffChunk& riff) {
  // The 4 bytes skipped are the form type. Searching from there finds the data chunk even when it
  // comes before the format chunk.
  if (!file.Seek(size_t{riff.dataOffset} + 4)) return -1;
  return file.Descend(data, &riff, kDataId);
}

int32_t WavRead(WavFile& file, uint32_t count, uint8_t* destination, RiffChunk* data, uint32_t* bytesRead) {
  *bytesRead = 0;
  // With 100 bytes left, two requests for 64 give 64 and then 36; a further one succeeds with 0.
  const uint32_t n = count < data->size ? count : data->size;
  data->size -= n;
  if (file.Remaining() < n) return kWavDataEnded;
  file.Read(destination, n);
  *bytesRead = n;
  return 0;
}

namespace {

// The output is filled after the last step that can fail, so an error leaves it as the caller
// cleared it.
int32_t LoadFrom(int32_t opened, std::unique_ptr<WavFile>& file, std::unique_ptr<WaveFormat>& format,
                 const RiffChunk& riff, WavData* out) {
  if (opened) return opened;
  RiffChunk data;
  if (int32_t r = WavFindData(*file, &data, riff)) return r;
  // A data chunk claiming more than the file holds has ended early; nothing larger than the
  // bytes left is ever allocated.
  if (data.size > file->Remaining()) return kWavDataEnded;
  std::vector<uint8_t> bytes;
  try {
    bytes.resize(data.size);
  } catch (const std::bad_alloc&) {
    return kWavNoMemory;
  }
  uint32_t read = 0;
  if (int32_t r = WavRead(*file, data.size, bytes.data(), &data, &read)) return r;
  bytes.resize(read);
  out->size = read;
  out->format = std::move(format);
  out->data = std::move(bytes);
  return 0;
}

}  // namespace

int32_t WavLoad(std::string_view gamePath, WavData* out) {
  *out = WavData{};
  std::unique_ptr<WavFile> file;
  std::unique_ptr<WaveFormat> format;
  RiffChunk riff;
  const int32_t opened = WavOpen(gamePath, &file, &format, &riff);
  return LoadFrom(opened, file, format, riff, out);
}

int32_t WavLoadBytes(std::span<const uint8_t> bytes, WavData* out) {
  *out = WavData{};
  std::unique_ptr<WavFile> file;
  std::unique_ptr<WaveFormat> format;
  RiffChunk riff;
  const int32_t opened = WavOpenFile(WavFile::FromBytes(bytes), &file, &format, &riff);
  return LoadFrom(opened, file, format, riff, out);
}

}  // namespace plat
