/*
 * Tests the registry store, which keeps keys and values in a text file inside a configuration
 * folder. The fixture points the store at a private folder through the environment and reloads it,
 * so no test sees another's values. Most tests write through the registry calls or place a file by
 * hand, reload, and then check both what can be read and what the store printed to stderr. The
 * derived fixture bundles that last step into one result.
 */
#include "platform/registry.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "tests/fixtures/unprivileged.h"

namespace fs = std::filesystem;

class Registry : public ::testing::Test {
protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("hexarm_reg_" + std::to_string(::getpid()));
    // The folder is only removed here, not created: the first write has to create it. Tests that
    // place files by hand create it themselves.
    fs::remove_all(dir_);
    ::setenv("HEXARM_CONFIG_DIR", dir_.c_str(), 1);
    // The store keeps its contents in memory, so the new folder takes effect, and the values of
    // the previous test go, only with a reload.
    plat::RegistryReload();
  }
  void TearDown() override { fs::remove_all(dir_); }
  fs::path dir_;
};

TEST_F(Registry, EachTypeSurvivesAReload) {
  plat::HKEY key = nullptr;
  ASSERT_EQ(plat::RegCreateKey("Software\\Hexarm\\Video", &key), plat::kRegOk);
  // Stored low byte first, so these four bytes read back as 0x12345678 below.
  const uint8_t dword[4] = {0x78, 0x56, 0x34, 0x12};
  // Brackets, the equals sign and the backslash all mean something in the file's own syntax, so
  // they must survive being written as data. The blob below adds a zero byte and a line break for
  // the same reason.
  const char text[] = "Player [one] = \\ x";
  const uint8_t blob[] = {0, 1, 0xFF, '=', '\n', 0x7F};
  ASSERT_EQ(plat::RegSetValue(key, "Width", plat::kRegDword, dword, 4), plat::kRegOk);
  ASSERT_EQ(plat::RegSetValue(key, "Name", plat::kRegString, text, sizeof text), plat::kRegOk);
  ASSERT_EQ(plat::RegSetValue(key, "Keys", plat::kRegBinary, blob, sizeof blob), plat::kRegOk);
  // A name that starts like a comment line of the file still reads back.
  ASSERT_EQ(plat::RegSetValue(key, ";Gamma", plat::kRegDword, dword, 4), plat::kRegOk);
  plat::RegCloseKey(key);

  // From here on the values can only come from the file. The key is then opened in another case,
  // since key names ignore it.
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
    // The size goes in as the room in the buffer and comes out as the bytes stored, so it is set
    // again for each value.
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
  // The size reports what is needed: 7 bytes for "abcdef" with its terminator, against the 4
  // offered.
  EXPECT_EQ(size, sizeof text);
  EXPECT_EQ(std::string(buf, 4), "zzzz") << "buffer untouched";
  // The failed call left 7 in size, which would overstate the 4-byte buffer in the next query.
  size = sizeof buf;
  EXPECT_EQ(plat::RegQueryValue(key, "Missing", nullptr, buf, &size), plat::kRegNotFound);
  plat::RegCloseKey(key);
}

// What the store read from a file it was handed, and what it said about it.
struct Outcome {
  bool keyFound = false;
  // Stays 0 when the value is missing, so the tests store only nonzero numbers under X.
  uint32_t x = 0;
  std::string said;
};

// Adds a reload that gathers its effects in an Outcome, and helpers to place a registry file by
// hand. Tests make the folder before they write into it.
class HostileRegistry : public Registry {
protected:
  Outcome Reload() {
    testing::internal::CaptureStderr();
    plat::RegistryReload();
    Outcome o;
    // The capture ends before the lookups, so the text holds only what the reload itself printed.
    o.said = testing::internal::GetCapturedStderr();
    plat::HKEY key = nullptr;
    o.keyFound = plat::RegOpenKey("Software\\Hexarm", &key) == plat::kRegOk;
    if (o.keyFound) plat::RegCloseKey(key);
    plat::RegReadDword("Software\\Hexarm", "X", &o.x);
    return o;
  }
  fs::path File() const { return dir_ / "registry.ini"; }
  // Binary mode and a view with a length let zero bytes through. A bare literal would end at its
  // first zero, which is why callers build such text as a std::string with a count.
  static void Write(const fs::path& path, std::string_view text) { std::ofstream(path, std::ios::binary) << text; }
};

TEST_F(HostileRegistry, FilesThatCannotBeReadGoAsideUnderAFreeName) {
  struct Case {
    const char* what;
    void (*make)(const fs::path& file);
    const char* said;    // part of the line the store writes
    const char* backup;  // where the file went
  };
  const Case cases[] = {
      {"not text",
       [](const fs::path& f) { Write(f, "[Software\\x5CHexarm]\nX=dword:5\n" + std::string("\0\x01\x02", 3)); },
       "it is not text", "registry.ini.bad"},
      {"a FIFO", [](const fs::path& f) { ASSERT_EQ(::mkfifo(f.c_str(), 0600), 0); }, "is not a regular file",
       "registry.ini.bad"},
      {"a symlink loop", [](const fs::path& f) { fs::create_symlink(f.filename(), f); }, "Too many levels",
       "registry.ini.bad"},
      {"a link to /dev/zero", [](const fs::path& f) { fs::create_symlink("/dev/zero", f); }, "is not a regular file",
       "registry.ini.bad"},
      {"a folder", [](const fs::path& f) { fs::create_directory(f); }, "is not a regular file", "registry.ini.bad"},
      {"huge",
       [](const fs::path& f) {
         // The header is valid and the file then grows to 64 MiB of zero bytes. Those would also
         // fail as text, so the expected message shows that the size is judged first.
         Write(f, "[Software\\Hexarm]\n");
         fs::resize_file(f, std::uintmax_t{64} << 20);
       },
       "is larger than", "registry.ini.bad"},
      {"bad beside an earlier backup",
       [](const fs::path& f) {
         // The path is copied before the suffix is added, so f still names the registry file on
         // the next line.
         Write(fs::path(f) += ".bad", "earlier");
         Write(f, std::string("\0", 1));
       },
       "registry.ini.bad.1", "registry.ini.bad.1"},
      {"bad beside a folder of that name",
       [](const fs::path& f) {
         // A folder occupies the name just as a file does, so the backup moves on to the suffix
         // .1.
         fs::create_directory(fs::path(f) += ".bad");
         Write(f, std::string("\0", 1));
       },
       "registry.ini.bad.1", "registry.ini.bad.1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    c.make(File());
    const Outcome o = Reload();
    // The first case has a well-formed key and value before its stray bytes; a file that is not
    // text is refused whole, not read up to the bad part.
    EXPECT_FALSE(o.keyFound);
    EXPECT_NE(o.said.find(c.said), std::string::npos) << o.said;
    EXPECT_NE(o.said.find(std::string("moved it to ") + (dir_ / c.backup).string()), std::string::npos) << o.said;
    std::error_code ec;
    // The status of the link itself is taken, because some backups are links: following the
    // looping one would fail although the backup is there.
    EXPECT_NE(fs::symlink_status(dir_ / c.backup, ec).type(), fs::file_type::not_found);
    EXPECT_EQ(fs::symlink_status(File(), ec).type(), fs::file_type::not_found);
    // Holds only for the case with the earlier backup; where a folder has that name there is no
    // text to compare.
    if (fs::is_regular_file(dir_ / "registry.ini.bad") && c.backup != std::string("registry.ini.bad")) {
      std::ifstream earlier(dir_ / "registry.ini.bad");
      EXPECT_EQ(std::string(std::istreambuf_iterator<char>(earlier), {}), "earlier") << "an earlier backup stays";
    }
    // With the bad file out of the way the store must work again: the value is written to a new
    // file and found after another reload.
    EXPECT_TRUE(plat::RegWriteDword("Software\\Hexarm", "X", 5));
    EXPECT_EQ(Reload().x, 5u);
  }
}

TEST_F(HostileRegistry, LinesThatDoNotReadAreDroppedAndTheRestKept) {
  fs::create_directories(dir_);
  Write(File(),
        "[Software\\x5CHexarm]\nthis line has no equals sign\nX=dword:00000007\nY=dword:nothex\n"
        "[Software\\x5CHexarm\\x5CBroken\nZ=dword:1\n");
  const Outcome o = Reload();
  EXPECT_TRUE(o.keyFound);
  EXPECT_EQ(o.x, 7u);
  for (const char* line : {"line 2 ", "line 4 ", "line 5 ", "line 6 "})
    EXPECT_NE(o.said.find(line), std::string::npos) << line << " in " << o.said;
  EXPECT_EQ(o.said.find("line 3 "), std::string::npos) << o.said;
  // A file with some readable lines stays in place; only one that cannot be read at all is moved.
  EXPECT_FALSE(fs::exists(dir_ / "registry.ini.bad"));
  // The next write leaves only what read.
  EXPECT_TRUE(plat::RegWriteDword("Software\\Hexarm", "W", 1));
  std::ifstream in(File());
  const std::string text(std::istreambuf_iterator<char>(in), {});
  EXPECT_EQ(text.find("no equals"), std::string::npos) << text;
  EXPECT_EQ(text.find("Broken"), std::string::npos) << text;
  EXPECT_NE(text.find("X=dword:00000007"), std::string::npos) << text;
}

TEST_F(HostileRegistry, FoldersWithoutPermissionAreReportedNotThrown) {
  struct Case {
    const char* what;
    fs::perms folderPerms;
    const char* said;
  };
  // Without any permission the file cannot even be reached. With read and enter rights it can be
  // read and found bad, but a rename needs write permission on the folder.
  const Case cases[] = {
      {"a folder that cannot be entered", fs::perms::none, "cannot be reached (Permission denied)"},
      {"a read-only folder", fs::perms::owner_read | fs::perms::owner_exec, "nor moved aside (Permission denied)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    Write(File(), std::string("\0", 1));
    unprivileged::GiveTo(dir_);
    fs::permissions(dir_, c.folderPerms);
    EXPECT_TRUE(unprivileged::Run([&] {
      const Outcome o = Reload();
      // The write complains as well; its output is captured apart and dropped, so the check below
      // sees only the words of the reload.
      testing::internal::CaptureStderr();
      const bool wrote = plat::RegWriteDword("Software\\Hexarm", "X", 5);
      testing::internal::GetCapturedStderr();
      // The store must give the reason and must not claim a move that did not happen.
      const bool ok = o.said.find(c.said) != std::string::npos && o.said.find("moved it to") == std::string::npos;
      if (!ok || wrote)
        std::fprintf(stderr, "said \"%s\"; the write %s\n", o.said.c_str(), wrote ? "passed" : "failed");
      return ok && !wrote;
    }));
    // Restored so that the next round and the teardown can delete the folder.
    fs::permissions(dir_, fs::perms::owner_all);
  }
}

TEST_F(HostileRegistry, TemporariesOfGoneWritersAreRemoved) {
  fs::create_directories(dir_);
  const pid_t child = ::fork();
  // _exit skips the exit handlers and buffers inherited from the test process.
  if (child == 0) ::_exit(0);
  ASSERT_GT(child, 0);
  // Until it is waited for, an ended child still holds its process id. Once this returns the id
  // belongs to no process, as the test needs.
  ASSERT_EQ(::waitpid(child, nullptr, 0), child);
  const fs::path gone = dir_ / ("registry.ini.tmp." + std::to_string(child));
  // The parent process is still running, so its id stands for a writer that may be halfway
  // through.
  const fs::path alive = dir_ / ("registry.ini.tmp." + std::to_string(::getppid()));
  const fs::path other = dir_ / "registry.ini.tmp.notapid";
  for (const fs::path& p : {gone, alive, other}) Write(p, "half");
  // There is no registry file at all here: the removal happens on reload and judges a temporary by
  // the process id in its name, so a suffix that is no number is left alone.
  Reload();
  EXPECT_FALSE(fs::exists(gone));
  EXPECT_TRUE(fs::exists(alive)) << "a running program's write is left alone";
  EXPECT_TRUE(fs::exists(other));
}
