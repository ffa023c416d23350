// A fixture with its own registry folder that puts every settings variable back afterwards.
#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/registry.h"
#include "pregame/registry_fields.h"

namespace pregame_testing {

class SettingsTest : public ::testing::Test {
protected:
  // A derived SetUp must call this before it changes any settings variable, or the changed values
  // are what gets restored. The registry is reloaded only after the environment variable names the
  // new folder.
  void SetUp() override {
    for (const auto& key : RegistryKeys())
      for (const auto& field : key.values) saved_.push_back(Snapshot(field));
    // The value is copied because setenv may invalidate the pointer from getenv. An empty optional
    // means the variable was not set, so TearDown unsets it again.
    if (const char* old = std::getenv("HEXARM_CONFIG_DIR")) oldDir_ = old;
    // The process id keeps test programs running at the same time apart; tests in one process
    // reuse the name, hence the removal first.
    dir_ = std::filesystem::temp_directory_path() / ("hexarm_pregame_" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir_);
    ::setenv("HEXARM_CONFIG_DIR", dir_.c_str(), 1);
    plat::RegistryReload();
  }
  void TearDown() override {
    for (const auto& s : saved_) std::memcpy(s.variable, s.bytes, s.size);
    std::filesystem::remove_all(dir_);
    if (oldDir_)
      ::setenv("HEXARM_CONFIG_DIR", oldDir_->c_str(), 1);
    else
      ::unsetenv("HEXARM_CONFIG_DIR");
    plat::RegistryReload();
  }

  static void Store(const char* path, const char* name, uint32_t type, const void* data, uint32_t size) {
    plat::HKEY key = nullptr;
    // A failed ASSERT leaves only this helper, so the calling test carries on.
    ASSERT_EQ(plat::RegCreateKey(path, &key), plat::kRegOk);
    ASSERT_EQ(plat::RegSetValue(key, name, type, data, size), plat::kRegOk);
    plat::RegCloseKey(key);
  }
  static void StoreDword(const char* path, const char* name, uint32_t value) {
    Store(path, name, plat::kRegDword, &value, 4);
  }
  // Gives nothing when the key or value is missing or does not fit in four bytes. The type is left
  // untouched if the key cannot be opened.
  static std::optional<uint32_t> Stored(const char* path, const char* name, uint32_t* type = nullptr) {
    plat::HKEY key = nullptr;
    if (plat::RegOpenKey(path, &key) != plat::kRegOk) return std::nullopt;
    uint32_t value = 0, size = 4, t = 0;
    const long r = plat::RegQueryValue(key, name, &t, &value, &size);
    plat::RegCloseKey(key);
    if (type) *type = t;
    if (r != plat::kRegOk) return std::nullopt;
    return value;
  }

private:
  struct Saved {
    void* variable;
    uint32_t size;
    uint8_t bytes[4];
  };
  static Saved Snapshot(const RegistryValueField& field) {
    // A binding is one byte inside an array, so copying four would also take in its neighbours.
    Saved s{field.variable, field.kind == RegistryValueKind::Binding ? 1u : 4u, {}};
    std::memcpy(s.bytes, field.variable, s.size);
    return s;
  }
  std::vector<Saved> saved_;
  std::filesystem::path dir_;
  std::optional<std::string> oldDir_;
};

}  // namespace pregame_testing
