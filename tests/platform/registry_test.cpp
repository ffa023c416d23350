#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>

#include "platform/registry.h"

namespace fs = std::filesystem;

class Registry : public ::testing::Test {
protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("hexarm_reg_" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    ::setenv("HEXARM_CONFIG_DIR", dir_.c_str(), 1);
    plat::RegistryReload();
  }
  void TearDown() override { fs::remove_all(dir_); }
  fs::path dir_;
};

TEST_F(Registry, EachTypeSurvivesAReload) {
  plat::HKEY key = nullptr;
  ASSERT_EQ(plat::RegCreateKey("Software\\Hexarm\\Video", &key), plat::kRegOk);
  const uint8_t dword[4] = {0x78, 0x56, 0x34, 0x12};
  const char text[] = "Player [one] = \\ x";
  const uint8_t blob[] = {0, 1, 0xFF, '=', '\n', 0x7F};
  ASSERT_EQ(plat::RegSetValue(key, "Width", plat::kRegDword, dword, 4), plat::kRegOk);
  ASSERT_EQ(plat::RegSetValue(key, "Name", plat::kRegString, text, sizeof text), plat::kRegOk);
  ASSERT_EQ(plat::RegSetValue(key, "Keys", plat::kRegBinary, blob, sizeof blob), plat::kRegOk);
  // A name that starts like a comment line of the file still reads back.
  ASSERT_EQ(plat::RegSetValue(key, ";Gamma", plat::kRegDword, dword, 4), plat::kRegOk);
  plat::RegCloseKey(key);

  plat::RegistryReload();
  ASSERT_EQ(plat::RegOpenKey("software\\HEXARM\\video", &key), plat::kRegOk);
  struct Case {
    const char* name;
    uint32_t type;
    const void* bytes;
    uint32_t size;
  } cases[] = {{"Width", plat::kRegDword, dword, 4},
               {"Name", plat::kRegString, text, sizeof text},
               {"Keys", plat::kRegBinary, blob, sizeof blob},
               {";Gamma", plat::kRegDword, dword, 4}};
  for (const auto& c : cases) {
    uint8_t buf[64];
    uint32_t type = 0, size = sizeof buf;
    ASSERT_EQ(plat::RegQueryValue(key, c.name, &type, buf, &size), plat::kRegOk) << c.name;
    EXPECT_EQ(type, c.type);
    ASSERT_EQ(size, c.size);
    EXPECT_EQ(std::memcmp(buf, c.bytes, size), 0) << c.name;
  }
  plat::RegCloseKey(key);
  uint32_t w = 0;
  EXPECT_TRUE(plat::RegReadDword("Software\\Hexarm\\Video", "Width", &w));
  EXPECT_EQ(w, 0x12345678u);
  EXPECT_EQ(plat::RegOpenKey("Software\\Hexarm", &key), plat::kRegOk) << "intermediate keys exist";
  plat::RegCloseKey(key);
}

TEST_F(Registry, TooSmallBufferAndMissingThingsFail) {
  plat::HKEY key = nullptr;
  EXPECT_EQ(plat::RegOpenKey("Software\\Nobody", &key), plat::kRegNotFound);
  ASSERT_EQ(plat::RegCreateKey("Software\\Hexarm", &key), plat::kRegOk);
  const char text[] = "abcdef";
  ASSERT_EQ(plat::RegSetValue(key, "S", plat::kRegString, text, sizeof text), plat::kRegOk);
  char buf[4] = {'z', 'z', 'z', 'z'};
  uint32_t size = sizeof buf;
  EXPECT_EQ(plat::RegQueryValue(key, "S", nullptr, buf, &size), plat::kRegMoreData);
  EXPECT_EQ(size, sizeof text);
  EXPECT_EQ(std::string(buf, 4), "zzzz") << "buffer untouched";
  size = sizeof buf;
  EXPECT_EQ(plat::RegQueryValue(key, "Missing", nullptr, buf, &size), plat::kRegNotFound);
  plat::RegCloseKey(key);
}

TEST_F(Registry, CorruptFileIsMovedAsideAndTreatedAsEmpty) {
  fs::create_directories(dir_);
  std::ofstream(dir_ / "registry.ini") << "[Software\\Hexarm]\nthis line has no equals sign\n";
  plat::RegistryReload();
  plat::HKEY key = nullptr;
  EXPECT_EQ(plat::RegOpenKey("Software\\Hexarm", &key), plat::kRegNotFound);
  EXPECT_TRUE(fs::exists(dir_ / "registry.ini.bad"));
  EXPECT_TRUE(plat::RegWriteDword("Software\\Hexarm", "X", 5));
  uint32_t v = 0;
  plat::RegistryReload();
  EXPECT_TRUE(plat::RegReadDword("Software\\Hexarm", "X", &v));
  EXPECT_EQ(v, 5u);
}
