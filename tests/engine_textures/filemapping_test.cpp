/*
 * Runs file mapping through opens, pointer checks and closes on real files in a scratch folder
 * below the test temp directory. An open returns 0 on success and -1 on refusal. CheckPointer
 * answers 0 inside the block, 1 on its last byte and -1 outside it or when nothing is mapped.
 * Files keep their names between tests and runs, so a test that depends on a file being absent
 * removes it first.
 */
#include "engine/textures/filemapping.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/fixtures/texpal_writer.h"

namespace {

namespace fs = std::filesystem;

std::string Scratch(const char* name) {
  const fs::path dir = fs::path(testing::TempDir()) / "filemapping";
  fs::create_directories(dir);
  return (dir / name).string();
}

// Byte i holds i modulo 256, so offset 42 reads 42 and offset 4095 reads 255. The save is checked
// with EXPECT because ASSERT cannot be used in a function that returns a value.
std::string WriteBytes(const char* name, size_t size) {
  std::vector<uint8_t> bytes(size);
  for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<uint8_t>(i);
  const std::string path = Scratch(name);
  EXPECT_TRUE(texpal_fixture::Save(path, bytes));
  return path;
}

TEST(FileMapping, CheckPointerAgainstTheLastByte) {
  const std::string path = WriteBytes("hundred.bin", 100);
  FILEMAPPING m;
  EXPECT_EQ(m.CheckPointer(nullptr), -1);  // nothing mapped
  ASSERT_EQ(m.OpenFileMapView(path.c_str(), FILEMAPPING::kReadOnly), 0);
  const uint8_t* base = m.GetCurrentPtr();
  EXPECT_EQ(m.CheckPointer(base + 98), 0);
  EXPECT_EQ(m.CheckPointer(base + 99), 1);
  EXPECT_EQ(m.CheckPointer(base + 100), -1);
  EXPECT_EQ(m.GetSize(), 100u);
  EXPECT_EQ(base[42], 42);
  EXPECT_EQ(m.IsMapped(), 1);
  m.Close();
  EXPECT_EQ(m.IsMapped(), 0);
  EXPECT_EQ(m.CheckPointer(base), -1);
}

// The same object is opened again after a refused open, so a failure must leave it usable. Opening
// for writing gives the empty file one byte, and that byte is both first and last, hence the
// answer 1 for the start pointer.
TEST(FileMapping, EmptyFileFailsReadOnlyAndMapsOneByteForWriting) {
  const std::string path = WriteBytes("empty.bin", 0);
  FILEMAPPING m;
  EXPECT_EQ(m.OpenFileMapView(path.c_str(), FILEMAPPING::kReadOnly), -1);
  ASSERT_EQ(m.OpenFileMapView(path.c_str(), FILEMAPPING::kReadWrite), 0);
  EXPECT_EQ(m.GetSize(), 1u);
  EXPECT_EQ(m.GetAccessMode() & 3u, 3u);
  EXPECT_EQ(m.CheckPointer(m.GetCurrentPtr()), 1);
}

TEST(FileMapping, MissingFileFailsUnlessCreatedForWriting) {
  const std::string path = Scratch("missing.bin");
  // The last open below creates this file, so a copy left by an earlier run would make the first
  // two opens succeed.
  fs::remove(path);
  FILEMAPPING m;
  EXPECT_EQ(m.OpenFileMapView(path.c_str(), FILEMAPPING::kReadOnly), -1);
  EXPECT_EQ(m.OpenFileMapView(path.c_str(), FILEMAPPING::kReadWrite | FILEMAPPING::kOpenExistingOnly), -1);
  // Checked before the plain read-write open, which does create the file; it shows that neither
  // refused open left one behind.
  EXPECT_FALSE(fs::exists(path));
  ASSERT_EQ(m.OpenFileMapView(path.c_str(), FILEMAPPING::kReadWrite), 0);
  m.GetWritablePtr()[0] = 'Q';
  m.Close();
  EXPECT_EQ(fs::file_size(path), 1u);
}

// None of these may block the open or be mapped: a FIFO waits for a writer, /dev/zero never ends.
TEST(FileMapping, OnlyRegularFilesAreMapped) {
  struct Case {
    const char* what;
    void (*make)(const fs::path& p);
  };
  const Case cases[] = {
      {"a FIFO", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }},
      {"a folder", [](const fs::path& p) { fs::create_directory(p); }},
      {"a link to /dev/zero", [](const fs::path& p) { fs::create_symlink("/dev/zero", p); }},
      {"a symlink loop", [](const fs::path& p) { fs::create_symlink(p.filename(), p); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const fs::path path = Scratch("hostile.tex");
    // The cases share one path, so each must start with nothing there. remove_all deletes a
    // symbolic link itself and does not follow it, so /dev/zero is untouched.
    fs::remove_all(path);
    c.make(path);
    FILEMAPPING m;
    EXPECT_EQ(m.OpenFileMapView(path.c_str(), FILEMAPPING::kReadOnly), -1);
    EXPECT_EQ(m.OpenFileMapView(path.c_str(), FILEMAPPING::kReadWrite | FILEMAPPING::kOpenExistingOnly), -1);
    EXPECT_EQ(m.IsMapped(), 0);
    fs::remove_all(path);
  }
}

TEST(FileMapping, BlankOrNullNameMakesATemporaryFileDeletedOnClose) {
  for (const char* name : {static_cast<const char*>(nullptr), "   "}) {
    FILEMAPPING m;
    ASSERT_EQ(m.OpenFileMapView(name, FILEMAPPING::kReadOnly), 0);
    // Copied into a string because the name is needed again after Close, to check that the file
    // has gone.
    const std::string made = m.GetName();
    // rfind with start position 0 can match only at the beginning, which makes this a prefix test.
    EXPECT_EQ(fs::path(made).filename().string().rfind("QPT", 0), 0u) << made;
    EXPECT_TRUE(fs::exists(made));
    EXPECT_NE(m.GetWritablePtr(), nullptr);
    m.Close();
    EXPECT_FALSE(fs::exists(made));
  }
}

TEST(FileMapping, LastWriteTimeIsZeroBeforeOpenAndSetAfter) {
  FILEMAPPING m;
  EXPECT_EQ(FileTimeTicks(m.GetLastWriteTime()), 0u);
  const std::string path = WriteBytes("timed.bin", 4);
  ASSERT_EQ(m.OpenFileMapView(path.c_str(), FILEMAPPING::kReadOnly), 0);
  // 2001-01-01 in ticks since 1601: any file written by this test is later.
  EXPECT_GT(FileTimeTicks(m.GetLastWriteTime()), 126227808000000000ull);
}

// Touching a page of a shared file mapping beyond the end of a shortened file raises SIGBUS.
// Reading offset 4095 after the cut to zero therefore shows that the block does not depend on the
// file's current length.
TEST(FileMapping, ReadOnlyBlockSurvivesTruncationByAnotherWriter) {
  const std::string path = WriteBytes("shrinks.bin", 4096);
  FILEMAPPING m;
  ASSERT_EQ(m.OpenFileMapView(path.c_str(), FILEMAPPING::kReadOnly | FILEMAPPING::kRandomAccess), 0);
  ASSERT_EQ(::truncate(path.c_str(), 0), 0);
  const uint8_t* base = m.GetCurrentPtr();
  EXPECT_EQ(base[4095], static_cast<uint8_t>(4095));
  EXPECT_EQ(m.CheckPointer(base + 4095), 1);
}

TEST(FileMapping, NameTooLongIsRefusedRatherThanCut) {
  // The first 260 characters name a file that exists; the whole name does not.
  const std::string dir = fs::path(Scratch("x")).parent_path().string() + "/";
  // Pads the file name so that folder plus name is exactly 260 characters: a 40 character folder
  // gets 220 times the letter n.
  const std::string shortName(260 - dir.size(), 'n');
  WriteBytes(shortName.c_str(), 8);
  const std::string longName = dir + shortName + ".more";
  FILEMAPPING m;
  // Cutting the name at 260 characters would open the 8 byte file and return 0. The next line
  // shows that exactly 260 characters are still accepted.
  EXPECT_EQ(m.OpenFileMapView(longName.c_str(), FILEMAPPING::kReadOnly), -1);
  EXPECT_EQ(m.OpenFileMapView((dir + shortName).c_str(), FILEMAPPING::kReadOnly), 0);
}

// There is no Close between the two opens. The sizes differ, 10 and 20, so GetSize tells which
// file is mapped.
TEST(FileMapping, ReopeningClosesTheFirstFile) {
  const std::string a = WriteBytes("a.bin", 10), b = WriteBytes("b.bin", 20);
  FILEMAPPING m;
  ASSERT_EQ(m.OpenFileMapView(a.c_str(), FILEMAPPING::kReadOnly), 0);
  ASSERT_EQ(m.OpenFileMapView(b.c_str(), FILEMAPPING::kReadOnly), 0);
  EXPECT_EQ(m.GetSize(), 20u);
  EXPECT_STREQ(m.GetName(), b.c_str());
}

}  // namespace
