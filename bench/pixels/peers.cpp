/*
 * Runs the same scaled frame conversion through pixman and through SDL, behind one Peer interface.
 * Each constructor copies the source and builds the library's images or surfaces, so that Run
 * holds only the conversion and can be repeated. The libraries point straight into the vectors
 * held by the peer, which must therefore keep their size and outlive the images. The depth helpers
 * map both libraries to the same pixel layouts. A library failure that is checked ends the
 * process, so no figure comes from a conversion known to have failed.
 */
#include "bench/pixels/peers.h"

#include <SDL.h>
#include <pixman.h>

#include <cstdio>
#include <cstdlib>

namespace bench_pixels {
namespace {

// Any depth other than 32, 24 or 16 is taken as 15 bits; SdlFormat and Bytes fall back the same
// way.
pixman_format_code_t PixmanFormat(uint32_t depth) {
  switch (depth) {
    case 32: return PIXMAN_x8r8g8b8;
    case 24: return PIXMAN_r8g8b8;
    case 16: return PIXMAN_r5g6b5;
    default: return PIXMAN_x1r5g5b5;
  }
}

uint32_t SdlFormat(uint32_t depth) {
  switch (depth) {
    // In SDL this name means a 32-bit word with an unused top byte, the match of pixman's
    // x8r8g8b8, and not packed 24-bit pixels.
    case 32: return SDL_PIXELFORMAT_RGB888;
    case 24: return SDL_PIXELFORMAT_BGR24;  // bytes blue, green, red in memory
    case 16: return SDL_PIXELFORMAT_RGB565;
    default: return SDL_PIXELFORMAT_RGB555;
  }
}

uint32_t Bytes(uint32_t depth) { return depth == 32 ? 4 : depth == 24 ? 3 : 2; }
// Rows are rounded up to whole 32-bit words, which pixman requires of a stride. At 24 bits a width
// of 5 needs 15 bytes: 15 + 3 = 18, and clearing the low two bits gives 16.
uint32_t Pitch(uint32_t depth, uint32_t width) { return (Bytes(depth) * width + 3) & ~3u; }

[[noreturn]] void Die(const char* what, const char* detail) {
  std::fprintf(stderr, "%s: %s\n", what, detail);
  std::exit(1);
}

class PixmanPeer : public Peer {
public:
  PixmanPeer(const std::vector<uint32_t>& src, uint32_t sw, uint32_t sh, uint32_t depth, uint32_t w, uint32_t h,
             Filter filter)
      : src_(src), dst_(static_cast<size_t>(Pitch(depth, w)) * h / 4 + 1), w_(w), h_(h) {
    for (auto& s : src_) s |= 0xFF000000u;  // opaque, so SRC and OVER agree
    srcImage_ = pixman_image_create_bits(PIXMAN_a8r8g8b8, static_cast<int>(sw), static_cast<int>(sh), src_.data(),
                                         static_cast<int>(4 * sw));
    dstImage_ = pixman_image_create_bits(PixmanFormat(depth), static_cast<int>(w), static_cast<int>(h), dst_.data(),
                                         static_cast<int>(Pitch(depth, w)));
    if (!srcImage_ || !dstImage_) Die("pixman", "image creation failed");
    pixman_transform_t t;
    // Pixman's transform leads from destination to source, so the factor is source over
    // destination: 256 to 160 pixels gives 1.6, and 256 to 400 gives 0.64. The image keeps its own
    // copy of the matrix, so t may be a local.
    pixman_transform_init_scale(&t, pixman_double_to_fixed(static_cast<double>(sw) / w),
                                pixman_double_to_fixed(static_cast<double>(sh) / h));
    pixman_image_set_transform(srcImage_, &t);
    pixman_image_set_filter(srcImage_, filter == Filter::kNearest ? PIXMAN_FILTER_NEAREST : PIXMAN_FILTER_BILINEAR,
                            nullptr, 0);
    // Bilinear samples at the border reach past the source. Padding repeats the edge pixels there,
    // where the default would blend in transparent black.
    pixman_image_set_repeat(srcImage_, PIXMAN_REPEAT_PAD);
  }
  // The images do not own their pixels. They are released here, before the vectors go.
  ~PixmanPeer() override {
    pixman_image_unref(srcImage_);
    pixman_image_unref(dstImage_);
  }
  void Run() override {
    pixman_image_composite32(PIXMAN_OP_SRC, srcImage_, nullptr, dstImage_, 0, 0, 0, 0, 0, 0, static_cast<int>(w_),
                             static_cast<int>(h_));
  }

private:
  std::vector<uint32_t> src_;
  std::vector<uint32_t> dst_;
  uint32_t w_, h_;
  pixman_image_t* srcImage_ = nullptr;
  pixman_image_t* dstImage_ = nullptr;
};

// SDL converts first and stretches in the destination format; its linear stretch takes
// 32-bit pixels only, so at the other depths it stretches first and converts after.
class SdlPeer : public Peer {
public:
  SdlPeer(const std::vector<uint32_t>& src, uint32_t sw, uint32_t sh, uint32_t depth, uint32_t w, uint32_t h,
          Filter filter)
      : src_(src), sw_(sw), sh_(sh), depth_(depth), w_(w), h_(h), filter_(filter) {
    // This choice fixes the middle surface. Bilinear to 16 bits at 400 x 400 needs it at 400 x 400
    // in 32 bits; nearest to 16 bits needs it at the source's 256 x 256 in 16 bits.
    const bool stretchFirst = filter == Filter::kBilinear && depth != 32;
    const uint32_t midFormat = stretchFirst ? uint32_t{SDL_PIXELFORMAT_RGB888} : SdlFormat(depth);
    const uint32_t midWidth = stretchFirst ? w : sw, midHeight = stretchFirst ? h : sh;
    mid_ = SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(midWidth), static_cast<int>(midHeight),
                                          SDL_BITSPERPIXEL(midFormat), midFormat);
    dst_ = SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(w), static_cast<int>(h),
                                          SDL_BITSPERPIXEL(SdlFormat(depth)), SdlFormat(depth));
    // Wraps src_ without copying it; freeing the surface leaves the pixels to the vector.
    srcSurface_ = SDL_CreateRGBSurfaceWithFormatFrom(src_.data(), static_cast<int>(sw), static_cast<int>(sh), 32,
                                                     static_cast<int>(4 * sw), SDL_PIXELFORMAT_RGB888);
    if (!mid_ || !dst_ || !srcSurface_) Die("SDL", SDL_GetError());
  }
  ~SdlPeer() override {
    SDL_FreeSurface(srcSurface_);
    SDL_FreeSurface(mid_);
    SDL_FreeSurface(dst_);
  }
  void Run() override {
    // Must stay the same test as stretchFirst in the constructor, or mid_ has the wrong size and
    // format for the branch taken.
    if (filter_ == Filter::kBilinear && depth_ != 32) {
      Check(SDL_SoftStretchLinear(srcSurface_, nullptr, mid_, nullptr));
      Check(SDL_ConvertPixels(static_cast<int>(w_), static_cast<int>(h_), SDL_PIXELFORMAT_RGB888, mid_->pixels,
                              mid_->pitch, SdlFormat(depth_), dst_->pixels, dst_->pitch));
      return;
    }
    // At 32 bits both formats are equal, so this step only copies the frame, and that copy is part
    // of the measured time.
    Check(SDL_ConvertPixels(static_cast<int>(sw_), static_cast<int>(sh_), SDL_PIXELFORMAT_RGB888, src_.data(),
                            static_cast<int>(4 * sw_), SdlFormat(depth_), mid_->pixels, mid_->pitch));
    if (filter_ == Filter::kNearest)
      Check(SDL_SoftStretch(mid_, nullptr, dst_, nullptr));
    else
      Check(SDL_SoftStretchLinear(mid_, nullptr, dst_, nullptr));
  }

private:
  // These SDL calls return 0 on success and a negative value on failure.
  static void Check(int result) {
    if (result != 0) Die("SDL", SDL_GetError());
  }
  std::vector<uint32_t> src_;
  uint32_t sw_, sh_, depth_, w_, h_;
  Filter filter_;
  SDL_Surface* srcSurface_ = nullptr;
  SDL_Surface* mid_ = nullptr;
  SDL_Surface* dst_ = nullptr;
};

}  // namespace

// Both factories copy src, so the caller's frame need not outlive the peer.
std::unique_ptr<Peer> MakePixmanPeer(const std::vector<uint32_t>& src, uint32_t sw, uint32_t sh, uint32_t depth,
                                     uint32_t w, uint32_t h, Filter filter) {
  return std::make_unique<PixmanPeer>(src, sw, sh, depth, w, h, filter);
}

std::unique_ptr<Peer> MakeSdlPeer(const std::vector<uint32_t>& src, uint32_t sw, uint32_t sh, uint32_t depth,
                                  uint32_t w, uint32_t h, Filter filter) {
  return std::make_unique<SdlPeer>(src, sw, sh, depth, w, h, filter);
}

}  // namespace bench_pixels
