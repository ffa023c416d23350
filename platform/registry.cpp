/*
 * Keeps the settings in memory as a map from key path to named values and mirrors it in a text
 * file. The first call that needs the map loads it under g_mutex; later calls work on the map
 * alone until RegistryReload. A change rewrites the whole file before the call returns, so a write
 * failure reaches the caller as kRegWriteFailed. Handles carry a normalised path, and the value
 * calls look that path up again. The two functions whose names end in Locked expect the caller to
 * hold g_mutex.
 */
#include "platform/registry.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <vector>

#include "platform/files.h"
#include "platform/registry_text.h"

namespace plat {
namespace fs = std::filesystem;

// Holds a path and no pointer into g_keys, so a handle outlives a reload that replaces the map. It
// is allocated by RegCreateKey or RegOpenKey and freed by RegCloseKey.
struct RegistryKey {
  std::string path;
};

namespace {

std::recursive_mutex g_mutex;
RegistryKeys g_keys;
bool g_loaded = false;

// The first variable that is set and not empty wins. HEXARM_CONFIG_DIR is used as it stands, while
// the others get a subfolder; with HOME missing as well, the folder is relative to the working
// directory.
std::string ConfigDir() {
  if (const char* d = std::getenv("HEXARM_CONFIG_DIR"); d && *d) return d;
  if (const char* x = std::getenv("XDG_CONFIG_HOME"); x && *x) return std::string(x) + "/hexarm";
  const char* home = std::getenv("HOME");
  return std::string(home && *home ? home : ".") + "/.config/hexarm";
}

// Gives a path one spelling: "/Software//Hexarm/" becomes "Software\Hexarm". Letter case is kept,
// as the map's own comparison ignores it.
std::string NormaliseKey(std::string_view path) {
  std::string out;
  for (char c : path) {
    if (c == '/') c = '\\';
    if (c == '\\' && (out.empty() || out.back() == '\\')) continue;
    out += c;
  }
  while (!out.empty() && out.back() == '\\') out.pop_back();
  return out;
}

// Settings are a few kilobytes; a larger file is not ours.
constexpr size_t kRegistryFileMaxBytes = size_t{1} << 20;

// The first of "<path>.bad", "<path>.bad.1", ... that names nothing, so earlier backups stay.
std::string FreeBackupName(const std::string& path) {
  std::string name = path + ".bad";
  for (int n = 1;; ++n) {
    std::error_code ec;
    // symlink_status does not follow links, so a dangling link counts as a taken name. The type is
    // tested before ec because a missing file can set ec too.
    const fs::file_status st = fs::symlink_status(name, ec);
    if (st.type() == fs::file_type::not_found) return name;
    if (ec) return {};
    name = path + ".bad." + std::to_string(n);
  }
}

void MoveAside(const std::string& path, const std::string& why) {
  const std::string backup = FreeBackupName(path);
  if (!backup.empty() && std::rename(path.c_str(), backup.c_str()) == 0) {
    std::fprintf(stderr,
                 "hexarm: the settings file %s could not be read (%s); moved it to %s and started with defaults\n",
                 path.c_str(), why.c_str(), backup.c_str());
    return;
  }
  std::fprintf(stderr,
               "hexarm: the settings file %s could not be read (%s) nor moved aside (%s); started with defaults\n",
               path.c_str(), why.c_str(), backup.empty() ? "its folder cannot be read" : std::strerror(errno));
}

void LoadLocked() {
  if (g_loaded) return;
  // Set before the file is read, so a failed load is not repeated by the next call, which works on
  // an empty store instead.
  g_loaded = true;
  g_keys.clear();
  const std::string path = RegistryFilePath();
  RemoveStaleTemporaries(path);
  std::error_code ec;
  const fs::file_status st = fs::symlink_status(path, ec);
  if (st.type() == fs::file_type::not_found) {
    const fs::file_status folder = fs::status(ConfigDir(), ec);
    if (fs::exists(folder) && !fs::is_directory(folder))
      std::fprintf(stderr,
                   "hexarm: the settings folder %s is not a folder; started with defaults, which are not kept\n",
                   ConfigDir().c_str());
    return;
  }
  if (ec) {
    std::fprintf(stderr, "hexarm: the settings file %s cannot be reached (%s); started with defaults\n", path.c_str(),
                 ec.message().c_str());
    return;
  }
  std::vector<uint8_t> bytes;
  std::string why;
  if (!ReadWholeFile(path, &bytes, &why, kRegistryFileMaxBytes)) return MoveAside(path, why);
  // Parsed into a local, so text that is refused leaves g_keys empty.
  RegistryKeys parsed;
  std::vector<size_t> dropped;
  if (!ParseRegistryText(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), &parsed,
                         &dropped))
    return MoveAside(path, "it is not text");
  for (size_t line : dropped)
    std::fprintf(stderr, "hexarm: the settings file %s: line %zu cannot be read; dropped it\n", path.c_str(), line);
  g_keys = std::move(parsed);
}

long SaveLocked() {
  std::error_code ec;
  // The result in ec is not examined: without the folder the write below fails, and that error is
  // the one reported.
  fs::create_directories(ConfigDir(), ec);
  std::string text = RegistryText(g_keys);
  std::string err;
  if (!WriteFileAtomically(RegistryFilePath(), text.data(), text.size(), &err)) {
    std::fprintf(stderr, "hexarm: %s\n", err.c_str());
    return kRegWriteFailed;
  }
  return kRegOk;
}

}  // namespace

std::string RegistryFilePath() { return ConfigDir() + "/registry.ini"; }

void RegistryReload() {
  std::lock_guard lock(g_mutex);
  g_loaded = false;
  LoadLocked();
}

long RegCreateKey(std::string_view path, HKEY* key) {
  if (!key) return kRegInvalidParameter;
  std::lock_guard lock(g_mutex);
  LoadLocked();
  std::string k = NormaliseKey(path);
  bool created = false;
  // Every key above the new one exists too.
  for (size_t pos = 0; pos != std::string::npos;) {
    // For "A\B\C" the prefixes are "A", then "A\B", then the whole path once find returns npos.
    // Starting the search at index 1 misses nothing, since a normalised path has no leading
    // backslash.
    pos = k.find('\\', pos + 1);
    std::string prefix = k.substr(0, pos);
    if (!g_keys.count(prefix)) {
      g_keys[prefix];
      created = true;
    }
  }
  // Opening a key that is already there changes nothing, so the file is not rewritten.
  if (created) {
    if (long r = SaveLocked(); r != kRegOk) return r;
  }
  *key = new RegistryKey{k};
  return kRegOk;
}

long RegOpenKey(std::string_view path, HKEY* key) {
  if (!key) return kRegInvalidParameter;
  std::lock_guard lock(g_mutex);
  LoadLocked();
  std::string k = NormaliseKey(path);
  if (!g_keys.count(k)) return kRegNotFound;
  *key = new RegistryKey{k};
  return kRegOk;
}

long RegCloseKey(HKEY key) {
  delete key;
  return kRegOk;
}

long RegQueryValue(HKEY key, std::string_view name, uint32_t* type, void* data, uint32_t* size) {
  if (!key) return kRegInvalidParameter;
  std::lock_guard lock(g_mutex);
  LoadLocked();
  auto k = g_keys.find(key->path);
  if (k == g_keys.end()) return kRegNotFound;
  auto v = k->second.find(std::string(name));
  if (v == k->second.end()) return kRegNotFound;
  const RegistryValue& val = v->second;
  if (type) *type = val.type;
  uint32_t need = static_cast<uint32_t>(val.bytes.size());
  if (data) {
    // A buffer passed without a size counts as too small, because its length is unknown.
    if (!size || *size < need) {
      if (size) *size = need;
      return kRegMoreData;
    }
    // An empty vector may return a null data pointer, which memcpy must not be given even for zero
    // bytes.
    if (need) std::memcpy(data, val.bytes.data(), need);
  }
  if (size) *size = need;
  return kRegOk;
}

long RegSetValue(HKEY key, std::string_view name, uint32_t type, const void* data, uint32_t size) {
  if (!key || (size && !data)) return kRegInvalidParameter;
  if (type == kRegDword && size != 4) return kRegInvalidParameter;
  std::lock_guard lock(g_mutex);
  LoadLocked();
  RegistryValue v;
  v.type = type;
  const uint8_t* p = static_cast<const uint8_t*>(data);
  v.bytes.assign(p, p + size);
  // The index operator makes the key again if a reload dropped it after the handle was opened;
  // RegQueryValue and RegDeleteValue return kRegNotFound in that case.
  g_keys[key->path][std::string(name)] = std::move(v);
  return SaveLocked();
}

long RegDeleteValue(HKEY key, std::string_view name) {
  if (!key) return kRegInvalidParameter;
  std::lock_guard lock(g_mutex);
  LoadLocked();
  auto k = g_keys.find(key->path);
  if (k == g_keys.end() || !k->second.erase(std::string(name))) return kRegNotFound;
  return SaveLocked();
}

bool RegReadDword(std::string_view path, std::string_view name, uint32_t* value) {
  HKEY key = nullptr;
  if (RegOpenKey(path, &key) != kRegOk) return false;
  uint8_t b[4];
  uint32_t size = 4, type = 0;
  long r = RegQueryValue(key, name, &type, b, &size);
  RegCloseKey(key);
  // A shorter value would leave part of b unset, so the size is checked as well as the type; a
  // longer one has already failed with kRegMoreData.
  if (r != kRegOk || type != kRegDword || size != 4) return false;
  *value = b[0] | b[1] << 8 | b[2] << 16 | uint32_t{b[3]} << 24;
  return true;
}

bool RegWriteDword(std::string_view path, std::string_view name, uint32_t value) {
  HKEY key = nullptr;
  if (RegCreateKey(path, &key) != kRegOk) return false;
  // Stored low byte first whatever the machine's byte order: 0x12345678 becomes 78 56 34 12, which
  // RegReadDword puts together again.
  uint8_t b[4] = {uint8_t(value), uint8_t(value >> 8), uint8_t(value >> 16), uint8_t(value >> 24)};
  long r = RegSetValue(key, name, kRegDword, b, 4);
  RegCloseKey(key);
  return r == kRegOk;
}

}  // namespace plat
