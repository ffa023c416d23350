/*
 * Reads and writes the framing of a texture-palette file: the head, the record headers and the
 * image headers. A reader calls ReadHead, sets its offset to kFileHeaderBytes and then calls
 * ReadRecord once per palette. A Record's block points into the caller's data, which must outlive
 * it.
 */
#include "formats/texpal/texpal_file.h"

#include <cstring>

namespace texpal {

Head ReadHead(const uint8_t* data, size_t size) {
  Head head;
  if (data == nullptr || size < kMagicBytes || std::memcmp(data, kMagic, kMagicBytes) != 0) return head;
  if (size < kFileHeaderBytes) {
    head.status = HeadStatus::kTruncated;
    return head;
  }
  head.count = formats::LoadI32(data + kCountOffset);
  // Every record needs at least its header, so a larger count cannot be real; refusing it here
  // keeps the slots reserved for the count bounded by the file's size.
  const size_t room = (size - kFileHeaderBytes) / kRecordHeaderBytes;
  // A file of 108 bytes has room for (108 - 44) / 32 = 2 records, so a count of 3 is bad. The
  // count stays in head either way, so callers can report it.
  head.status = (head.count <= 0 || static_cast<size_t>(head.count) > room) ? HeadStatus::kBadCount : HeadStatus::kOk;
  return head;
}

bool ReadRecord(const uint8_t* data, size_t size, size_t* offset, Record* out) {
  // Keeps the subtraction below from wrapping.
  if (*offset > size) return false;
  const size_t remaining = size - *offset;
  if (remaining < kRecordHeaderBytes) return false;
  RecordHeader h;
  formats::DecodeRecord({data + *offset, kRecordHeaderBytes}, kRecordFields, &h);
  // *out and *offset are changed only after this last check passes.
  if (remaining - kRecordHeaderBytes < h.blockLength) return false;
  out->header = h;
  out->block = data + *offset + kRecordHeaderBytes;
  out->blockLength = h.blockLength;
  *offset += kRecordHeaderBytes + h.blockLength;
  return true;
}

ImageHeader ReadImageHeader(const uint8_t* block) {
  ImageHeader h;
  formats::DecodeRecord({block, kImageHeaderBytes}, kImageFields, &h);
  return h;
}

void WriteHead(int32_t count, formats::ByteWriter& out) {
  out.Bytes({reinterpret_cast<const uint8_t*>(kMagic), kMagicBytes});
  out.I32(count);
}

void WriteRecordStart(const RecordHeader& header, const ImageHeader& image, formats::ByteWriter& out) {
  formats::WriteRecord(out, kRecordHeaderBytes, kRecordFields, header);
  formats::WriteRecord(out, kImageHeaderBytes, kImageFields, image);
}

}  // namespace texpal
