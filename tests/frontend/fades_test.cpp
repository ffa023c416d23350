// Fading rectangles through the level tables at every pixel depth.
#include "frontend/fades.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

// The tables are the process's; each test puts back what it found.
class Fades : public testing::Test {
protected:
  void TearDown() override { TheFadeTables = saved_; }

private:
  FadeTables saved_ = TheFadeTables;
};

struct Levels {
  int high, middle, low;
};

// One pixel depth: how channel levels pack into a pixel, and how wide each channel is.
struct Depth {
  long bits;
  int bytes;
  int highBits, middleBits, lowBits;
};

constexpr Depth kDepths[] = {{15, 2, 5, 5, 5}, {16, 2, 5, 6, 5}, {24, 3, 8, 8, 8}, {32, 4, 8, 8, 8}};

uint32_t Pack(const Depth& d, Levels l) {
  return uint32_t(l.high) << (d.middleBits + d.lowBits) | uint32_t(l.middle) << d.lowBits | uint32_t(l.low);
}

void Put(const Depth& d, uint8_t* at, uint32_t pixel) {
  for (int b = 0; b < d.bytes; ++b) at[b] = uint8_t(pixel >> (8 * b));
}

uint32_t Get(const Depth& d, const uint8_t* at) {
  uint32_t pixel = 0;
  for (int b = 0; b < d.bytes; ++b) pixel |= uint32_t(at[b]) << (8 * b);
  return pixel;
}

int Top(int bits) { return (1 << bits) - 1; }

// Expected: level x factor, clipped to the channel and truncated.
int Scaled(int level, float factor, int bits) {
  float v = float(level) * factor;
  if (v < 0) return 0;
  if (v > float(Top(bits))) return Top(bits);
  return int(v);
}

struct FadeCase {
  const char* name;
  float high, middle, low;
};

// The same factor everywhere, then one per channel so that a swapped table shows.
constexpr FadeCase kFades[] = {
    {"black", 0, 0, 0},
    {"identity", 1, 1, 1},
    {"double and clip", 2, 2, 2},
    {"half", 0.5f, 0.5f, 0.5f},
    {"each channel its own", 2, 1, 0},
    {"reversed", 0, 1, 2},
};

// Levels as fractions of each channel's top, so that every width gets low, middle and top values.
constexpr float kSamples[][3] = {{0, 0, 0}, {1, 1, 1}, {0.3f, 0.6f, 0.9f}, {0.9f, 0.1f, 0.5f}, {0.5f, 0.5f, 0.5f}};

Levels Sample(const Depth& d, const float (&s)[3]) {
  return {int(s[0] * float(Top(d.highBits))), int(s[1] * float(Top(d.middleBits))), int(s[2] * float(Top(d.lowBits)))};
}

TEST_F(Fades, EveryChannelScalesByItsFactorAtEveryDepth) {
  for (const Depth& d : kDepths) {
    for (const FadeCase& f : kFades) {
      SCOPED_TRACE(testing::Message() << d.bits << " bits, " << f.name);
      BuildFadeTables(f.low, f.middle, f.high);
      const long width = long(std::size(kSamples));
      std::vector<uint8_t> source(size_t(width) * size_t(d.bytes)), out(source.size());
      for (long i = 0; i < width; ++i) Put(d, &source[size_t(i) * size_t(d.bytes)], Pack(d, Sample(d, kSamples[i])));
      FadeCopy(d.bits, source.data(), long(source.size()), width, 1, out.data(), long(out.size()), 0, 0);
      for (long i = 0; i < width; ++i) {
        const Levels in = Sample(d, kSamples[i]);
        const Levels want{Scaled(in.high, f.high, d.highBits), Scaled(in.middle, f.middle, d.middleBits),
                          Scaled(in.low, f.low, d.lowBits)};
        EXPECT_EQ(Get(d, &out[size_t(i) * size_t(d.bytes)]), Pack(d, want)) << "pixel " << i;
      }
    }
  }
}

// The bits above the channels (the 15-bit top bit, the 32-bit top byte) come out clear.
TEST_F(Fades, TheUnusedTopBitsBecomeZero) {
  struct Case {
    long bits;
    uint32_t in, out;
  };
  const Case kCases[] = {{15, 0xFFFF, 0x7FFF}, {32, 0xFF102030, 0x00102030}};
  BuildFadeTables(1, 1, 1);
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.bits);
    uint32_t in = c.in, out = 0xDEADBEEF;
    FadeCopy(c.bits, &in, 4, 1, 1, &out, 4, 0, 0);
    const uint32_t mask = c.bits == 15 ? 0xFFFF : 0xFFFFFFFF;
    EXPECT_EQ(out & mask, c.out);
  }
}

// Rows of 16 and more go in blocks, the rest pixel by pixel: every pixel of the row is converted
// and nothing after it is written.
TEST_F(Fades, SixteenBitRowsConvertExactlyTheirWidth) {
  BuildFadeTables(0, 0, 0);
  for (const long width : {1L, 15L, 16L, 17L, 20L, 32L, 37L}) {
    SCOPED_TRACE(width);
    std::vector<uint16_t> source(64, 0xFFFF), out(64, 0x1234);
    FadeCopy(16, source.data(), 128, width, 1, out.data(), 128, 0, 0);
    for (long i = 0; i < 64; ++i) EXPECT_EQ(out[size_t(i)], i < width ? 0 : 0x1234) << "pixel " << i;
  }
}

// The destination starts at (x, y) with its own pitch; the source rows have theirs, and only
// whole pixels of a pitch count.
TEST_F(Fades, TheRectangleLandsAtItsPlaceWithEachSidesPitch) {
  struct Case {
    long bits;
    int bytes;
    long sourcePitch, destinationPitch;
  };
  const Case kCases[] = {{15, 2, 10, 23}, {16, 2, 6, 40}, {24, 3, 9, 31}, {32, 4, 13, 36}};
  BuildFadeTables(1, 1, 1);
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.bits);
    const long width = 2, height = 3, x = 3, y = 2;
    const long sourceStep = c.bits == 24 ? c.sourcePitch : c.sourcePitch / c.bytes * c.bytes;
    const long destinationStep = c.bits == 24 ? c.destinationPitch : c.destinationPitch / c.bytes * c.bytes;
    std::vector<uint8_t> source(size_t(sourceStep * height), 0), out(size_t(destinationStep * 8), 0xEE);
    for (long row = 0; row < height; ++row)
      for (long b = 0; b < width * c.bytes; ++b) source[size_t(row * sourceStep + b)] = uint8_t(0x11 * (row + 1));
    FadeCopy(c.bits, source.data(), c.sourcePitch, width, height, out.data(), c.destinationPitch, x, y);
    for (long row = 0; row < 8; ++row) {
      for (long b = 0; b < destinationStep; ++b) {
        const bool inside = row >= y && row < y + height && b >= x * c.bytes && b < (x + width) * c.bytes;
        uint8_t want = inside ? uint8_t(0x11 * (row - y + 1)) : 0xEE;
        if (inside && c.bits == 15 && (b - x * c.bytes) % 2 == 1) want &= 0x7F;
        if (inside && c.bits == 32 && (b - x * c.bytes) % 4 == 3) want = 0;
        EXPECT_EQ(out[size_t(row * destinationStep + b)], want) << "row " << row << " byte " << b;
      }
    }
  }
}

TEST_F(Fades, OtherDepthsCopyNothing) {
  BuildFadeTables(1, 1, 1);
  for (const long bits : {0L, 8L, 17L, 31L, 64L}) {
    SCOPED_TRACE(bits);
    uint8_t source[16];
    uint8_t out[16];
    std::memset(source, 0x55, sizeof source);
    std::memset(out, 0xEE, sizeof out);
    FadeCopy(bits, source, 16, 4, 1, out, 16, 0, 0);
    for (uint8_t b : out) EXPECT_EQ(b, 0xEE);
  }
}

}  // namespace
