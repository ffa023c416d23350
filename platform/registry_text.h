// The text form of the registry file: a "[key]" line opens each key, then one "name=value" line
// a value ("dword:XXXXXXXX", "sz:text" or "typeN:bytes"); lines starting with ';' are comments.
// Key names, value names and bytes outside plain ASCII are written as \xHH.
#pragma once
#include <strings.h>

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/registry.h"

namespace plat {

struct RegistryValue {
  uint32_t type = kRegBinary;
  std::vector<uint8_t> bytes;
  bool operator==(const RegistryValue&) const = default;
};

// Key paths and value names compare without regard to case, as on Windows.
struct NoCaseLess {
  bool operator()(const std::string& a, const std::string& b) const { return strcasecmp(a.c_str(), b.c_str()) < 0; }
};

using RegistryValues = std::map<std::string, RegistryValue, NoCaseLess>;
using RegistryKeys = std::map<std::string, RegistryValues, NoCaseLess>;

// Reads every line of the form above; a line that is not is skipped and its number (from 1)
// added to *dropped, and so are the values under a key line that does not read. False, with
// *keys untouched, when the text holds bytes no text file has (NUL and other control bytes).
bool ParseRegistryText(std::string_view text, RegistryKeys* keys, std::vector<size_t>* dropped = nullptr);
std::string RegistryText(const RegistryKeys& keys);

}  // namespace plat
