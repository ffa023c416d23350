/*
 * Turns the registry map into text and back. RegistryText escapes the characters that have a
 * meaning in the line format, so ParseRegistryText can split lines on plain brackets and the first
 * equals sign before it unescapes the pieces. Reading is tolerant by line: a bad line is reported
 * and skipped, while control bytes refuse the whole text before the map is touched.
 */
#include "platform/registry_text.h"

#include <cstdio>
#include <cstdlib>
#include <sstream>

namespace plat {
namespace {

// A key "Software\Hexarm" comes out as "Software\x5CHexarm", since the backslash itself starts an
// escape.
std::string Escape(const uint8_t* p, size_t n) {
  std::string s;
  for (size_t i = 0; i < n; ++i) {
    uint8_t c = p[i];
    // ';' too: a name written with it first would read back as a comment and be lost.
    if (c == '\\' || c == '=' || c == '[' || c == ']' || c == ';' || c < 0x20 || c >= 0x7F) {
      // Holds the backslash, the x, two digits and the terminator.
      char buf[5];
      std::snprintf(buf, sizeof buf, "\\x%02X", c);
      s += buf;
    } else {
      s += static_cast<char>(c);
    }
  }
  return s;
}

bool Unescape(std::string_view s, std::vector<uint8_t>* out) {
  out->clear();
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] != '\\') {
      out->push_back(static_cast<uint8_t>(s[i]));
      continue;
    }
    // The last digit sits at i + 3 and must lie inside the text: "\x3D" has four characters, so i
    // = 0 passes, while "\x3" fails.
    if (i + 3 >= s.size() || s[i + 1] != 'x') return false;
    char hex[3] = {s[i + 2], s[i + 3], 0};
    char* end = nullptr;
    long v = std::strtol(hex, &end, 16);
    // strtol stops at the first character it cannot use, so "\x3G" ends one short and is refused.
    if (end != hex + 2) return false;
    out->push_back(static_cast<uint8_t>(v));
    i += 3;
  }
  return true;
}

bool ParseValue(std::string_view rhs, RegistryValue* v) {
  if (rhs.substr(0, 6) == "dword:") {
    std::string hex(rhs.substr(6));
    char* end = nullptr;
    unsigned long d = std::strtoul(hex.c_str(), &end, 16);
    // Eight digits are the most that fit 32 bits. "0000012C" gives 300, stored as 2C 01 00 00.
    if (hex.empty() || *end || hex.size() > 8) return false;
    v->type = kRegDword;
    v->bytes = {uint8_t(d), uint8_t(d >> 8), uint8_t(d >> 16), uint8_t(d >> 24)};
    return true;
  }
  if (rhs.substr(0, 3) == "sz:") {
    v->type = kRegString;
    return Unescape(rhs.substr(3), &v->bytes);
  }
  if (rhs.substr(0, 4) == "type") {
    size_t colon = rhs.find(':');
    if (colon == std::string_view::npos) return false;
    // For "type3:" the colon is at 5, so one character is taken, "3"; "type:" leaves nothing and
    // is refused.
    std::string num(rhs.substr(4, colon - 4));
    char* end = nullptr;
    unsigned long t = std::strtoul(num.c_str(), &end, 10);
    if (num.empty() || *end) return false;
    v->type = static_cast<uint32_t>(t);
    return Unescape(rhs.substr(colon + 1), &v->bytes);
  }
  return false;
}

}  // namespace

std::string RegistryText(const RegistryKeys& keys) {
  std::string text = "; hexarm settings, written by the game\n";
  for (const auto& [key, values] : keys) {
    text += "[" + Escape(reinterpret_cast<const uint8_t*>(key.data()), key.size()) + "]\n";
    for (const auto& [name, v] : values) {
      text += Escape(reinterpret_cast<const uint8_t*>(name.data()), name.size()) + "=";
      // A kRegDword of another length falls through to the "typeN:" form, which keeps its bytes as
      // they are.
      if (v.type == kRegDword && v.bytes.size() == 4) {
        uint32_t d = v.bytes[0] | v.bytes[1] << 8 | v.bytes[2] << 16 | uint32_t{v.bytes[3]} << 24;
        char buf[32];
        std::snprintf(buf, sizeof buf, "dword:%08X", d);
        text += buf;
      } else if (v.type == kRegString) {
        text += "sz:" + Escape(v.bytes.data(), v.bytes.size());
      } else {
        // Just large enough: "type", ten digits for 4294967295, the colon and the terminator make
        // 16.
        char buf[16];
        std::snprintf(buf, sizeof buf, "type%u:", v.type);
        text += buf + Escape(v.bytes.data(), v.bytes.size());
      }
      text += "\n";
    }
  }
  return text;
}

namespace {

// Text here is what an editor writes: printable bytes, tabs and line ends.
bool IsText(std::string_view text) {
  for (char c : text) {
    // Plain char may be signed; without the cast, bytes from 0x80 up could compare below 0x20 and
    // UTF-8 text would be refused.
    const auto b = static_cast<unsigned char>(c);
    if ((b < 0x20 && b != '\t' && b != '\n' && b != '\r') || b == 0x7F) return false;
  }
  return true;
}

}  // namespace

bool ParseRegistryText(std::string_view text, RegistryKeys* keys, std::vector<size_t>* dropped) {
  if (!IsText(text)) return false;
  std::istringstream in{std::string(text)};
  std::string line;
  RegistryValues* current = nullptr;
  bool inUnreadKey = false;
  size_t number = 0;
  const auto drop = [&] {
    if (dropped) dropped->push_back(number);
  };
  while (std::getline(in, line)) {
    ++number;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] == ';') continue;
    std::vector<uint8_t> raw;
    if (line[0] == '[') {
      // The values under a key that does not read belong to no key we know.
      inUnreadKey = line.back() != ']' || !Unescape(std::string_view(line).substr(1, line.size() - 2), &raw);
      // Indexing creates the key even if no values follow, so empty keys survive a save and load.
      // The pointer stays good because std::map does not move its entries on insertion. A key that
      // appears twice goes on filling the same entry.
      current = inUnreadKey ? nullptr : &(*keys)[std::string(raw.begin(), raw.end())];
      if (inUnreadKey) drop();
      continue;
    }
    // An equals sign inside a name is written as \x3D, so the first plain one ends the name.
    size_t eq = line.find('=');
    RegistryValue v;
    if (!current || eq == std::string::npos || !Unescape(std::string_view(line).substr(0, eq), &raw) ||
        !ParseValue(std::string_view(line).substr(eq + 1), &v)) {
      drop();
      continue;
    }
    (*current)[std::string(raw.begin(), raw.end())] = std::move(v);
  }
  return true;
}

}  // namespace plat
