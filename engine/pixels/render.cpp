// TEXIMAGE::Render: checks its arguments, then hands the frame to the driver of its depth
// and filter method. The drivers describe the conversion as a FrameJob for the converters.
#include <cstddef>

#include "engine/pixels/bilinear.h"
#include "engine/pixels/frame_job.h"
#include "engine/pixels/nearest.h"
#include "engine/textures/teximage.h"

namespace {

enum class Sampling { kNearest, kBilinear };

constexpr int32_t kFilterNearest = 1;

// These three values share one bilinear path; Render draws nothing for a method that is neither
// one of them nor kFilterNearest.
bool IsBilinearFilter(int32_t method) { return method == 2 || method == 4 || method == 8; }

// Pixel coordinates relative to dest, half open: right and bottom are the first column and row not
// drawn.
struct Rectangle {
  int32_t left, top, right, bottom;
};

// Nearest neighbour spreads the image width and steps rows by it; bilinear spreads the frame
// width and steps rows by that. The two agree for frames as wide as the image.
pixels::FrameJob DescribeJob(const TEXIMAGE& image, uint8_t* dest, uint32_t pitch, uint32_t bitDepth,
                             const uint32_t* frame, const Rectangle& r, Sampling sampling) {
  pixels::FrameJob job;
  job.source = frame;
  job.sourceWidth = sampling == Sampling::kNearest ? image.GetWidth() : image.GetFrameWidth();
  job.rowWords = job.sourceWidth;
  job.frameHeight = image.GetFrameHeight();
  // The rectangle is used unclipped, so it must already lie within the surface. With pitch 640 at
  // 16 bits, top 2 and left 3 give 2 * 640 + 3 * 2 = 1286 bytes.
  job.dest =
      dest + static_cast<ptrdiff_t>(r.top) * pitch + static_cast<ptrdiff_t>(r.left) * pixels::BytesPerPixel(bitDepth);
  job.pitch = pitch;
  job.bitDepth = bitDepth;
  // Drive has already turned away inverted rectangles, so neither difference is negative here;
  // left 10 and right 14 give a width of 4.
  job.width = static_cast<uint32_t>(r.right - r.left);
  job.height = static_cast<uint32_t>(r.bottom - r.top);
  // The job only borrows the tables and the frame words, so it must not outlive the image; Drive
  // uses it up within one call.
  job.plain = {image.RedTable(), image.GreenTable(), image.BlueTable()};
  job.keyed = {image.KeyedRedTable(), image.KeyedGreenTable(), image.KeyedBlueTable()};
  job.ditherLevel = image.DitherLevel();
  // Either the image's own factors or the gamma shared by the class sends pixels through the
  // tables; with neither, the nearest converter works from the source words directly.
  job.factors = image.OwnFactorsSet() != 0 || TEXIMAGE::WorldGammaSet();
  job.key = image.ColourKey() != 0;
  job.pseudoTransparency = image.PseudoTransparency() != 0;
  return job;
}

int Drive(const TEXIMAGE& image, uint8_t* dest, uint32_t pitch, uint32_t bitDepth, const uint32_t* frame,
          const Rectangle& r, Sampling sampling) {
  // An inverted rectangle would wrap to a huge size; it draws nothing, like an empty one.
  if (r.right < r.left || r.bottom < r.top) return 0;
  const pixels::FrameJob job = DescribeJob(image, dest, pitch, bitDepth, frame, r, sampling);
  if (sampling == Sampling::kNearest)
    pixels::ConvertNearest(job);
  else
    pixels::ConvertBilinear(job);
  // The converters' outcome is not passed on: 0 comes back whether or not anything was drawn.
  return 0;
}

}  // namespace

// Returns null once the checks pass, otherwise what Fail gives back. The checks run before any
// driver, so a rejected call leaves the destination untouched.
const char* TEXIMAGE::Render(uint8_t* dest, uint32_t pitch, uint32_t bitDepth, int32_t left, int32_t top, int32_t right,
                             int32_t bottom, uint32_t frame) {
  if (pixels_ == nullptr) return Fail("Render called, but no data is loaded - cannot render NULL data");
  // 64-bit: a frame number near 2^32 must not wrap past the check.
  if ((uint64_t{frame} + 1) * frameHeight_ > imageHeight_)
    return Fail("The frame specified is invalid - (would result in reading over the texture boundry)");
  if (pixels::BytesPerPixel(bitDepth) == 0)
    return Fail("The bitdepth specified, %d, is invalid. Supported bit depths for this renderer are 32, 24, 16, and 15",
                static_cast<int>(bitDepth));
  const bool nearest = filterMethod_ == kFilterNearest;
  // An unknown filter method is not reported as an error: the caller gets null, just as after
  // drawing.
  if (!nearest && !IsBilinearFilter(filterMethod_)) return nullptr;
  // Frames are stored one after another, so frame 2 of 64 x 64 words starts at word 8192. Widening
  // the frame number first keeps the whole product in 64 bits.
  const uint32_t* first = pixels_ + uint64_t{frame} * frameWidth_ * frameHeight_;
  switch (bitDepth) {
    case 32:
      nearest ? its_Render32(dest, pitch, first, left, top, right, bottom)
              : its_Render32Filtered(dest, pitch, first, left, top, right, bottom);
      break;
    case 24:
      nearest ? its_Render24(dest, pitch, first, left, top, right, bottom)
              : its_Render24Filtered(dest, pitch, first, left, top, right, bottom);
      break;
    case 16:
      nearest ? its_Render16(dest, pitch, first, left, top, right, bottom)
              : its_Render16Filtered(dest, pitch, first, left, top, right, bottom);
      break;
    // Only 15 can arrive here, because the BytesPerPixel check has turned away every depth but the
    // four supported ones.
    default:
      nearest ? its_Render15(dest, pitch, first, left, top, right, bottom)
              : its_Render15Filtered(dest, pitch, first, left, top, right, bottom);
      break;
  }
  return nullptr;
}

// This driver and the seven after it differ only in the depth and sampling they hand to Drive;
// Render ignores their int result.
int TEXIMAGE::its_Render32(uint8_t* dest, uint32_t pitch, const uint32_t* frame, int32_t left, int32_t top,
                           int32_t right, int32_t bottom) {
  return Drive(*this, dest, pitch, 32, frame, {left, top, right, bottom}, Sampling::kNearest);
}
int TEXIMAGE::its_Render24(uint8_t* dest, uint32_t pitch, const uint32_t* frame, int32_t left, int32_t top,
                           int32_t right, int32_t bottom) {
  return Drive(*this, dest, pitch, 24, frame, {left, top, right, bottom}, Sampling::kNearest);
}
int TEXIMAGE::its_Render16(uint8_t* dest, uint32_t pitch, const uint32_t* frame, int32_t left, int32_t top,
                           int32_t right, int32_t bottom) {
  return Drive(*this, dest, pitch, 16, frame, {left, top, right, bottom}, Sampling::kNearest);
}
int TEXIMAGE::its_Render15(uint8_t* dest, uint32_t pitch, const uint32_t* frame, int32_t left, int32_t top,
                           int32_t right, int32_t bottom) {
  // 15 must stay distinct from 16: both take two bytes per pixel, but green is packed into five
  // bits here and six there.
  return Drive(*this, dest, pitch, 15, frame, {left, top, right, bottom}, Sampling::kNearest);
}
// From here on the drivers ask for bilinear sampling, which makes DescribeJob take both the column
// count and the row stride from the frame width instead of the image width.
int TEXIMAGE::its_Render32Filtered(uint8_t* dest, uint32_t pitch, const uint32_t* frame, int32_t left, int32_t top,
                                   int32_t right, int32_t bottom) {
  return Drive(*this, dest, pitch, 32, frame, {left, top, right, bottom}, Sampling::kBilinear);
}
int TEXIMAGE::its_Render24Filtered(uint8_t* dest, uint32_t pitch, const uint32_t* frame, int32_t left, int32_t top,
                                   int32_t right, int32_t bottom) {
  return Drive(*this, dest, pitch, 24, frame, {left, top, right, bottom}, Sampling::kBilinear);
}
int TEXIMAGE::its_Render16Filtered(uint8_t* dest, uint32_t pitch, const uint32_t* frame, int32_t left, int32_t top,
                                   int32_t right, int32_t bottom) {
  return Drive(*this, dest, pitch, 16, frame, {left, top, right, bottom}, Sampling::kBilinear);
}
int TEXIMAGE::its_Render15Filtered(uint8_t* dest, uint32_t pitch, const uint32_t* frame, int32_t left, int32_t top,
                                   int32_t right, int32_t bottom) {
  return Drive(*this, dest, pitch, 15, frame, {left, top, right, bottom}, Sampling::kBilinear);
}
