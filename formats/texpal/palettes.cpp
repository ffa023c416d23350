/*
 * Converts between palettes held as pixel strips and the bytes of a texture-palette file, leaving
 * the record framing to the functions of texpal_file.h. Writing checks every palette against the
 * strip rules before emitting anything. Reading moves one offset from record to record and copies
 * the pixels out, so the resulting palettes do not depend on the input buffer. It checks lengths
 * but not the strip rules, so a palette that was read can still be refused by WriteFile. The path
 * variants add file access and put the path before format errors.
 */
#include "formats/texpal/palettes.h"

#include "formats/bytes/file_bytes.h"

namespace texpal {
namespace {

bool CheckPalette(const Palette& p, size_t index, std::string* error) {
  auto fail = [&](const char* why) {
    *error = "palette " + std::to_string(index) + ": " + why;
    return false;
  };
  // Has to come first, because the height test below takes a remainder by frameHeight.
  if (p.frameWidth == 0 || p.frameHeight == 0) return fail("frame size is zero");
  if (p.imageWidth != p.frameWidth) return fail("image width differs from the frame width (frames must form a strip)");
  // With frames 32 high, an image height of 96 is three frames, while 100 is refused.
  if (p.imageHeight == 0 || p.imageHeight % p.frameHeight != 0)
    return fail("image height is not a multiple of the frame height");
  if (p.pixels.size() != static_cast<size_t>(p.imageWidth) * p.imageHeight)
    return fail("pixel count differs from width x height");
  for (uint32_t px : p.pixels)
    if (px >> 24) return fail("a pixel has its top byte set");
  return true;
}

// Counterpart of TakeHeader; forceFilter and pseudoCutOut are called forceFlag and cutOut in the
// record.
RecordHeader HeaderOf(const Palette& p) {
  RecordHeader h;
  h.transparency = p.transparency;
  h.forcedFilter = p.forcedFilter;
  h.disableAtCutOut = p.disableAtCutOut;
  h.forceFlag = p.forceFilter;
  h.cutOut = p.pseudoCutOut;
  h.widthTrips = p.widthTrips;
  h.heightTrips = p.heightTrips;
  // Counts the image header as well as the pixels: an 8 x 8 image gives 16 + 4 x 64 = 272.
  h.blockLength = static_cast<uint32_t>(kImageHeaderBytes + 4 * p.pixels.size());
  return h;
}

// The block length is not kept, since HeaderOf works it out again from the pixels.
void TakeHeader(const RecordHeader& h, const ImageHeader& image, Palette* p) {
  p->transparency = h.transparency;
  p->forcedFilter = h.forcedFilter;
  p->disableAtCutOut = h.disableAtCutOut;
  p->forceFilter = h.forceFlag;
  p->pseudoCutOut = h.cutOut;
  p->widthTrips = h.widthTrips;
  p->heightTrips = h.heightTrips;
  p->imageWidth = image.width;
  p->imageHeight = image.height;
  p->frameWidth = image.frameWidth;
  p->frameHeight = image.frameHeight;
}

// One record's palette; false with the reason when its block cannot hold what it announces.
bool ReadPalette(const Record& r, Palette* p, std::string* error) {
  // Guards both the 16-byte read of the image header and the subtraction further down, which would
  // wrap for a shorter block.
  if (r.blockLength < kImageHeaderBytes) {
    *error = "image block shorter than its header";
    return false;
  }
  const ImageHeader image = ReadImageHeader(r.block);
  TakeHeader(r.header, image, p);
  // Compared as a count of words, so that no product of two hostile sizes can wrap.
  const uint64_t pixelCount = uint64_t{image.width} * image.height;
  // A block of 272 bytes has room for (272 - 16) / 4 = 64 pixels, so 8 x 8 passes and 8 x 9 fails.
  // A longer block is accepted and its extra bytes are ignored. Because this precedes the resize,
  // the allocation stays within what the block holds.
  if (pixelCount > (r.blockLength - kImageHeaderBytes) / 4) {
    *error = "image block shorter than its pixels";
    return false;
  }
  p->pixels.resize(static_cast<size_t>(pixelCount));
  formats::LoadU32s(p->pixels.data(), r.block + kImageHeaderBytes, pixelCount);
  return true;
}

}  // namespace

// Frame sizes are not checked here; WriteFile later compares the total pixel count with the sizes.
// An empty frame list gives an image height of 0, which WriteFile refuses.
Palette MakeStrip(uint32_t frameWidth, uint32_t frameHeight, const std::vector<std::vector<uint32_t>>& frames) {
  Palette p;
  p.frameWidth = p.imageWidth = frameWidth;
  p.frameHeight = frameHeight;
  p.imageHeight = frameHeight * static_cast<uint32_t>(frames.size());
  for (const auto& f : frames) p.pixels.insert(p.pixels.end(), f.begin(), f.end());
  return p;
}

bool WriteFile(const std::vector<Palette>& palettes, std::vector<uint8_t>* out, std::string* error) {
  if (palettes.empty()) {
    *error = "a texture-palette file needs at least one palette";
    return false;
  }
  // All palettes are checked before the first byte is written, so *out is unchanged on failure.
  for (size_t i = 0; i < palettes.size(); ++i)
    if (!CheckPalette(palettes[i], i, error)) return false;
  formats::ByteWriter w;
  WriteHead(static_cast<int32_t>(palettes.size()), w);
  for (const Palette& p : palettes) {
    WriteRecordStart(HeaderOf(p), ImageHeader{p.imageWidth, p.imageHeight, p.frameWidth, p.frameHeight}, w);
    for (uint32_t px : p.pixels) w.U32(px);
  }
  *out = w.Take();
  return true;
}

bool WriteFileTo(const std::string& path, const std::vector<Palette>& palettes, std::string* error) {
  std::vector<uint8_t> bytes;
  if (!WriteFile(palettes, &bytes, error)) {
    *error = path + ": " + *error;
    return false;
  }
  return formats::WriteFileBytes(path, bytes, error);
}

bool ReadFile(std::span<const uint8_t> bytes, std::vector<Palette>* palettes, std::string* error) {
  const Head head = ReadHead(bytes.data(), bytes.size());
  // Only this status is tested. A file cut off before its count leaves head.count at 0 and is
  // refused by the count test below.
  if (head.status == HeadStatus::kNotTexPal) {
    *error = "not a texture-palette file (magic)";
    return false;
  }
  // A count larger than the file could hold is refused at the first record that runs past
  // the end, so the message names that palette.
  if (head.count <= 0) {
    *error = "palette count " + std::to_string(head.count) + " is not positive";
    return false;
  }
  // Earlier failures leave the caller's vector alone; from here on, a failure leaves it holding
  // the palettes read so far.
  palettes->clear();
  size_t offset = kFileHeaderBytes;
  for (int32_t i = 0; i < head.count; ++i) {
    const std::string where = "palette " + std::to_string(i) + ": ";
    Record r;
    if (!ReadRecord(bytes.data(), bytes.size(), &offset, &r)) {
      *error = where + "record runs past the end of the file";
      return false;
    }
    Palette p;
    if (!ReadPalette(r, &p, error)) {
      *error = where + *error;
      return false;
    }
    palettes->push_back(std::move(p));
  }
  return true;
}

bool ReadFileFrom(const std::string& path, std::vector<Palette>* palettes, std::string* error) {
  std::vector<uint8_t> bytes;
  if (!formats::ReadFileBytes(path, &bytes, error)) return false;
  if (!ReadFile(bytes, palettes, error)) {
    *error = path + ": " + *error;
    return false;
  }
  return true;
}

}  // namespace texpal
