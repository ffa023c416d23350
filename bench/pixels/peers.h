// The conversions we measure ourselves against: pixman's scaled composite and SDL's
// pixel conversion plus software stretch, each set up once per case and run many times.
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

namespace bench_pixels {

enum class Filter { kNearest, kBilinear };

class Peer {
public:
  virtual ~Peer() = default;
  virtual void Run() = 0;
};

// src: 256 x 256 (or any size) 0x00RRGGBB words; the destination is width x height at depth.
std::unique_ptr<Peer> MakePixmanPeer(const std::vector<uint32_t>& src, uint32_t srcWidth, uint32_t srcHeight,
                                     uint32_t depth, uint32_t width, uint32_t height, Filter filter);
std::unique_ptr<Peer> MakeSdlPeer(const std::vector<uint32_t>& src, uint32_t srcWidth, uint32_t srcHeight,
                                  uint32_t depth, uint32_t width, uint32_t height, Filter filter);

}  // namespace bench_pixels
