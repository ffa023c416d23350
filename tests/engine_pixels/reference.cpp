/*
 * Converts a frame to 32, 24, 16 or 15 bits per pixel, one destination pixel at a time, by nearest
 * or bilinear sampling. Both converters pick a variant once from depth, factors, key and dither,
 * and work out the horizontal source positions before the row loop. Per pixel they sample, apply
 * the key, tables and dither offset the variant asks for, and store the value with Put. The
 * checkerboard comes last, since it blanks pixels already written.
 */
#include "tests/engine_pixels/reference.h"

#include <cmath>
#include <cstring>
#include <vector>

namespace reference {
namespace {

// The recursive Bayer construction: M1 = [0]; M2n = [4M, 4M+2; 4M+3, 4M+1].
std::vector<int> Bayer(int n) {
  // n must be a power of two, as each level fills four quadrants of side n / 2. Bayer(2) is 0 2 /
  // 3 1, and Bayer(16) holds each of 0 to 255 once.
  if (n == 1) return {0};
  const int h = n / 2;
  const std::vector<int> m = Bayer(h);
  std::vector<int> out(n * n);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < h; ++x) {
      const int v = 4 * m[y * h + x];
      out[y * n + x] = v;
      out[y * n + x + h] = v + 2;
      out[(y + h) * n + x] = v + 3;
      out[(y + h) * n + x + h] = v + 1;
    }
  return out;
}

uint32_t Pack(int depth, uint32_t r, uint32_t g, uint32_t b) {
  // Low bits are masked off before the multiply so that channels cannot overlap: 5-6-5 here, 5-5-5
  // with the top bit clear below. Grey 0x11 at depth 16 gives 0x1000 + 0x80 + 2 = 0x1082.
  if (depth == 16) return (r & ~7u) * 256 + (g & ~3u) * 8 + b / 8;
  return (r & ~7u) * 128 + (g & ~7u) * 4 + b / 8;
}

int Bpp(int depth) { return depth == 32 ? 4 : depth == 24 ? 3 : 2; }

uint32_t Step(int depth, uint32_t pitch) {
  // Rows start on whole words, so a pitch of 35 steps 32 bytes at depth 32 and 34 at depth 16;
  // 24-bit rows keep the pitch as it is.
  if (depth == 32) return pitch - pitch % 4;
  if (depth == 24) return pitch;
  return pitch - pitch % 2;
}

// Writes the destination value: 32-bit word, bytes B G R, or the 16-bit word.
void Put(int depth, uint8_t* row, uint32_t i, uint32_t v) {
  uint8_t* p = row + i * Bpp(depth);
  for (int k = 0; k < Bpp(depth); ++k) p[k] = static_cast<uint8_t>(v >> (8 * k));
}

uint32_t Word(int depth, uint32_t r, uint32_t g, uint32_t b) {
  // Byte 3 comes out as 0 at depth 32, unlike Near::Copy, which keeps the source's.
  if (depth == 32 || depth == 24) return r * 65536 + g * 256 + b;
  return Pack(depth, r, g, b);
}

int ClampTo(int v, int lo, int hi) { return v < lo ? lo : v > hi ? hi : v; }

// Blanks the pixels whose x + y is even, counted from the job's own top left corner, not from the
// surface's.
void Checkerboard(const pixels::FrameJob& job, uint32_t step) {
  const int depth = static_cast<int>(job.bitDepth);
  for (uint32_t y = 0; y < job.height; ++y) {
    uint8_t* row = job.dest + static_cast<size_t>(y) * step;
    const uint32_t p = y % 2;
    if (depth == 24) {
      for (uint32_t off = 3 * p; off < 3 * job.width; off += 6) row[off] = row[off + 1] = row[off + 2] = 0;
    } else {
      for (uint32_t x = p; x < job.width; x += 2) std::memset(row + x * Bpp(depth), 0, Bpp(depth));
    }
  }
}

enum class Near { Copy, Pack, PackKey, Plain, Keyed, Dither, DitherKey, DitherPlain, DitherKeyed };

// The table of variants by depth and conditions.
Near PickNearest(int depth, bool f, bool k, bool d) {
  // Without factors the key needs no variant here: a zero word copies as zero anyway. Dither is
  // ignored at these depths.
  if (depth == 32 || depth == 24) return !f ? Near::Copy : (k ? Near::Keyed : Near::Plain);
  if (!d) return !f ? (k ? Near::PackKey : Near::Pack) : (k ? Near::Keyed : Near::Plain);
  return !f ? (k ? Near::DitherKey : Near::Dither) : (k ? Near::DitherKeyed : Near::DitherPlain);
}

}  // namespace

void DitherOffsets(int level, int32_t out[256]) {
  const std::vector<int> m = Bayer(16);
  // Level must be 1 to 8 or the shifts go out of range. The offsets straddle zero: level 5 gives
  // -16 to 15, level 8 gives -128 to 127.
  for (int k = 0; k < 256; ++k) out[k] = (m[k] >> (8 - level)) - (1 << (level - 1));
}

void ConvertNearest(const pixels::FrameJob& job) {
  const int depth = static_cast<int>(job.bitDepth);
  const uint64_t W = job.sourceWidth, w = job.width, fh = job.frameHeight, h = job.height;
  // Also guards the divisions by w and h below.
  if (w == 0 || h == 0) return;
  std::vector<uint32_t> column(w);
  if (depth == 24) {
    std::vector<uint32_t> t(3 * w);
    // At depth 24 positions are computed per destination byte, and a pixel uses that of its first
    // byte. This can differ from the other depths: for 3 columns to 2, pixel 1 reads column (9 +
    // 1) / 6 = 1 here, but (3 + 1) / 2 = 2 below.
    for (uint64_t j = 0; j < 3 * w; ++j) t[j] = static_cast<uint32_t>((W * j + W / 2) / (3 * w));
    for (uint64_t i = 0; i < w; ++i) column[i] = t[3 * i];
  } else {
    for (uint64_t i = 0; i < w; ++i) column[i] = static_cast<uint32_t>((W * i + W / 2) / w);
  }
  const bool dither = job.ditherLevel != 0 && (depth == 16 || depth == 15);
  int32_t off[256] = {};
  if (dither) DitherOffsets(job.ditherLevel, off);
  const Near variant = PickNearest(depth, job.factors, job.key, dither);
  const pixels::ChannelTables& P = job.plain;
  const pixels::ChannelTables& K = job.keyed;
  const uint32_t step = Step(depth, job.pitch);
  for (uint64_t y = 0; y < h; ++y) {
    const uint64_t r = (fh * y + fh / 2) / h;
    uint8_t* row = job.dest + y * step;
    for (uint64_t i = 0; i < w; ++i) {
      const uint32_t s = job.source[r * job.rowWords + column[i]];
      const int B = s & 255, G = (s >> 8) & 255, R = (s >> 16) & 255;
      const int o = off[(y % 16) * 16 + i % 16];
      uint32_t v = 0;
      switch (variant) {
        case Near::Copy: v = s; break;
        case Near::Pack: v = Pack(depth, R, G, B); break;
        case Near::PackKey: v = s == 0 ? 0 : Pack(depth, R, G, B); break;
        case Near::Plain: v = Word(depth, P.red[R], P.green[G], P.blue[B]); break;
        case Near::Keyed: {
          // Depth 16 ignores byte 3 in the key test; elsewhere 0xFF000000 is not the key and goes
          // through the keyed tables.
          const bool clear = depth == 16 ? (s & 0xFFFFFF) == 0 : s == 0;
          v = clear ? 0 : Word(depth, K.red[R], K.green[G], K.blue[B]);
          break;
        }
        case Near::Dither:
          // A zero word stays 0 even with the key off, so dither never lifts it.
          v = s == 0 ? 0 : Pack(depth, ClampTo(R + o, 0, 255), ClampTo(G + o, 0, 255), ClampTo(B + o, 0, 255));
          break;
        case Near::DitherKey:
          // The floor of 8 is the smallest channel value that survives Pack, so a pixel that is
          // not the key cannot turn into 0.
          v = s == 0 ? 0 : Pack(depth, ClampTo(R + o, 8, 255), ClampTo(G + o, 8, 255), ClampTo(B + o, 8, 255));
          break;
        case Near::DitherPlain: {
          const int lo = depth == 15 ? 8 : 0;
          // Only the low end is clamped: at level 8 the index can reach 255 + 127 = 382, so the
          // tables must extend that far.
          auto idx = [&](int c) { return c + o < lo ? lo : c + o; };
          v = s == 0 ? 0 : Pack(depth, P.red[idx(R)], P.green[idx(G)], P.blue[idx(B)]);
          break;
        }
        case Near::DitherKeyed: {
          auto idx = [&](int c) { return c + o < 0 ? 0 : c + o; };
          v = s == 0 ? 0 : Pack(depth, K.red[idx(R)], K.green[idx(G)], K.blue[idx(B)]);
          break;
        }
      }
      Put(depth, row, static_cast<uint32_t>(i), v);
    }
  }
  if (job.pseudoTransparency) Checkerboard(job, step);
}

namespace {

enum class Bil { Plain, Key, PlainTables, KeyKeyed, Dither, DitherPlain, DitherKeyKeyed };

Bil PickBilinear(int depth, bool f, bool k, bool d) {
  if (depth == 32 || depth == 24 || !d)
    return !f ? (k ? Bil::Key : Bil::Plain) : (k ? Bil::KeyKeyed : Bil::PlainTables);
  // With dither and key both on, the keyed tables are used whether or not factors are set.
  if (k) return Bil::DitherKeyKeyed;
  return f ? Bil::DitherPlain : Bil::Dither;
}

bool UsesKey(Bil v) { return v == Bil::Key || v == Bil::KeyKeyed || v == Bil::DitherKeyKeyed; }

// Byte 3 takes no part in colours, though the key tests compare the whole word: 0xFF000000 blends
// as black but is not the key.
double Ch(uint32_t s, int c) { return static_cast<double>((s >> (8 * c)) & 255); }

struct Result {
  bool transparent = false;
  int c[3] = {0, 0, 0};  // blue, green, red
};

Result Interpolate(uint32_t s00, uint32_t s01, uint32_t s10, uint32_t s11, double tx, double ty) {
  Result out;
  for (int c = 0; c < 3; ++c) {
    const double top = Ch(s00, c) + (Ch(s01, c) - Ch(s00, c)) * tx;
    const double bottom = Ch(s10, c) + (Ch(s11, c) - Ch(s10, c)) * tx;
    // Rounded once, after both blends; in the default mode halves go to even. From 0 to 255 at tx
    // 0.25, 63.75 becomes 64.
    out.c[c] = static_cast<int>(std::nearbyint((bottom - top) * ty + top));
  }
  return out;
}

Result KeyRule(uint32_t s00, uint32_t s01, uint32_t s10, uint32_t s11, double tx, double ty) {
  const bool a = s00 == 0, b = s01 == 0, c = s10 == 0, d = s11 == 0;
  Result out;
  if (!a && !b && !c && !d) return Interpolate(s00, s01, s10, s11, tx, ty);
  if (a && b && c && d) {
    out.transparent = true;
    return out;
  }
  // The pixel is transparent when its nearest corner is the key. The comparisons include 0.5, so
  // on a tie either corner is enough.
  if ((a && tx <= 0.5 && ty <= 0.5) || (b && tx >= 0.5 && ty <= 0.5) || (c && tx <= 0.5 && ty >= 0.5) ||
      (d && tx >= 0.5 && ty >= 0.5)) {
    out.transparent = true;
    return out;
  }
  for (int k = 0; k < 3; ++k) {
    // A key corner is left out of its row's blend, and its neighbour counts in full. A row of two
    // keys gives 0, so the result darkens: bottom 200 at ty 0.75 gives 150.
    auto rowColour = [&](uint32_t l, uint32_t r) {
      if (l != 0 && r != 0) return Ch(l, k) + (Ch(r, k) - Ch(l, k)) * tx;
      if (l != 0) return Ch(l, k);
      if (r != 0) return Ch(r, k);
      return 0.0;
    };
    const double top = rowColour(s00, s01), bottom = rowColour(s10, s11);
    out.c[k] = static_cast<int>(std::nearbyint((bottom - top) * ty + top));
  }
  return out;
}

Result LastColumn(uint32_t s0, uint32_t s1, double ty, bool key) {
  Result out;
  if (key && s0 == 0 && s1 == 0) {
    out.transparent = true;
    return out;
  }
  // Unlike KeyRule, one key pixel never makes the result transparent here; the other pixel is
  // taken unblended, whatever ty is.
  if (key && (s0 == 0 || s1 == 0)) {
    const uint32_t s = s0 == 0 ? s1 : s0;
    for (int c = 0; c < 3; ++c) out.c[c] = static_cast<int>(Ch(s, c));
    return out;
  }
  for (int c = 0; c < 3; ++c) out.c[c] = static_cast<int>(std::nearbyint((Ch(s1, c) - Ch(s0, c)) * ty + Ch(s0, c)));
  return out;
}

}  // namespace

void ConvertBilinear(const pixels::FrameJob& job) {
  const int depth = static_cast<int>(job.bitDepth);
  const uint32_t fw = job.sourceWidth, fh = job.frameHeight, w = job.width, h = job.height;
  if (w == 0 || h == 0) return;
  const double sx = static_cast<double>(fw) / w, sy = static_cast<double>(fh) / h;
  std::vector<float> column(w);
  for (uint32_t i = 0; i < w; ++i) {
    double x = (i + 0.5) * sx - 0.5;
    if (x < 0) x = 0;
    // Positions are rounded to float, which can shift tx slightly; the vertical position stays
    // double.
    column[i] = static_cast<float>(x);
  }
  const bool dither = job.ditherLevel != 0 && (depth == 16 || depth == 15);
  int32_t off[256] = {};
  if (dither) DitherOffsets(job.ditherLevel, off);
  const Bil variant = PickBilinear(depth, job.factors, job.key, dither);
  const bool key = UsesKey(variant);
  const uint32_t step = Step(depth, job.pitch);
  for (uint32_t y = 0; y < h; ++y) {
    double v = (y + 0.5) * sy - 0.5;
    if (v < 0) v = 0;
    if (v > fh - 1.0) v = fh - 1.0;
    // Acts as a floor, except that odd whole positions go down to the row before with ty = 1: v =
    // 3 gives nearbyint(2.5) = 2. The columns below do the same, and with keys the chosen pair
    // affects the colour.
    const double y0 = std::nearbyint(v - 0.5);
    const double ty = v - y0;
    const uint32_t* upper = job.source + static_cast<size_t>(y0) * job.rowWords;
    // The last row pairs with itself rather than reading past the frame.
    const uint32_t* lower = static_cast<uint32_t>(y0) + 1 < fh ? upper + job.rowWords : upper;
    uint8_t* row = job.dest + static_cast<size_t>(y) * step;
    for (uint32_t i = 0; i < w; ++i) {
      const double x = column[i];
      Result res;
      // Positions beyond the last column's centre have no right neighbour and blend only
      // vertically.
      if (x <= fw - 1.0) {
        const double x0d = std::nearbyint(x - 0.5);
        const double tx = x - x0d;
        const uint32_t x0 = static_cast<uint32_t>(x0d);
        const uint32_t x1 = x0 + 1 == fw ? x0 : x0 + 1;
        res = key ? KeyRule(upper[x0], upper[x1], lower[x0], lower[x1], tx, ty)
                  : Interpolate(upper[x0], upper[x1], lower[x0], lower[x1], tx, ty);
      } else {
        res = LastColumn(upper[fw - 1], lower[fw - 1], ty, key);
      }
      const int B = res.c[0], G = res.c[1], R = res.c[2];
      const int o = off[(y % 16) * 16 + i % 16];
      const pixels::ChannelTables& P = job.plain;
      const pixels::ChannelTables& K = job.keyed;
      // Raises the index to at least 8, with no upper clamp, so these tables too are read beyond
      // 255.
      auto raised = [&](int c) { return c + o < 8 ? 8 : c + o; };
      uint32_t out = 0;
      if (res.transparent) {
        out = 0;
      } else {
        switch (variant) {
          case Bil::Plain:
          // The key was already settled in KeyRule or LastColumn, so both variants write the
          // colour alike.
          case Bil::Key: out = Word(depth, R, G, B); break;
          case Bil::PlainTables: out = Word(depth, P.red[R], P.green[G], P.blue[B]); break;
          case Bil::KeyKeyed: out = Word(depth, K.red[R], K.green[G], K.blue[B]); break;
          case Bil::Dither:
            // A blend that rounds to black stays 0, key or not; otherwise the floor of 8 would
            // turn it grey.
            out = (R | G | B) == 0
                      ? 0
                      : Pack(depth, ClampTo(R + o, 8, 255), ClampTo(G + o, 8, 255), ClampTo(B + o, 8, 255));
            break;
          case Bil::DitherPlain:
            out = (R | G | B) == 0 ? 0 : Pack(depth, P.red[raised(R)], P.green[raised(G)], P.blue[raised(B)]);
            break;
          case Bil::DitherKeyKeyed:
            out = (R | G | B) == 0 ? 0 : Pack(depth, K.red[raised(R)], K.green[raised(G)], K.blue[raised(B)]);
            break;
        }
      }
      Put(depth, row, i, out);
    }
  }
  if (job.pseudoTransparency) Checkerboard(job, job.pitch);
}

}  // namespace reference
