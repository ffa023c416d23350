// One table of fields per fixed-size record, walked by one reader: each row names the field
// (for error messages), its offset in the record and the member it fills.
#pragma once
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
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

// A zero-terminated text in a fixed field; a field without a terminator is cut at its last
// byte, so the text always ends inside the field.
inline std::string FixedText(std::span<const uint8_t> bytes, size_t offset, size_t width) {
  size_t n = 0;
  while (n + 1 < width && bytes[offset + n] != 0) ++n;
  return std::string(reinterpret_cast<const char*>(bytes.data() + offset), n);
}
