#include "platform/registry.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <mutex>
#include <sstream>
#include <vector>

#include "platform/files.h"

namespace plat {
namespace fs = std::filesystem;

struct RegistryKey {
  std::string path;
};

namespace {

struct Value {
  uint32_t type = kRegBinary;
  std::vector<uint8_t> bytes;
};

// Key paths compare without regard to case, as on Windows.
struct NoCaseLess {
  bool operator()(const std::string& a, const std::string& b) const {
    return strcasecmp(a.c_str(), b.c_str()) < 0;
  }
};

using ValueMap = std::map<std::string, Value, NoCaseLess>;
using KeyMap = std::map<std::string, ValueMap, NoCaseLess>;

std::recursive_mutex g_mutex;
KeyMap g_keys;
bool g_loaded = false;

std::string ConfigDir() {
  if (const char* d = std::getenv("HEXARM_CONFIG_DIR"); d && *d) return d;
  if (const char* x = std::getenv("XDG_CONFIG_HOME"); x && *x) return std::string(x) + "/hexarm";
  const char* home = std::getenv("HOME");
  return std::string(home && *home ? home : ".") + "/.config/hexarm";
}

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

std::string Escape(const uint8_t* p, size_t n) {
  std::string s;
  for (size_t i = 0; i < n; ++i) {
    uint8_t c = p[i];
    if (c == '\\' || c == '=' || c == '[' || c == ']' || c < 0x20 || c >= 0x7F) {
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
    if (i + 3 >= s.size() || s[i + 1] != 'x') return false;
    char hex[3] = {s[i + 2], s[i + 3], 0};
    char* end = nullptr;
    long v = std::strtol(hex, &end, 16);
    if (end != hex + 2) return false;
    out->push_back(static_cast<uint8_t>(v));
    i += 3;
  }
  return true;
}

std::string Serialise() {
  std::string text = "; hexarm settings, written by the game\n";
  for (const auto& [key, values] : g_keys) {
    text += "[" + Escape(reinterpret_cast<const uint8_t*>(key.data()), key.size()) + "]\n";
    for (const auto& [name, v] : values) {
      text += Escape(reinterpret_cast<const uint8_t*>(name.data()), name.size()) + "=";
      if (v.type == kRegDword && v.bytes.size() == 4) {
        uint32_t d = v.bytes[0] | v.bytes[1] << 8 | v.bytes[2] << 16 | uint32_t{v.bytes[3]} << 24;
        char buf[32];
        std::snprintf(buf, sizeof buf, "dword:%08X", d);
        text += buf;
      } else if (v.type == kRegString) {
        text += "sz:" + Escape(v.bytes.data(), v.bytes.size());
      } else {
        char buf[16];
        std::snprintf(buf, sizeof buf, "type%u:", v.type);
        text += buf + Escape(v.bytes.data(), v.bytes.size());
      }
      text += "\n";
    }
  }
  return text;
}

bool ParseValue(std::string_view rhs, Value* v) {
  if (rhs.substr(0, 6) == "dword:") {
    std::string hex(rhs.substr(6));
    char* end = nullptr;
    unsigned long d = std::strtoul(hex.c_str(), &end, 16);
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
    std::string num(rhs.substr(4, colon - 4));
    char* end = nullptr;
    unsigned long t = std::strtoul(num.c_str(), &end, 10);
    if (num.empty() || *end) return false;
    v->type = static_cast<uint32_t>(t);
    return Unescape(rhs.substr(colon + 1), &v->bytes);
  }
  return false;
}

bool Parse(const std::string& text, KeyMap* keys) {
  std::istringstream in(text);
  std::string line;
  ValueMap* current = nullptr;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] == ';') continue;
    std::vector<uint8_t> raw;
    if (line[0] == '[') {
      if (line.back() != ']' || !Unescape(std::string_view(line).substr(1, line.size() - 2), &raw)) return false;
      current = &(*keys)[std::string(raw.begin(), raw.end())];
      continue;
    }
    size_t eq = line.find('=');
    if (!current || eq == std::string::npos) return false;
    if (!Unescape(std::string_view(line).substr(0, eq), &raw)) return false;
    Value v;
    if (!ParseValue(std::string_view(line).substr(eq + 1), &v)) return false;
    (*current)[std::string(raw.begin(), raw.end())] = std::move(v);
  }
  return true;
}

void LoadLocked() {
  if (g_loaded) return;
  g_loaded = true;
  g_keys.clear();
  std::string path = RegistryFilePath();
  std::vector<uint8_t> bytes;
  if (!fs::exists(path) || !ReadWholeFile(path, &bytes)) return;
  KeyMap parsed;
  if (Parse(std::string(bytes.begin(), bytes.end()), &parsed)) {
    g_keys = std::move(parsed);
    return;
  }
  std::error_code ec;
  fs::rename(path, path + ".bad", ec);
  std::fprintf(stderr, "hexarm: the settings file %s could not be read; moved it to %s.bad and started with defaults\n",
               path.c_str(), path.c_str());
}

long SaveLocked() {
  std::error_code ec;
  fs::create_directories(ConfigDir(), ec);
  std::string text = Serialise();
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
    pos = k.find('\\', pos + 1);
    std::string prefix = k.substr(0, pos);
    if (!g_keys.count(prefix)) {
      g_keys[prefix];
      created = true;
    }
  }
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
  const Value& val = v->second;
  if (type) *type = val.type;
  uint32_t need = static_cast<uint32_t>(val.bytes.size());
  if (data) {
    if (!size || *size < need) {
      if (size) *size = need;
      return kRegMoreData;
    }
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
  Value v;
  v.type = type;
  const uint8_t* p = static_cast<const uint8_t*>(data);
  v.bytes.assign(p, p + size);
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
  if (r != kRegOk || type != kRegDword || size != 4) return false;
  *value = b[0] | b[1] << 8 | b[2] << 16 | uint32_t{b[3]} << 24;
  return true;
}

bool RegWriteDword(std::string_view path, std::string_view name, uint32_t value) {
  HKEY key = nullptr;
  if (RegCreateKey(path, &key) != kRegOk) return false;
  uint8_t b[4] = {uint8_t(value), uint8_t(value >> 8), uint8_t(value >> 16), uint8_t(value >> 24)};
  long r = RegSetValue(key, name, kRegDword, b, 4);
  RegCloseKey(key);
  return r == kRegOk;
}

}  // namespace plat
