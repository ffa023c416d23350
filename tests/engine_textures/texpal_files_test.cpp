// Texture-palette files through the engine: reading ahead with GetHTP, installing handles and
// files as groups, releasing handles, and what the run-time log says about each.
#include <gtest/gtest.h>
#include <unistd.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/textures/filemapping.h"
#include "engine/textures/htexpal.h"
#include "engine/textures/texpal.h"
#include "engine/veldrakon.h"
#include "tests/fixtures/texpal_writer.h"

namespace {

namespace fs = std::filesystem;
using texpal_fixture::File;
using texpal_fixture::Record;

// The expected log texts below spell this name out as "pal.tex", so the two must change together.
// It is a relative name and resolves inside the test's own folder.
constexpr const char* kName = "pal.tex";

// Every test runs in a folder of its own, where the engine writes its log file.
class TexPalFiles : public testing::Test {
protected:
  // The order matters: the folder is emptied and made current before the engine is built, so the
  // log, opened by a relative name, starts fresh for each test. The process id in the folder name
  // keeps test processes running side by side out of each other's files.
  void SetUp() override {
    const auto* info = testing::UnitTest::GetInstance()->current_test_info();
    dir_ = fs::path(testing::TempDir()) /
           ("engine_textures_" + std::string(info->name()) + "_" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    previous_ = fs::current_path();
    fs::current_path(dir_);
    // A static writable array keeps the option text alive for as long as the engine could refer to
    // it.
    static char options[] = "Do not verify quality, Do not enumerate device";
    engine_ = std::make_unique<VELDRAKON>(options);
  }
  // The engine goes first, while its log folder is still the current one. The old working
  // directory is restored before the folder is deleted, so the process never stands in a removed
  // directory.
  void TearDown() override {
    engine_.reset();
    fs::current_path(previous_);
    fs::remove_all(dir_);
  }

  // ASSERT_TRUE in a helper leaves only the helper, so after a failed write the calling test still
  // runs on. Tests reuse the default name and rely on the new bytes replacing the old ones.
  static void Save(const std::vector<uint8_t>& bytes, const char* name = kName) {
    ASSERT_TRUE(texpal_fixture::Save(name, bytes));
  }
  // Reads the whole file again on each call, in binary so that line breaks compare exactly as
  // written. A log that can't be opened gives an empty string.
  static std::string Log() {
    std::ifstream in("VELDRAKON_Log.txt", std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  // Searches everything logged since this test's engine was made, not just the output of the
  // latest call.
  static bool Logged(const std::string& text) { return Log().find(text) != std::string::npos; }

  fs::path dir_, previous_;
  std::unique_ptr<VELDRAKON> engine_;
};

// Takes the bytes by value, so one intact image can be cut at several lengths. A size above the
// current one would pad with zeros instead of cutting.
std::vector<uint8_t> Truncated(std::vector<uint8_t> bytes, size_t size) {
  bytes.resize(size);
  return bytes;
}

// Changes only the count in the header; the file still holds the single record of the minimal
// file.
std::vector<uint8_t> WithCount(int32_t count) {
  File f = texpal_fixture::Minimal();
  f.countOverride = count;
  return texpal_fixture::Write(f);
}

// Each pixel holds frame + x + y, so an expected value can be worked out from its position: the
// last pixel of a 4x4 first frame is 0 + 3 + 3 = 6.
Record Strip(uint32_t size, uint32_t frames) {
  return texpal_fixture::Strip(size, size, frames, [](uint32_t f, uint32_t x, uint32_t y) { return f + x + y; });
}

TEST_F(TexPalFiles, MinimalFileIs96BytesAndLoadsOnePaletteOfOneTexture) {
  const auto bytes = texpal_fixture::Write(texpal_fixture::Minimal(0x00123456));
  // The 96 bytes are 44 of magic and count plus 52 of record. BadFiles cuts this same image at 95,
  // 42 and 39 bytes, so a change of layout moves those cut points too.
  ASSERT_EQ(bytes.size(), 96u);
  Save(bytes);
  __HTEXPAL* h = engine_->GetHTP(kName, 1);
  ASSERT_NE(h, nullptr);
  ASSERT_EQ(h->count, 1);
  const TEXPAL* p = h->palettes[0];
  EXPECT_EQ(p->GetNumTextures(), 1);
  EXPECT_EQ(p->Image().Pixels()[0], 0x00123456u);
  EXPECT_EQ(p->IsTextureEnabled(0), 0);  // textures start disabled
  EXPECT_STREQ(p->GetName(), kName);
  EXPECT_STREQ(h->fileName, kName);
  EXPECT_EQ(engine_->LoadTexturePalettes(h, 7, 9), kVkOk);
  // The log says "1 texture palette" in the singular here and "2 texture palettes" for a file of
  // two. Priority 9 is printed as highest.
  EXPECT_TRUE(Logged("Loading 1 texture palette from \"pal.tex\" to group 7 with highest priority: \n 0:"));
  EXPECT_TRUE(Logged("...SUCCESS.\n"));
  // The file form needs another id, because group 7 is still held by the palettes installed from
  // the handle.
  EXPECT_EQ(engine_->LoadTexturePalettes(kName, 8, 11, 1), kVkOk);
  EXPECT_EQ(engine_->ReleaseHTP(h), kVkOk);
}

// One damaged file with what each way of loading it must report. The file form returns a status,
// while GetHTP can only return null, so its reason shows in the log alone.
struct BadFile {
  const char* what;
  std::vector<uint8_t> bytes;
  // A header that is refused gives kVkNotTexPal, a record that can't be read or used gives
  // kVkFailed, and a file of size zero gives kVkNotFound.
  long fileStatus;
  // Each entry is a piece of text that must occur somewhere in the log, matched letter by letter,
  // spelling and double spaces included.
  std::vector<std::string> fileMessages;
  std::vector<std::string> readAheadMessages;
};

std::vector<BadFile> BadFiles() {
  const auto minimal = texpal_fixture::Write(texpal_fixture::Minimal());
  File hugeBlock = texpal_fixture::Minimal();
  // The largest 32-bit length also catches an end check that wraps: offset 96 plus 0xFFFFFFFF is
  // 95 in 32 bits, which would look as if it lay inside the file.
  hugeBlock.records[0].blockLengthOverride = 0xFFFFFFFFu;
  File secondCut;
  // The first record is whole, so the error must name palette #1 and not #0.
  secondCut.records = {Strip(2, 1), Strip(2, 1)};
  File noFrameHeight = texpal_fixture::Minimal();
  // All the bytes are present here, so the reader finds no early end; it is the palette that
  // refuses the block, which gives a different pair of messages from the truncated files.
  noFrameHeight.records[0].frameHeight = 0;
  std::vector<uint8_t> badMagic = minimal;
  // One changed byte in the magic is enough for the file to be refused as another format.
  badMagic[0] = 'v';
  const std::string couldNot = "Could not load texture palette file pal.tex.";
  // The cuts sit on either side of a boundary. At 39 bytes the 40-byte magic is incomplete and the
  // file counts as another format; at 42 the magic is whole but only two of the four count bytes
  // follow, so it counts as a texture-palette file that ends early. Counts of -1, 0 and 2000000000
  // are refused by the count itself, and the message quotes the number.
  return {
      {"cut to 95 bytes",
       Truncated(minimal, 95),
       kVkFailed,
       {"Unable to load texture palette #0: texture palette file is invalid: premature end of file.", couldNot},
       {"GetHTP() unable to load texture palette #0: texture palette file is invalid: premature end of file.",
        couldNot}},
      {"magic and half a count",
       Truncated(minimal, 42),
       kVkFailed,
       {"Unable to load texture palette #0: texture palette file is invalid: premature end of file.", couldNot},
       {"GetHTP() unable to load texture palette #0: texture palette file is invalid: premature end of file.",
        couldNot}},
      {"shorter than the magic",
       Truncated(minimal, 39),
       kVkNotTexPal,
       {"Unable to load texture palettes: \"pal.tex\" is not a valid texture palette file."},
       {"GetHTP() unable to load texture palettes: \"pal.tex\" is not a valid texture palette file."}},
      {"another magic",
       badMagic,
       kVkNotTexPal,
       {"Unable to load texture palettes: \"pal.tex\" is not a valid texture palette file."},
       {"GetHTP() unable to load texture palettes: \"pal.tex\" is not a valid texture palette file."}},
      {"count -1",
       WithCount(-1),
       kVkNotTexPal,
       {"Unable to load texture palettes from pal.tex: invalid file format.  File indicates -1 palettes."},
       {"GetHTP() unable to load texture palettes from pal.tex: invalid file format.  File indicates -1 palettes."}},
      {"count 0", WithCount(0), kVkNotTexPal, {"File indicates 0 palettes."}, {"File indicates 0 palettes."}},
      {"count larger than the file can hold",
       WithCount(2000000000),
       kVkNotTexPal,
       {"File indicates 2000000000 palettes."},
       {"File indicates 2000000000 palettes."}},
      {"block length past the end",
       texpal_fixture::Write(hugeBlock),
       kVkFailed,
       {"Unable to load texture palette #0: texture palette file is invalid: premature end of file."},
       {"GetHTP() unable to load texture palette #0: texture palette file is invalid: premature end of file."}},
      {"second record cut",
       Truncated(texpal_fixture::Write(secondCut), 44 + 52 + 40),
       kVkFailed,
       {"Unable to load texture palette #1: texture palette file is invalid: premature end of file.", couldNot},
       {"GetHTP() unable to load texture palette #1: texture palette file is invalid: premature end of file."}},
      {"frame height 0",
       texpal_fixture::Write(noFrameHeight),
       kVkFailed,
       {"[EXCEPTION] Unable to load tex pal 0 of \"pal.tex\": The frame height specified is invalid.",
        "Unable to load texture pallette #0: texture palette file may be invalid or corrupt."},
       {"GetHTP() unable to load texture pallette #0: texture palette file may be invalid or corrupt."}},
      {"empty file",
       {},
       kVkNotFound,
       {"Unable to load texture palettes for group ID (5): (File Access Error) cannot find file \"pal.tex\" or file "
        "size is zero."},
       {"GetHTP() unable to load texture palettes: (File Access Error) cannot find file \"pal.tex\" or file size is "
        "zero."}},
  };
}

// Runs each damaged file through the file form and through both modes of GetHTP, then loads a good
// file under the same group id to show that the failure left nothing behind.
TEST_F(TexPalFiles, BadFilesGiveTheirStatusAndMessages) {
  for (const BadFile& c : BadFiles()) {
    Save(c.bytes);
    EXPECT_EQ(engine_->LoadTexturePalettes(kName, 5, 9, 1), c.fileStatus) << c.what;
    EXPECT_EQ(engine_->GetHTP(kName, 1), nullptr) << c.what;
    // The mode that keeps the file's buffer must refuse the same files as the mode that copies the
    // pixels.
    EXPECT_EQ(engine_->GetHTP(kName, 0), nullptr) << c.what;
    const std::string log = Log();
    for (const auto& m : c.fileMessages) EXPECT_NE(log.find(m), std::string::npos) << c.what << ": " << m;
    for (const auto& m : c.readAheadMessages) EXPECT_NE(log.find(m), std::string::npos) << c.what << ": " << m;
    // A failed load leaves the group id free.
    Save(texpal_fixture::Write(texpal_fixture::Minimal()));
    EXPECT_EQ(engine_->LoadTexturePalettes(kName, 5, 9, 1), kVkOk) << c.what;
    // Frees group 5 for the next case, which would otherwise get kVkBadGroup instead of its own
    // status.
    EXPECT_EQ(engine_->UnloadAllTexturePalettes(), kVkOk);
  }
}

TEST_F(TexPalFiles, MissingFileAndMissingName) {
  EXPECT_EQ(engine_->LoadTexturePalettes("none.tex", 3, 9, 1), kVkNotFound);
  EXPECT_EQ(engine_->GetHTP("none.tex", 1), nullptr);
  EXPECT_EQ(engine_->GetHTP(nullptr, 1), nullptr);
  // A bare nullptr would fit both a file name and a handle, so the cast states that the file form
  // is meant. A null name gives the same status as a missing file but a message of its own.
  EXPECT_EQ(engine_->LoadTexturePalettes(static_cast<const char*>(nullptr), 3, 9, 1), kVkNotFound);
  EXPECT_TRUE(Logged("cannot find file \"none.tex\" or file size is zero."));
  EXPECT_TRUE(Logged("Unable to load texture palettes for group ID (3): no file name was specified."));
}

TEST_F(TexPalFiles, GroupIdsReservedOrInUse) {
  Save(texpal_fixture::Write(texpal_fixture::Minimal()));
  // The file itself is good, so the refusal can only come from the reserved id.
  EXPECT_EQ(engine_->LoadTexturePalettes(kName, kVkAllGroups, 9, 1), kVkBadGroup);
  EXPECT_TRUE(
      Logged("Unable to load texture palettes from pal.tex: the specified group ID (-2147483648) is reserved "
             "for internal use by VELDRAKON."));
  EXPECT_EQ(engine_->LoadTexturePalettes(kName, 4, 9, 1), kVkOk);
  EXPECT_EQ(engine_->LoadTexturePalettes(kName, 4, 9, 1), kVkBadGroup);
  // GetHTP takes no group id, so reading ahead works while group 4 is occupied; the clash is
  // reported when the handle is installed.
  __HTEXPAL* h = engine_->GetHTP(kName, 1);
  ASSERT_NE(h, nullptr);
  EXPECT_EQ(engine_->LoadTexturePalettes(h, 4, 9), kVkBadGroup);
  EXPECT_TRUE(Logged("Unable to load texture palettes from pal.tex: the specified group ID (4) is allready in use."));
  engine_->ReleaseHTP(h);
  // Ids are whole longs: one that differs only above bit 31 is another group.
  EXPECT_EQ(engine_->LoadTexturePalettes(kName, 4 + (1L << 40), 9, 1), kVkOk);
  // The reserved id is -2147483648, the smallest 32-bit value. LONG_MIN with a 64-bit long is a
  // different number and therefore an ordinary group; comparing ids after narrowing them to 32
  // bits would mix such values up.
  EXPECT_EQ(engine_->LoadTexturePalettes(kName, LONG_MIN, 9, 1), kVkOk);
}

TEST_F(TexPalFiles, UnknownHandlesAreRefusedAndIgnored) {
  __HTEXPAL forged;
  // A plausible count makes the object look loaded, so the refusal has to come from the engine not
  // knowing the address.
  forged.count = 1;
  EXPECT_EQ(engine_->LoadTexturePalettes(&forged, 2, 9), kVkBadHandle);
  EXPECT_EQ(engine_->LoadTexturePalettes(static_cast<__HTEXPAL*>(nullptr), 2, 9), kVkBadHandle);
  EXPECT_TRUE(Logged("Unable to load texture palettes for group ID (2): the given tex pal handle is invalid."));
  // Releasing an unknown or null handle returns kVkOk, so the status doesn't tell a caller whether
  // anything was freed.
  EXPECT_EQ(engine_->ReleaseHTP(&forged), kVkOk);
  EXPECT_EQ(engine_->ReleaseHTP(nullptr), kVkOk);
  Save(texpal_fixture::Write(texpal_fixture::Minimal()));
  __HTEXPAL* h = engine_->GetHTP(kName, 1);
  ASSERT_NE(h, nullptr);
  // From here on h may serve only as an address to look up; what it pointed to is gone.
  engine_->ReleaseHTP(h);
  EXPECT_EQ(engine_->LoadTexturePalettes(h, 2, 9), kVkBadHandle);  // released handles are unknown
}

TEST_F(TexPalFiles, EmptyRecordLoadsAPaletteWithoutTextures) {
  File f;
  Record empty;
  empty.emptyBlock = true;
  // The empty record comes first, so the reader must still find the start of the record after it.
  // The three textures of the second palette prove that it did.
  f.records = {empty, Strip(2, 3)};
  Save(texpal_fixture::Write(f));
  __HTEXPAL* h = engine_->GetHTP(kName, 1);
  ASSERT_NE(h, nullptr);
  ASSERT_EQ(h->count, 2);
  EXPECT_EQ(h->palettes[0]->GetNumTextures(), 0);
  EXPECT_FALSE(h->palettes[0]->HasPixels());
  EXPECT_EQ(h->palettes[1]->GetNumTextures(), 3);
  EXPECT_EQ(engine_->LoadTexturePalettes(h, 1, 9), kVkOk);
  EXPECT_EQ(engine_->LoadTexturePalettes(kName, 2, 9, 1), kVkOk);
  // A palette without textures is a valid result and must not be logged as an error by either way
  // of loading.
  EXPECT_FALSE(Logged("(ERROR)"));
  engine_->ReleaseHTP(h);
}

TEST_F(TexPalFiles, ForcedFilterAndPriorityDumpLines) {
  File f;
  // Two otherwise equal records differ in the forced filter: 3 is not a known method, 8 is
  // bilinear.
  Record invalid = Strip(2, 1), bilinear = Strip(2, 1);
  invalid.forceFlag = 1;
  invalid.forcedFilter = 3;
  bilinear.forceFlag = 1;
  bilinear.forcedFilter = 8;
  f.records = {invalid, bilinear};
  Save(texpal_fixture::Write(f));

  // An unknown priority such as 99 doesn't fail the load; it is treated as lowest and noted in the
  // log.
  EXPECT_EQ(engine_->LoadTexturePalettes(kName, 1, 99, 1), kVkOk);
  EXPECT_TRUE(
      Logged("Loading 2 texture palettes from \"pal.tex\" to group 1 with lowest priority (an INVALID "
             "priority was given): \n 0: No transparency will be used.\n    No scale clipping.\n    No "
             "filtering will be forced (an INVALID forced filter method (3) was given): \n 1: No transparency "
             "will be used.\n    No scale clipping.\n    Bilinear filtering is forced: ...SUCCESS.\n"));

  __HTEXPAL* h = engine_->GetHTP(kName, 1);
  ASSERT_NE(h, nullptr);
  // The unknown method 3 was replaced by 4 and left unlocked, while the valid 8 was stored and
  // locked so that later calls can't change it.
  EXPECT_EQ(h->palettes[0]->GetFilterMethod(), 4u);
  EXPECT_EQ(h->palettes[0]->IsFilterLocked(), 0);
  EXPECT_EQ(h->palettes[1]->GetFilterMethod(), 8u);
  EXPECT_EQ(h->palettes[1]->IsFilterLocked(), 1);
  EXPECT_EQ(engine_->LoadTexturePalettes(h, 2, 13), kVkOk);
  EXPECT_EQ(h->palettes[0]->GetPriority(), 0);
  // Unlike the file form, the dump for a handle has no "(3)": the palette already holds 4 by then,
  // and the rejected number is no longer at hand.
  EXPECT_TRUE(
      Logged("to group 2 with lowest priority: \n 0: No transparency will be used.\n    No scale "
             "clipping.\n    No filtering will be forced (an INVALID forced filter method was given): \n 1:"));
  engine_->ReleaseHTP(h);
}

// The priority given at installation decides the palette's memory priority: 0 for low (12), lowest
// (13) and unknown numbers such as 99 or 0, and -1 for the others in the table.
TEST_F(TexPalFiles, PrioritiesSetSystemMemoryOnlyForLowLowestAndInvalid) {
  Save(texpal_fixture::Write(texpal_fixture::Minimal()));
  const struct {
    unsigned long priority;
    int32_t memory;
  } cases[] = {{9, -1}, {10, -1}, {11, -1}, {12, 0}, {13, 0}, {14, -1}, {99, 0}, {0, 0}};
  // Groups stay installed between cases, so each case takes the next id, from 100 to 107.
  long group = 100;
  for (const auto& c : cases) {
    // A fresh handle for each case keeps the value set by the previous installation from being
    // mistaken for this one.
    __HTEXPAL* h = engine_->GetHTP(kName, 1);
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(engine_->LoadTexturePalettes(h, group++, c.priority), kVkOk);
    EXPECT_EQ(h->palettes[0]->GetPriority(), c.memory) << c.priority;
    engine_->ReleaseHTP(h);
  }
}

TEST_F(TexPalFiles, DumpShowsScaleTripsAndCutOut) {
  Record r = Strip(2, 1);
  r.transparency = 4;
  // Only the width trips are set, so the dump must pair them with height trips of zero: (20, 0)
  // and (40, 0).
  r.widthLowTrip = 20;
  r.widthHighTrip = 40;
  r.cutOutWidth = 6;
  r.cutOutHeight = 5;
  r.disableAtCutOut = 1;
  Record opaqueCut = Strip(2, 1);
  // A cut-out width without pseudo transparency contradicts itself. The load still succeeds, and
  // the complaint appears only as a line of the dump.
  opaqueCut.cutOutWidth = 3;
  File f;
  f.records = {r, opaqueCut};
  Save(texpal_fixture::Write(f));
  EXPECT_EQ(engine_->LoadTexturePalettes(kName, 1, 9, 1), kVkOk);
  EXPECT_TRUE(
      Logged(" 0: Transparent psuedo transparency will be used.\n    Low  width/height scale trip:   (20, "
             "0)\n    High width/height scale trip:   (40, 0)\n    Low psuedo cut out width/height:(6, 5)\n "
             "   This texture will be disabled at cut out."));
  EXPECT_TRUE(
      Logged("\n    THE FORMAT OF THIS TEXTURE FILE IS INVALID: cannot have psuedo cutout if psuedo "
             "transparency is not selected."));
}

TEST_F(TexPalFiles, HandleInstalledUnderTwoGroupsGivesIndependentPalettes) {
  File f;
  f.records = {Strip(2, 2), Strip(4, 1)};
  Save(texpal_fixture::Write(f));
  __HTEXPAL* h = engine_->GetHTP(kName, 0);
  ASSERT_NE(h, nullptr);
  EXPECT_EQ(engine_->LoadTexturePalettes(h, 1, 9), kVkOk);
  EXPECT_EQ(engine_->LoadTexturePalettes(h, 2, 9), kVkOk);
  // Installing works on copies: after two installations the handle's own palette still lacks the
  // engine-copy mark, so it was not handed over to either group.
  EXPECT_EQ(h->palettes[0]->GetLoadMarks() & TexPalValue::kMarkEngineCopy, 0u);
  // Releasing the handle deletes nothing the engine holds; the engine frees both groups at
  // its destruction, each palette once.
  EXPECT_EQ(engine_->ReleaseHTP(h), kVkOk);
}

TEST_F(TexPalFiles, KeptFileIsOneBufferSharedByEveryPaletteOfIt) {
  File f;
  f.records = {Strip(2, 2), Strip(4, 1)};
  Save(texpal_fixture::Write(f));
  // With 0 the palettes read their pixels straight from the file's buffer and share it; with 1
  // each palette owns a copy and has no file mapping.
  __HTEXPAL* kept = engine_->GetHTP(kName, 0);
  __HTEXPAL* copied = engine_->GetHTP(kName, 1);
  ASSERT_NE(kept, nullptr);
  ASSERT_NE(copied, nullptr);
  const FILEMAPPING* m = kept->palettes[0]->GetFileMapping();
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(kept->palettes[1]->GetFileMapping(), m);
  // One reference for each of the two palettes. The buffer lives until the last of them lets go,
  // so the order in which they are freed doesn't matter.
  EXPECT_EQ(kept->palettes[0]->SharedFileMapping().use_count(), 2);
  EXPECT_EQ(kept->palettes[0]->Image().OwnsPixels(), 0);
  EXPECT_EQ(copied->palettes[0]->GetFileMapping(), nullptr);
  EXPECT_EQ(copied->palettes[0]->Image().OwnsPixels(), 1);

  // Another process truncating the file changes nothing the palettes read.
  ASSERT_EQ(::truncate(kName, 0), 0);
  // Pixel 15 is x 3, y 3 of the 4x4 frame, so it holds 0 + 3 + 3 = 6. It is read after the
  // truncation, when a view still tied to the file could no longer supply it.
  EXPECT_EQ(kept->palettes[1]->Image().Pixels()[15], 6u);
  // Installing after the truncation shows that the copies, too, are made from the buffer and not
  // from the file.
  EXPECT_EQ(engine_->LoadTexturePalettes(kept, 1, 9), kVkOk);
  EXPECT_EQ(engine_->LoadTexturePalettes(kept, 2, 9), kVkOk);
  engine_->ReleaseHTP(kept);
  engine_->ReleaseHTP(copied);
}

TEST_F(TexPalFiles, FileFormWithTheFileKeptLoads) {
  File f;
  f.records = {Strip(8, 4)};
  Save(texpal_fixture::Write(f));
  EXPECT_EQ(engine_->LoadTexturePalettes(kName, 1, 9, 0), kVkOk);
  // The group is already installed, so unloading it has to work without the file's contents.
  ASSERT_EQ(::truncate(kName, 0), 0);
  EXPECT_EQ(engine_->UnloadAllTexturePalettes(), kVkOk);
}

// Four threads call GetHTP while the main thread reads, installs and releases, so the handle
// registry is changed from several threads at once. Only the main thread installs palettes into
// groups.
TEST_F(TexPalFiles, ReadAheadOnLoaderThreadsWhileTheMainThreadInstalls) {
  File f;
  f.records = {Strip(16, 8), Strip(8, 2)};
  Save(texpal_fixture::Write(f));
  constexpr int kThreads = 4, kPerThread = 8;
  // Sized before any thread starts. Each thread appends only to its own inner list, so the lists
  // need no lock.
  std::vector<std::vector<__HTEXPAL*>> made(kThreads);
  std::vector<std::thread> loaders;
  for (int t = 0; t < kThreads; ++t)
    loaders.emplace_back([this, t, &made] {
      // Alternates between keeping the file's buffer and copying, so both paths run at the same
      // time.
      for (int i = 0; i < kPerThread; ++i) made[t].push_back(engine_->GetHTP(kName, i % 2));
    });
  // The main thread keeps using the registry meanwhile.
  long group = 1;
  for (int i = 0; i < 50; ++i) {
    __HTEXPAL* h = engine_->GetHTP(kName, 1);
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(engine_->LoadTexturePalettes(h, group++, 9), kVkOk);
    engine_->ReleaseHTP(h);
  }
  // The lists may be read only after every loader has finished.
  for (auto& t : loaders) t.join();
  for (auto& list : made)
    for (__HTEXPAL* h : list) {
      ASSERT_NE(h, nullptr);
      // Ids go on from the first loop: it used 1 to 50, and the 4 x 8 handles made by the loaders
      // take 51 to 82.
      EXPECT_EQ(engine_->LoadTexturePalettes(h, group++, 9), kVkOk);
      engine_->ReleaseHTP(h);
    }
}

}  // namespace

namespace {

// Covers both states a handle can be in at shutdown: one installed under two groups and one never
// installed. Neither is released by the test.
TEST_F(TexPalFiles, HandlesLeftAtShutdownAreReleasedByTheEngine) {
  File f;
  f.records = {Strip(2, 2), Strip(4, 1)};
  Save(texpal_fixture::Write(f));
  __HTEXPAL* installed = engine_->GetHTP(kName, 0);
  __HTEXPAL* waiting = engine_->GetHTP(kName, 0);
  ASSERT_NE(installed, nullptr);
  ASSERT_NE(waiting, nullptr);
  EXPECT_EQ(engine_->LoadTexturePalettes(installed, 1, 9), kVkOk);
  EXPECT_EQ(engine_->LoadTexturePalettes(installed, 2, 9), kVkOk);
  engine_.reset();  // every palette and both handles are freed once, the file's buffer last
  // The log can still be read after the engine is gone, because the test's folder stays current
  // until TearDown.
  EXPECT_TRUE(Logged("Removing texture palettes..."));
}

}  // namespace
