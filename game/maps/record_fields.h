// One table of fields per fixed-size record, walked by one reader: each row names the field
// (for error messages), its offset in the record and the member it fills.
#pragma once
#include <bit>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <type_traits>
#include <variant>

#include "game/maps/byte_cursor.h"

template <class Record>
struct RecordField {
  using Member = std::variant<uint8_t Record::*, uint16_t Record::*, uint32_t Record::*, int32_t Record::*,
                              float Record::*>;
  const char* name;
  size_t offset;
  Member member;
};

// Fills the record from exactly its bytes; the caller has already checked their count.
template <class Record, size_t N>
void DecodeRecord(std::span<const uint8_t> bytes, const RecordField<Record> (&fields)[N], Record* out) {
  for (const auto& f : fields) {
    std::visit(
        [&](auto member) {
          using T = std::remove_reference_t<decltype(out->*member)>;
          if constexpr (std::is_same_v<T, uint8_t>) out->*member = bytes[f.offset];
          else if constexpr (std::is_same_v<T, uint16_t>) out->*member = LoadLittleU16(bytes, f.offset);
          else if constexpr (std::is_same_v<T, uint32_t>) out->*member = LoadLittleU32(bytes, f.offset);
          else if constexpr (std::is_same_v<T, int32_t>) out->*member = static_cast<int32_t>(LoadLittleU32(bytes, f.offset));
          else out->*member = LoadLittleF32(bytes, f.offset);
        },
        f.member);
  }
}

// Writes the record's fields into exactly its bytes; bytes no field covers are left as they
// are (reserved bytes: the caller hands in zeros).
template <class Record, size_t N>
void EncodeRecord(const Record& in, const RecordField<Record> (&fields)[N], std::span<uint8_t> bytes) {
  auto store = [&](size_t at, uint32_t v, size_t width) {
    for (size_t i = 0; i < width; ++i) bytes[at + i] = static_cast<uint8_t>(v >> (8 * i));
  };
  for (const auto& f : fields) {
    std::visit(
        [&](auto member) {
          using T = std::remove_cvref_t<decltype(in.*member)>;
          if constexpr (std::is_same_v<T, float>) store(f.offset, std::bit_cast<uint32_t>(in.*member), 4);
          else store(f.offset, static_cast<uint32_t>(in.*member), sizeof(T));
        },
        f.member);
  }
}

// A zero-terminated text in a fixed field; a field without a terminator is cut at its last
// byte, so the text always ends inside the field.
inline std::string FixedText(std::span<const uint8_t> bytes, size_t offset, size_t width) {
  size_t n = 0;
  while (n + 1 < width && bytes[offset + n] != 0) ++n;
  return std::string(reinterpret_cast<const char*>(bytes.data() + offset), n);
}
