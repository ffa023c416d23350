/*
 * Holds one 32-bit source image and the per-channel lookup tables that scale its colours. SetImage
 * checks a block completely before it replaces the current pixels, which are either shared with
 * the caller's block or kept in an owned copy. The tables combine the image's own factors with
 * process-wide world factors: construction and SetGamma rebuild them, while SetWorldGamma stores
 * new factors without touching images that already exist. A failing call returns a text from a
 * per-thread buffer, and success is nullptr.
 */
#include "engine/textures/teximage.h"

#include <atomic>
#include <bit>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <new>

#include "formats/bytes/little_endian.h"
#include "formats/texpal/texpal_file.h"

namespace {

// The world factors are read by images built on the texture-loader thread while the main
// thread may change them, so they are atomics; relaxed order is enough for independent values.
std::atomic<float> gWorldRed{1.0f};
std::atomic<float> gWorldGreen{1.0f};
std::atomic<float> gWorldBlue{1.0f};
std::atomic<int> gWorldSet{0};

// One buffer per thread: the loader thread formats its failures while the main thread renders.
thread_local char tMessage[TEXIMAGE::kMessageSize];

constexpr const char* kGammaMessage = "World gamma corection values must be greater than 0";

// Entry i = i x world x own, in double, rounded to nearest with ties to even.
void BuildChannel(uint8_t* plain, uint8_t* keyed, double world, double own) {
  // The table runs past 255, so an index up to 511 is valid and saturates: with both factors 1,
  // entry 300 is 255.
  for (uint32_t i = 0; i < TEXIMAGE::kTableSize; ++i) {
    // For example, i = 100 with world 1.5 and own 0.5 gives 75, and i = 5 with a product of 0.5
    // gives 2.5, which rounds to 2.
    const double v = std::nearbyint(static_cast<double>(i) * world * own);
    // Written with >= so that the NaN of 0 x an infinite factor takes the floor, never a cast.
    plain[i] = v >= 255.0 ? 255 : (v >= 0.0 ? static_cast<uint8_t>(v) : 0);
    // The keyed table never goes below 8, the smallest byte with a bit set among its top five:
    // with factors of 1, entry 5 is 5 in the plain table and 8 here.
    keyed[i] = v >= 255.0 ? 255 : (v >= 8.0 ? static_cast<uint8_t>(v) : 8);
  }
}

bool AllNonNegative(float red, float green, float blue) {
  // Written as >= so that a NaN fails as well.
  return blue >= 0.0f && green >= 0.0f && red >= 0.0f;
}

}  // namespace

// The arguments must not include an earlier result of Fail on this thread, because vsnprintf would
// then read the buffer it is writing.
const char* TEXIMAGE::Fail(const char* format, ...) {
  va_list args;
  va_start(args, format);
  std::vsnprintf(tMessage, sizeof tMessage, format, args);
  va_end(args);
  return tMessage;
}

// The table arrays have no initialisers, so they must be filled here; the image's own factors are
// already 1 at this point.
TEXIMAGE::TEXIMAGE() { its_BuildTables(); }

TEXIMAGE::~TEXIMAGE() = default;

TEXIMAGE::TEXIMAGE(const TEXIMAGE& other) { its_CopyFrom(other); }

TEXIMAGE& TEXIMAGE::operator=(const TEXIMAGE& other) {
  // its_CopyFrom frees this image's pixels first, so a self-assignment would lose them before they
  // could be copied.
  if (this != &other) its_CopyFrom(other);
  return *this;
}

void TEXIMAGE::its_CopyFrom(const TEXIMAGE& other) {
  FreePixels();
  blueFactor_ = other.blueFactor_;
  greenFactor_ = other.greenFactor_;
  redFactor_ = other.redFactor_;
  ownFactorsSet_ = other.ownFactorsSet_;
  antialiasMethod_ = other.antialiasMethod_;
  colourKey_ = other.colourKey_;
  pseudoTransparency_ = other.pseudoTransparency_;
  ditherLevel_ = other.ditherLevel_;
  filterMethod_ = other.filterMethod_;
  imageWidth_ = other.imageWidth_;
  imageHeight_ = other.imageHeight_;
  frameWidth_ = other.frameWidth_;
  frameHeight_ = other.frameHeight_;
  ownsPixels_ = other.ownsPixels_;
  // The tables are copied rather than rebuilt, so the copy keeps the world factors of the source's
  // last build even if they have changed since.
  std::memcpy(blueTable_, other.blueTable_, kTableSize);
  std::memcpy(greenTable_, other.greenTable_, kTableSize);
  std::memcpy(redTable_, other.redTable_, kTableSize);
  std::memcpy(keyedBlueTable_, other.keyedBlueTable_, kTableSize);
  std::memcpy(keyedGreenTable_, other.keyedGreenTable_, kTableSize);
  std::memcpy(keyedRedTable_, other.keyedRedTable_, kTableSize);
  // A sharing source hands over its pointer alone, and both images then depend on the same
  // caller-held block.
  if (ownsPixels_ == 0) {
    pixels_ = other.pixels_;
    return;
  }
  pixels_ = nullptr;
  if (other.pixels_ == nullptr) return;
  const uint64_t words = uint64_t{imageWidth_} * imageHeight_;
  ownedPixels_.reset(new (std::nothrow) uint32_t[words]);
  // A failed allocation gives no message: the copy has its dimensions but no pixels. A caller
  // detects this by finding the source loaded and the copy not, as TEXPAL's assignment does.
  if (!ownedPixels_) return;
  std::memcpy(ownedPixels_.get(), other.pixels_, words * sizeof(uint32_t));
  pixels_ = ownedPixels_.get();
}

// Drops the pixels but keeps the dimensions and ownsPixels_; a shared block is merely forgotten,
// not freed.
void TEXIMAGE::FreePixels() {
  ownedPixels_.reset();
  pixels_ = nullptr;
}

const char* TEXIMAGE::SetImage(const void* block, uint32_t length, int copy) {
  constexpr uint32_t kBlockHeaderBytes = texpal::kImageHeaderBytes;
  if (block == nullptr || length < kBlockHeaderBytes)
    return Fail("Invalid file format... no header provided for image.");
  const auto* bytes = static_cast<const uint8_t*>(block);
  const texpal::ImageHeader header = texpal::ReadImageHeader(bytes);
  const uint32_t width = header.width;
  const uint32_t height = header.height;
  const uint32_t frameWidth = header.frameWidth;
  const uint32_t frameHeight = header.frameHeight;
  // The length counts as a signed number, and the pixel bytes are compared in 64 bits so that
  // no product can wrap around to a small value.
  const int64_t signedLength = static_cast<int32_t>(length);
  const uint64_t pixelCount = uint64_t{width} * height;
  // With a length of the header plus 16 bytes, room is 16 and at most 4 pixels fit: 2 x 2 passes,
  // 5 x 1 is refused. Lengths from 2^31 up turn negative and are refused too.
  const uint64_t room = signedLength < int64_t{kBlockHeaderBytes} ? 0 : uint64_t(signedLength) - kBlockHeaderBytes;
  if (signedLength < int64_t{kBlockHeaderBytes} || pixelCount > room / 4)
    return Fail("Invalid file format... bitmap dimensions are incorrect.");
  if (frameWidth > width) return Fail("The frame width specified is invalid.");
  if (frameHeight > height) return Fail("The frame height specified is invalid.");
  // Together with the two checks above, refusing zero frames also rules out an image of zero width
  // or height, so callers may divide by the frame size.
  if (frameHeight == 0) return Fail("The frame height specified is invalid.");
  if (frameWidth == 0) return Fail("The frame width specified is invalid.");

  // Refusals above leave the previous image intact. From here on it is gone, so a failed
  // allocation below leaves the image unloaded.
  FreePixels();
  const uint8_t* source = bytes + kBlockHeaderBytes;
  // Pointing into the caller's block needs words that are aligned and already in host order;
  // otherwise the pixels are copied, which gives the same image.
  const bool canShare =
      std::endian::native == std::endian::little && reinterpret_cast<uintptr_t>(source) % alignof(uint32_t) == 0;
  // When the block is shared, the caller must keep it alive and unchanged for as long as this
  // image or a copy of it uses the pixels.
  if (copy == 0 && canShare) {
    pixels_ = reinterpret_cast<const uint32_t*>(source);
    ownsPixels_ = 0;
  } else {
    ownsPixels_ = 1;
    ownedPixels_.reset(new (std::nothrow) uint32_t[pixelCount]);
    if (!ownedPixels_) return Fail("Not enough memory to allocate the specified texture palette.");
    formats::LoadU32s(ownedPixels_.get(), source, pixelCount);
    pixels_ = ownedPixels_.get();
  }
  imageWidth_ = width;
  imageHeight_ = height;
  frameWidth_ = frameWidth;
  frameHeight_ = frameHeight;
  return nullptr;
}

const char* TEXIMAGE::SetFilterMethod(int32_t method) {
  if (method != 1 && method != 2 && method != 4 && method != 8) return Fail("An invalid filter method was specified.");
  filterMethod_ = method;
  return nullptr;
}

const char* TEXIMAGE::SetAntialiasMethod(int32_t method) {
  if (method != 0 && method != 1) return Fail("An invalid Antialias method was specified.");
  antialiasMethod_ = method;
  return nullptr;
}

// Bit 0 selects the colour key and bit 1 pseudo transparency, so 3 turns both on. An invalid value
// clears pseudo transparency but leaves the colour key as it was.
const char* TEXIMAGE::SetTransparencyMethod(int32_t method) {
  pseudoTransparency_ = 0;
  if (method < 0 || method > 3) return Fail("An invalid transparancy method was specified.");
  pseudoTransparency_ = (method & 2) != 0 ? 1 : 0;
  colourKey_ = (method & 1) != 0 ? 1 : 0;
  return nullptr;
}

// All three factors are checked before one is stored, so a refusal changes nothing. The rebuild
// also picks up the current world factors, even when the own factors are the same as before.
const char* TEXIMAGE::SetGamma(float red, float green, float blue) {
  if (!AllNonNegative(red, green, blue)) return Fail("%s", kGammaMessage);
  redFactor_ = red;
  greenFactor_ = green;
  blueFactor_ = blue;
  ownFactorsSet_ = (red != 1.0f || green != 1.0f || blue != 1.0f) ? 1 : 0;
  its_BuildTables();
  return nullptr;
}

void TEXIMAGE::its_BuildTables() {
  const double worldBlue = gWorldBlue.load(std::memory_order_relaxed);
  const double worldGreen = gWorldGreen.load(std::memory_order_relaxed);
  const double worldRed = gWorldRed.load(std::memory_order_relaxed);
  BuildChannel(blueTable_, keyedBlueTable_, worldBlue, blueFactor_);
  BuildChannel(greenTable_, keyedGreenTable_, worldGreen, greenFactor_);
  BuildChannel(redTable_, keyedRedTable_, worldRed, redFactor_);
}

const char* TEXIMAGE::SetWorldGamma(float red, float green, float blue) {
  if (!AllNonNegative(red, green, blue)) return Fail("%s", kGammaMessage);
  gWorldRed.store(red, std::memory_order_relaxed);
  gWorldGreen.store(green, std::memory_order_relaxed);
  gWorldBlue.store(blue, std::memory_order_relaxed);
  gWorldSet.store((red != 1.0f || green != 1.0f || blue != 1.0f) ? 1 : 0, std::memory_order_relaxed);
  return nullptr;
}

int TEXIMAGE::GetWorldGamma(float* red, float* green, float* blue) {
  if (red != nullptr) *red = gWorldRed.load(std::memory_order_relaxed);
  if (green != nullptr) *green = gWorldGreen.load(std::memory_order_relaxed);
  if (blue != nullptr) *blue = gWorldBlue.load(std::memory_order_relaxed);
  return 0;
}

bool TEXIMAGE::WorldGammaSet() { return gWorldSet.load(std::memory_order_relaxed) != 0; }
