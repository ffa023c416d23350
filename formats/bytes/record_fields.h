// One table of fields per fixed-size record, walked by one reader and one writer: each row
// names the field, gives its offset in the record and the member it fills. A text field also
// gives its width, terminator included; bytes no field covers are reserved and written as zero.
#pragma once
#include <bit>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

#include "formats/bytes/byte_reader.h"
#include "formats/bytes/byte_writer.h"
#include "formats/bytes/little_endian.h"

namespace formats {

template <class Record>
struct RecordField {
  using Member = std::variant<uint8_t Record::*, uint16_t Record::*, uint32_t Record::*, int32_t Record::*,
                              float Record::*, std::string Record::*>;
  const char* name;
  size_t offset;
  Member member;
  size_t textBytes = 0;
};

template <class Record>
constexpr size_t FieldBytes(const RecordField<Record>& f) {
  switch (f.member.index()) {
    case 0: return 1;
    case 1: return 2;
    case 5: return f.textBytes;
    default: return 4;
  }
}

// Where the table's last field ends: a record is at least this long.
template <class Record, size_t N>
constexpr size_t FieldsEnd(const RecordField<Record> (&fields)[N]) {
  size_t end = 0;
  for (const auto& f : fields) end = f.offset + FieldBytes(f) > end ? f.offset + FieldBytes(f) : end;
  return end;
}

// A zero-terminated text in a fixed field; a field without a terminator is cut at its last
// byte, so the text always ends inside the field.
inline std::string FixedText(std::span<const uint8_t> bytes, size_t offset, size_t width) {
  size_t n = 0;
  while (n + 1 < width && bytes[offset + n] != 0) ++n;
  return std::string(reinterpret_cast<const char*>(bytes.data() + offset), n);
}

// Fills the record from its bytes; a field the bytes do not hold is left as it is.
template <class Record, size_t N>
void DecodeRecord(std::span<const uint8_t> bytes, const RecordField<Record> (&fields)[N], Record* out) {
  for (const auto& f : fields) {
    if (f.offset + FieldBytes(f) > bytes.size()) continue;
    const uint8_t* p = bytes.data() + f.offset;
    std::visit(
        [&](auto member) {
          using T = std::remove_reference_t<decltype(out->*member)>;
          if constexpr (std::is_same_v<T, uint8_t>)
            out->*member = *p;
          else if constexpr (std::is_same_v<T, uint16_t>)
            out->*member = LoadU16(p);
          else if constexpr (std::is_same_v<T, uint32_t>)
            out->*member = LoadU32(p);
          else if constexpr (std::is_same_v<T, int32_t>)
            out->*member = LoadI32(p);
          else if constexpr (std::is_same_v<T, float>)
            out->*member = LoadF32(p);
          else
            out->*member = FixedText(bytes, f.offset, f.textBytes);
        },
        f.member);
  }
}

// Writes the record's fields into its bytes; bytes no field covers are left as they are
// (reserved bytes: the caller hands in zeros), and so is a field that does not fit. Kept out
// of line: inlined over a small record on the stack, GCC follows the member variant's other
// alternatives past the record's end and warns of reads it can never make.
template <class Record, size_t N>
[[gnu::noinline]] void EncodeRecord(const Record& in, const RecordField<Record> (&fields)[N],
                                    std::span<uint8_t> bytes) {
  for (const auto& f : fields) {
    if (f.offset + FieldBytes(f) > bytes.size()) continue;
    uint8_t* p = bytes.data() + f.offset;
    std::visit(
        [&](auto member) {
          using T = std::remove_cvref_t<decltype(in.*member)>;
          if constexpr (std::is_same_v<T, uint8_t>)
            *p = in.*member;
          else if constexpr (std::is_same_v<T, uint16_t>)
            StoreU16(p, in.*member);
          else if constexpr (std::is_same_v<T, float>)
            StoreU32(p, std::bit_cast<uint32_t>(in.*member));
          else if constexpr (std::is_same_v<T, std::string>) {
            const std::string& text = in.*member;
            const size_t n = text.size() < f.textBytes ? text.size() : f.textBytes - 1;
            for (size_t i = 0; i < f.textBytes; ++i) p[i] = i < n ? static_cast<uint8_t>(text[i]) : 0;
          } else
            StoreU32(p, static_cast<uint32_t>(in.*member));
        },
        f.member);
  }
}

// Reads a record of recordBytes; false (the record untouched) when fewer bytes are left.
template <class Record, size_t N>
bool ReadRecord(ByteReader& in, size_t recordBytes, const RecordField<Record> (&fields)[N], Record* out) {
  auto bytes = in.Take(recordBytes);
  if (!in.ok()) return false;
  DecodeRecord(bytes, fields, out);
  return true;
}

template <class Record, size_t N>
void WriteRecord(ByteWriter& out, size_t recordBytes, const RecordField<Record> (&fields)[N], const Record& in) {
  std::vector<uint8_t> bytes(recordBytes, 0);
  EncodeRecord(in, fields, bytes);
  out.Bytes(bytes);
}

}  // namespace formats
