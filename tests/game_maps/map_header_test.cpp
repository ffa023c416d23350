/*
 * Checks the header test in its two forms, one reading an open file and one taking bytes in
 * memory. Each case starts from a valid map, spoils one property and expects the same result code
 * from both. The remaining tests cover a missing file, the decoded fields and a name without a
 * terminator.
 */
#include "game/maps/map_header.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>

#include "tests/game_maps/map_fixture.h"

namespace {

struct HeaderCase {
  const char* what;
  // Changes the header bytes in place, and may also shorten them.
  std::function<void(std::vector<uint8_t>&)> spoil;
  int expected;
};

// 1 means valid, -1 too few bytes, -2 a wrong magic, -3 a version other than 2, and -4 a sector
// count outside 1 to 10 in either direction.
const HeaderCase kHeaderCases[] = {
    {"valid", [](std::vector<uint8_t>&) {}, 1},
    {"short", [](std::vector<uint8_t>& b) { b.resize(55); }, -1},
    {"empty", [](std::vector<uint8_t>& b) { b.clear(); }, -1},
    {"first magic byte", [](std::vector<uint8_t>& b) { b[0] = 'h'; }, -2},
    {"seventh byte (the terminator)", [](std::vector<uint8_t>& b) { b[6] = '!'; }, -2},
    {"version 1", [](std::vector<uint8_t>& b) { b[7] = 1; }, -3},
    {"version 3", [](std::vector<uint8_t>& b) { b[7] = 3; }, -3},
    {"sectors across 0", [](std::vector<uint8_t>& b) { b[50] = 0; }, -4},
    {"sectors across 11", [](std::vector<uint8_t>& b) { b[50] = 11; }, -4},
    {"sectors down 0", [](std::vector<uint8_t>& b) { b[51] = 0; }, -4},
    {"sectors down 255", [](std::vector<uint8_t>& b) { b[51] = 255; }, -4},
    {"ten by ten", [](std::vector<uint8_t>& b) { b[50] = b[51] = 10; }, 1},
};

TEST(CheckMapHeader, ResultsForOpenFilesAndBytes) {
  for (const auto& c : kHeaderCases) {
    SCOPED_TRACE(c.what);
    std::vector<uint8_t> bytes = SmallMapBytes();
    // Cut to the header before spoiling, so the valid cases also prove that nothing behind the
    // header is needed.
    bytes.resize(kMapHeaderBytes);
    c.spoil(bytes);
    FILE* file = std::tmpfile();
    ASSERT_NE(file, nullptr);
    std::fwrite(bytes.data(), 1, bytes.size(), file);
    // The check reads from the current position, which the write has left at the end.
    std::rewind(file);
    uint8_t buffer[kMapHeaderBytes];
    EXPECT_EQ(CheckMapHeader(file, buffer), c.expected);
    std::fclose(file);
    MapHeader header;
    std::string error;
    EXPECT_EQ(CheckMapHeaderBytes(bytes, &header, &error), c.expected);
    // The error text is filled exactly when the result is not 1.
    EXPECT_EQ(error.empty(), c.expected == 1) << error;
  }
}

TEST(CheckMapHeader, NoFileIsMinusOne) {
  uint8_t buffer[kMapHeaderBytes];
  EXPECT_EQ(CheckMapHeader(nullptr, buffer), -1);
}

TEST(CheckMapHeader, FieldsComeFromTheirOffsets) {
  MapHeader h;
  std::string error;
  ASSERT_EQ(CheckMapHeaderBytes(SmallMapBytes(), &h, &error), 1);
  EXPECT_EQ(h.name, "Small");
  EXPECT_EQ(h.minPlayers, 2);
  EXPECT_EQ(h.maxPlayers, 6);
  EXPECT_EQ(h.listFlag, 7u);
  EXPECT_EQ(h.textureCount, 1);
  EXPECT_EQ(h.layerCount, 1);
  EXPECT_EQ(h.sectorsAcross, 1);
  EXPECT_EQ(h.sectorsDown, 1);
  EXPECT_EQ(h.blockCount, 1);
  EXPECT_EQ(h.objectCount, 1);
}

TEST(CheckMapHeader, UnterminatedNameEndsInsideItsField) {
  std::vector<uint8_t> bytes = SmallMapBytes();
  // Fills all 32 bytes of the name field, offsets 8 to 39, leaving no zero. The reader must stop
  // after 31 characters and not run on into the fields behind.
  for (size_t i = 8; i < 40; ++i) bytes[i] = 'n';
  MapHeader h;
  std::string error;
  ASSERT_EQ(CheckMapHeaderBytes(bytes, &h, &error), 1);
  EXPECT_EQ(h.name, std::string(31, 'n'));
}

}  // namespace
