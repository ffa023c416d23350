/*
 * Loads the skin from a BMP file and paints it unscaled at the top left of a device context.
 */
#include "pregame/skin_bitmap.h"

#include <string>

#include "formats/bmp/bmp.h"
#include "platform/files.h"

namespace {
// The dialog draws four bytes a pixel.
constexpr uint32_t kSkinBytesPerPixel = 4;
}  // namespace

bool Bitmap::Load(std::string_view path) {
  if (bytesPerPixel_ != kSkinBytesPerPixel) return false;
  std::vector<uint8_t> bytes;
  if (!plat::ReadWholeFile(path, &bytes)) return false;
  bmp::Image image;
  std::string error;
  // Decoding goes into a local image, so the members change only after the last step that can
  // fail.
  if (!bmp::Read(bytes, &image, &error)) return false;
  width_ = image.width;
  height_ = image.height;
  pixels_ = std::move(image.pixels);
  return true;
}

void Bitmap::Draw(HDC dc) const {
  if (pixels_.empty()) return;
  const int w = static_cast<int>(width_), h = static_cast<int>(height_);
  plat::BitmapInfo info;
  info.width = w;
  // A negative height marks a top-down bitmap, matching the row order of pixels_.
  info.height = -h;  // rows from the top
  plat::StretchDIBits(dc, 0, 0, w, h, 0, 0, w, h, pixels_.data(), info);
}
