/*
 * Packs a LAN server description into a fixed-size block of bytes and unpacks it again. Both
 * directions walk the same table, whose rows pair a place in the block with a member of
 * LanServerInfo, so a new field needs only a new row. The row's kind selects the copy: bounded
 * text, one byte or a 16-bit number.
 */
#include "net/lan_server_info.h"

#include <cstddef>
#include <cstring>

#include "formats/bytes/little_endian.h"

namespace {

enum class Kind { Text, U8, U16 };

struct Field {
  uint32_t offset;
  uint32_t size;
  Kind kind;
  // Byte offset of the member inside LanServerInfo, unlike offset, which is the place in the
  // block.
  size_t member;
};

// Reserved bytes (49, 54..59, 66..67) are in no row: written as 0, never read.
constexpr Field kFields[] = {
    {0, kServerNameBytes, Kind::Text, offsetof(LanServerInfo, serverName)},
    {16, kMapPathBytes, Kind::Text, offsetof(LanServerInfo, mapPath)},
    {48, 1, Kind::U8, offsetof(LanServerInfo, gameType)},
    {50, 2, Kind::U16, offsetof(LanServerInfo, listValue)},
    {52, 1, Kind::U8, offsetof(LanServerInfo, playerCount)},
    {53, 1, Kind::U8, offsetof(LanServerInfo, maxPlayers)},
    {60, 1, Kind::U8, offsetof(LanServerInfo, flagA)},
    {61, 1, Kind::U8, offsetof(LanServerInfo, flagB)},
    {62, 2, Kind::U16, offsetof(LanServerInfo, zero)},
    {64, 2, Kind::U16, offsetof(LanServerInfo, netVersion)},
};

// Nothing checks T against the member, so a row's kind must match the member's real type.
template <typename T>
T* Member(LanServerInfo* info, size_t offset) {
  return reinterpret_cast<T*>(reinterpret_cast<char*>(info) + offset);
}
template <typename T>
const T* Member(const LanServerInfo* info, size_t offset) {
  return reinterpret_cast<const T*>(reinterpret_cast<const char*>(info) + offset);
}

// Writes exactly room bytes, which must be at least 1: up to room - 1 characters, then zeros.
// ABCDE with room 4 becomes ABC and a zero, so the result is always terminated and no old bytes
// remain behind it.
void CopyText(char* to, const char* from, uint32_t room) {
  const size_t n = strnlen(from, room - 1);
  std::memcpy(to, from, n);
  std::memset(to + n, 0, room - n);
}

}  // namespace

void WriteLanServerInfo(const LanServerInfo& info, uint8_t out[kLanServerInfoBytes]) {
  std::memset(out, 0, kLanServerInfoBytes);
  for (const Field& f : kFields) {
    uint8_t* p = out + f.offset;
    switch (f.kind) {
      case Kind::Text: {
        char* text = reinterpret_cast<char*>(p);
        // Offset 0 picks out the server name, which is limited by its character count and not by
        // its field size; the bytes after it stay 0 from the memset.
        const uint32_t room = f.offset == 0 ? kServerNameMaxChars + 1 : f.size;
        CopyText(text, Member<char>(&info, f.member), room);
        break;
      }
      case Kind::U8: p[0] = *Member<uint8_t>(&info, f.member); break;
      case Kind::U16: formats::StoreU16(p, *Member<uint16_t>(&info, f.member)); break;
    }
  }
}

bool ReadLanServerInfo(const uint8_t* bytes, uint32_t length, LanServerInfo* info) {
  // A refused block leaves *info untouched; a longer one is accepted and its extra bytes ignored.
  if (!bytes || length < kLanServerInfoBytes) return false;
  for (const Field& f : kFields) {
    const uint8_t* p = bytes + f.offset;
    switch (f.kind) {
      // The source may lack a zero, as CopyText looks at no more than size - 1 bytes. It fills
      // size bytes of the member, which must be at least that large.
      case Kind::Text: CopyText(Member<char>(info, f.member), reinterpret_cast<const char*>(p), f.size); break;
      case Kind::U8: *Member<uint8_t>(info, f.member) = p[0]; break;
      case Kind::U16: *Member<uint16_t>(info, f.member) = formats::LoadU16(p); break;
    }
  }
  return true;
}
