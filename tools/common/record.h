// Fixed-size binary records described by one table of fields, walked by one reader and one writer.
#pragma once
#include <cstddef>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

#include "tools/common/bytes.h"

namespace content {

// One field: its offset within the record and the member it maps to. Text fields also give
// their width; bytes between fields are reserved and written as zero.
template <class T>
struct Field {
    size_t offset;
    std::variant<uint8_t T::*, uint16_t T::*, uint32_t T::*, int32_t T::*, float T::*, std::string T::*> member;
    size_t textWidth = 0;
};

template <class T>
size_t FieldWidth(const Field<T>& f) {
    switch (f.member.index()) {
        case 0: return 1;
        case 1: return 2;
        case 5: return f.textWidth;
        default: return 4;
    }
}

template <class T>
void WriteRecord(const T& rec, const std::vector<Field<T>>& fields, size_t recordSize, ByteWriter& out) {
    size_t start = out.Size();
    for (const auto& f : fields) {
        out.Zeros(start + f.offset - out.Size());
        std::visit(
            [&](auto m) {
                using M = std::remove_cvref_t<decltype(rec.*m)>;
                if constexpr (std::is_same_v<M, uint8_t>) out.U8(rec.*m);
                else if constexpr (std::is_same_v<M, uint16_t>) out.U16(rec.*m);
                else if constexpr (std::is_same_v<M, uint32_t>) out.U32(rec.*m);
                else if constexpr (std::is_same_v<M, int32_t>) out.I32(rec.*m);
                else if constexpr (std::is_same_v<M, float>) out.F32(rec.*m);
                else out.FixedText(rec.*m, f.textWidth);
            },
            f.member);
    }
    out.Zeros(start + recordSize - out.Size());
}

// False when fewer than recordSize bytes are left; the record is then untouched.
template <class T>
bool ReadRecord(T& rec, const std::vector<Field<T>>& fields, size_t recordSize, ByteReader& in) {
    auto bytes = in.Bytes(recordSize);
    if (!in.ok()) return false;
    for (const auto& f : fields) {
        ByteReader r(bytes.subspan(f.offset, FieldWidth(f)));
        std::visit(
            [&](auto m) {
                using M = std::remove_cvref_t<decltype(rec.*m)>;
                if constexpr (std::is_same_v<M, uint8_t>) rec.*m = r.U8();
                else if constexpr (std::is_same_v<M, uint16_t>) rec.*m = r.U16();
                else if constexpr (std::is_same_v<M, uint32_t>) rec.*m = r.U32();
                else if constexpr (std::is_same_v<M, int32_t>) rec.*m = r.I32();
                else if constexpr (std::is_same_v<M, float>) rec.*m = r.F32();
                else rec.*m = r.FixedText(f.textWidth);
            },
            f.member);
    }
    return true;
}

}  // namespace content
