// Sampled rows read through tables of offsets: the vector kernel, which loads nearby pixels at
// once and permutes them where it can, gives what the pixel-by-pixel loop gives for every kind
// of table, and reads no pixel past the last one the table names.
#include "platform/surface_rows.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

namespace {

struct Table {
  const char* name;
  std::vector<uint32_t> pixels;  // pixel indices into the source row
};

std::vector<uint32_t> Sampled(const std::vector<uint32_t>& row, const std::vector<uint32_t>& offsets, bool vector,
                              bool keyed) {
  plat::rows::CapVectorKernels(vector ? plat::rows::VectorKernels::kAvx512 : plat::rows::VectorKernels::kNone);
  std::vector<uint32_t> out(offsets.size(), 0xABCDEF01u);
  plat::rows::CopySampled(reinterpret_cast<uint8_t*>(out.data()), reinterpret_cast<const uint8_t*>(row.data()),
                          offsets.data(), static_cast<int>(offsets.size()), 4, 0x00FFFFFFu, keyed);
  plat::rows::CapVectorKernels(plat::rows::VectorKernels::kAvx512);
  return out;
}

TEST(SampledRows, EveryTableGivesThePixelsOfTheLoop) {
  const Table tables[] = {
      {"one pixel repeated", {5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5}},
      {"widened by one and a half", {0, 0, 1, 2, 2, 3, 4, 4, 5, 6, 6, 7, 8, 8, 9, 10}},
      {"eight pixels in a row", {3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18}},
      {"narrowed: nine pixels apart", {0, 1, 2, 3, 4, 5, 6, 8, 9, 10, 11, 12, 13, 14, 15, 17}},
      {"falling", {20, 19, 18, 17, 16, 15, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5}},
      {"a later pixel before the first", {6, 2, 7, 8, 9, 9, 10, 11, 30, 1, 2, 3, 4, 5, 6, 7}},
      {"ending at the row's last pixel", {24, 25, 26, 27, 28, 29, 30, 31, 31, 31, 31, 31, 31, 31, 31, 31}},
      {"a tail after whole vectors", {0, 1, 1, 2, 3, 3, 4, 5, 6, 7, 7}},
  };
  for (const Table& t : tables) {
    SCOPED_TRACE(t.name);
    // The row ends at its last pixel: a read past it would leave the allocation.
    std::vector<uint32_t> row(32);
    for (size_t i = 0; i < row.size(); ++i)
      row[i] = i % 5 == 0 ? 0xFF000000u : static_cast<uint32_t>(0x010203 * (i + 1));
    std::vector<uint32_t> offsets;
    for (uint32_t p : t.pixels) offsets.push_back(p * 4);
    for (bool keyed : {false, true}) {
      const std::vector<uint32_t> want = Sampled(row, offsets, false, keyed);
      EXPECT_EQ(Sampled(row, offsets, true, keyed), want) << (keyed ? "keyed" : "plain");
      if (keyed) continue;
      for (size_t i = 0; i < want.size(); ++i) ASSERT_EQ(want[i], row[t.pixels[i]]);
    }
  }
}

}  // namespace
