#include "engine/textures/texpal_file.h"

#include <cstring>

#include "engine/textures/le_bytes.h"

namespace texpal {

RecordHeader ReadRecordHeader(const uint8_t* p) {
  RecordHeader h;
  for (size_t i = 0; i < kRecordFields.size(); ++i) h.*kRecordFields[i] = le::U32(p + 4 * i);
  return h;
}

void WriteRecordHeader(const RecordHeader& h, uint8_t* p) {
  for (size_t i = 0; i < kRecordFields.size(); ++i) le::PutU32(p + 4 * i, h.*kRecordFields[i]);
}

Head ReadHead(const uint8_t* data, size_t size) {
  Head head;
  if (data == nullptr || size < kMagicBytes || std::memcmp(data, kMagic, kMagicBytes) != 0) return head;
  if (size < kFileHeaderBytes) {
    head.status = HeadStatus::kTruncated;
    return head;
  }
  head.count = le::I32(data + kCountOffset);
  // Every record needs at least its header, so a larger count cannot be real; refusing it here
  // keeps the slots reserved for the count bounded by the file's size.
  const size_t room = (size - kFileHeaderBytes) / kRecordHeaderBytes;
  head.status = (head.count <= 0 || static_cast<size_t>(head.count) > room) ? HeadStatus::kBadCount : HeadStatus::kOk;
  return head;
}

bool ReadRecord(const uint8_t* data, size_t size, size_t* offset, Record* out) {
  if (*offset > size) return false;
  const size_t remaining = size - *offset;
  if (remaining < kRecordHeaderBytes) return false;
  const RecordHeader h = ReadRecordHeader(data + *offset);
  if (remaining - kRecordHeaderBytes < h.blockLength) return false;
  out->header = h;
  out->block = data + *offset + kRecordHeaderBytes;
  out->blockLength = h.blockLength;
  *offset += kRecordHeaderBytes + h.blockLength;
  return true;
}

}  // namespace texpal
