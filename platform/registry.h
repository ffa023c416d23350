// The registry: typed values under key paths ("Software\Hexarm\Video") for the current user,
// kept in $XDG_CONFIG_HOME/hexarm/registry.ini (HEXARM_CONFIG_DIR overrides the folder).
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace plat {

struct RegistryKey;
using HKEY = RegistryKey*;

// Result codes with the Windows numbers that callers compare against.
constexpr long kRegOk = 0;
constexpr long kRegNotFound = 2;
constexpr long kRegInvalidParameter = 87;
constexpr long kRegMoreData = 234;
constexpr long kRegWriteFailed = 29;

// Value types with their Windows numbers.
constexpr uint32_t kRegString = 1;
constexpr uint32_t kRegBinary = 3;
constexpr uint32_t kRegDword = 4;

// Creates the key and every missing key above it.
long RegCreateKey(std::string_view path, HKEY* key);
// Fails with kRegNotFound when the key does not exist.
long RegOpenKey(std::string_view path, HKEY* key);
long RegCloseKey(HKEY key);

// With data null, only *size (and *type) are filled. A value larger than *size fails with
// kRegMoreData and leaves the buffer untouched; *size then holds the size needed.
long RegQueryValue(HKEY key, std::string_view name, uint32_t* type, void* data, uint32_t* size);
long RegSetValue(HKEY key, std::string_view name, uint32_t type, const void* data, uint32_t size);
long RegDeleteValue(HKEY key, std::string_view name);

// Conveniences over the calls above.
bool RegReadDword(std::string_view path, std::string_view name, uint32_t* value);
bool RegWriteDword(std::string_view path, std::string_view name, uint32_t value);

// The file behind the store, and a reload from it (tests change the folder between cases).
std::string RegistryFilePath();
void RegistryReload();

}  // namespace plat
