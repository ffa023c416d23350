/*
 * Turns dotted address text into a network-order number. Each part is read as a 64-bit value with
 * its own base, then range-checked and shifted into place, and the last part fills all the bytes
 * the earlier ones leave.
 */
#include <cstdint>

#include "platform/socket.h"

namespace plat {
namespace {

// One part of a dotted address: decimal, octal after a leading 0, hex after 0x.
bool ParsePart(const char*& p, uint64_t* value) {
  unsigned base = 10;
  if (*p == '0') {
    base = 8;
    if (p[1] == 'x' || p[1] == 'X') {
      base = 16;
      p += 2;
    }
  }
  // After 0x the digits start here, but a leading 0 is itself read as a digit, which is why a lone
  // "0" passes.
  const char* start = p;
  uint64_t v = 0;
  for (;; ++p) {
    unsigned digit;
    const char c = *p;
    if (c >= '0' && c <= '9')
      digit = static_cast<unsigned>(c - '0');
    else if (c >= 'a' && c <= 'f')
      digit = static_cast<unsigned>(c - 'a' + 10);
    else if (c >= 'A' && c <= 'F')
      digit = static_cast<unsigned>(c - 'A' + 10);
    else
      break;
    // Refuses "08" as octal and "1a" as decimal.
    if (digit >= base) return false;
    v = v * base + digit;
    // Checking after every digit keeps v far from overflowing its 64 bits.
    if (v > 0xFFFFFFFFull) return false;
  }
  // "0x" alone is no number; a lone "0" is (octal zero).
  if (p == start && base == 16) return false;
  if (p == start && base == 10) return false;
  *value = v;
  return true;
}

}  // namespace

uint32_t ParseInetAddress(const char* text) {
  if (!text) return kAddressNone;
  uint64_t parts[4] = {};
  int count = 0;
  const char* p = text;
  while (true) {
    if (count == 4) return kAddressNone;
    if (!ParsePart(p, &parts[count])) return kAddressNone;
    ++count;
    if (*p == '.') {
      ++p;
      continue;
    }
    // White space ends the address, and whatever follows it is ignored.
    if (*p == '\0' || *p == ' ' || *p == '\t' || *p == '\n') break;
    return kAddressNone;
  }
  // a, a.b (b: 24 bits), a.b.c (c: 16 bits), a.b.c.d
  static constexpr uint64_t kLastMax[] = {0xFFFFFFFFull, 0xFFFFFFull, 0xFFFFull, 0xFFull};
  if (parts[count - 1] > kLastMax[count - 1]) return kAddressNone;
  uint64_t host = parts[count - 1];
  for (int i = 0; i < count - 1; ++i) {
    if (parts[i] > 0xFF) return kAddressNone;
    // "10.1.258" has the last part 0x0102, which fills two bytes, and gives 10.1.1.2.
    host |= parts[i] << (24 - 8 * i);
  }
  const auto h = static_cast<uint32_t>(host);
  return MakeAddress(static_cast<uint8_t>(h >> 24), static_cast<uint8_t>(h >> 16), static_cast<uint8_t>(h >> 8),
                     static_cast<uint8_t>(h));
}

}  // namespace plat
