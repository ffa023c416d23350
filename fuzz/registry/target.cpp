// Feeds arbitrary text to the registry file's reader; whatever it accepts must write back to a
// text that reads as the same keys and values, and writes back unchanged again.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/registry_text.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  plat::RegistryKeys keys;
  if (!plat::ParseRegistryText(std::string_view(reinterpret_cast<const char*>(data), size), &keys)) return 0;
  const std::string text = plat::RegistryText(keys);
  plat::RegistryKeys again;
  std::vector<size_t> dropped;
  if (!plat::ParseRegistryText(text, &again, &dropped) || !dropped.empty()) __builtin_trap();
  if (again != keys) __builtin_trap();
  if (plat::RegistryText(again) != text) __builtin_trap();
  return 0;
}
