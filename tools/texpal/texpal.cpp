/*
 * Builds, checks, writes and reads files of texture palettes, each a run of settings followed by a
 * length-prefixed image block. MakeStrip assembles a palette from frames, WriteFile validates and
 * serialises a list of them, and ReadFile parses the same field order back. WriteFileTo and
 * ReadFileFrom wrap these two with disk access and put the path in front of their errors.
 */
#include "tools/texpal/texpal.h"

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>

#include "tools/common/bytes.h"

namespace texpal {
namespace {

// Stops at the first broken rule. The zero test on the frame height must stay ahead of the modulo,
// which would otherwise divide by zero. The index serves only the message.
bool CheckPalette(const Palette& p, size_t index, std::string* error) {
    auto fail = [&](const char* why) {
        *error = "palette " + std::to_string(index) + ": " + why;
        return false;
    };
    if (p.frameWidth == 0 || p.frameHeight == 0) return fail("frame size is zero");
    if (p.imageWidth != p.frameWidth) return fail("image width differs from the frame width (frames must form a strip)");
    if (p.imageHeight == 0 || p.imageHeight % p.frameHeight != 0)
        return fail("image height is not a multiple of the frame height");
    if (p.pixels.size() != static_cast<size_t>(p.imageWidth) * p.imageHeight)
        return fail("pixel count differs from width x height");
    // Pixels use the low 24 bits: 0x00FFFFFF passes and 0x01000000 is refused.
    for (uint32_t px : p.pixels)
        if (px >> 24) return fail("a pixel has its top byte set");
    return true;
}

}  // namespace

// Stacks the frames from top to bottom: two 16x16 frames give a 16x32 image of 512 pixels. Frame
// sizes are not compared here; a wrong pixel total, or the zero height of an empty list, is
// refused by CheckPalette on writing.
Palette MakeStrip(uint32_t frameWidth, uint32_t frameHeight, const std::vector<std::vector<uint32_t>>& frames) {
    Palette p;
    p.frameWidth = p.imageWidth = frameWidth;
    p.frameHeight = frameHeight;
    p.imageHeight = frameHeight * static_cast<uint32_t>(frames.size());
    for (const auto& f : frames) p.pixels.insert(p.pixels.end(), f.begin(), f.end());
    return p;
}

// Checks every palette before writing the first byte and sets the output last, so a refused list
// leaves it as it was.
bool WriteFile(const std::vector<Palette>& palettes, std::vector<uint8_t>* out, std::string* error) {
    if (palettes.empty()) {
        *error = "a texture-palette file needs at least one palette";
        return false;
    }
    for (size_t i = 0; i < palettes.size(); ++i)
        if (!CheckPalette(palettes[i], i, error)) return false;
    content::ByteWriter w;
    w.FixedText(kMagic, kMagicSize);
    w.I32(static_cast<int32_t>(palettes.size()));
    for (const Palette& p : palettes) {
        w.U32(p.transparency);
        w.U32(p.forcedFilter);
        w.U32(p.disableAtCutOut);
        w.U32(p.forceFilter);
        w.U32(p.pseudoCutOut);
        w.U32(p.widthTrips);
        w.U32(p.heightTrips);
        // The length covers the four size fields that follow as well as the pixels, because
        // ReadFile takes both from inside the block. Its own four bytes are not counted.
        w.U32(static_cast<uint32_t>(kImageHeaderSize + 4 * p.pixels.size()));
        w.U32(p.imageWidth);
        w.U32(p.imageHeight);
        w.U32(p.frameWidth);
        w.U32(p.frameHeight);
        for (uint32_t px : p.pixels) w.U32(px);
    }
    *out = w.Take();
    return true;
}

// The bytes are built before the file is opened, so an invalid palette does not truncate an
// existing file.
bool WriteFileTo(const std::string& path, const std::vector<Palette>& palettes, std::string* error) {
    std::vector<uint8_t> bytes;
    if (!WriteFile(palettes, &bytes, error)) {
        *error = path + ": " + *error;
        return false;
    }
    // A failed open needs no test of its own: the stream stays in its failed state through the
    // write and close, and the check after them reports it.
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    f.close();  // the last buffered bytes reach the file only here, and may fail to
    if (!f) {
        *error = path + ": cannot write";
        return false;
    }
    return true;
}

// The list is cleared once the magic and count are accepted; if a later record fails, it keeps the
// palettes read before it. CheckPalette is not applied, so a palette that reads well may still be
// refused by WriteFile.
bool ReadFile(std::span<const uint8_t> bytes, std::vector<Palette>* palettes, std::string* error) {
    content::ByteReader r(bytes);
    auto magic = r.Bytes(kMagicSize);
    if (!r.ok() || std::memcmp(magic.data(), kMagic, kMagicSize) != 0) {
        *error = "not a texture-palette file (magic)";
        return false;
    }
    int32_t count = r.I32();
    if (!r.ok() || count <= 0) {
        *error = "palette count " + std::to_string(count) + " is not positive";
        return false;
    }
    palettes->clear();
    for (int32_t i = 0; i < count; ++i) {
        std::string where = "palette " + std::to_string(i) + ": ";
        Palette p;
        p.transparency = r.U32();
        p.forcedFilter = r.U32();
        p.disableAtCutOut = r.U32();
        p.forceFilter = r.U32();
        p.pseudoCutOut = r.U32();
        p.widthTrips = r.U32();
        p.heightTrips = r.U32();
        uint32_t blockLength = r.U32();
        if (!r.ok() || r.Left() < blockLength) {
            *error = where + "record runs past the end of the file";
            return false;
        }
        // A reader of its own keeps the image fields within the block. The outer reader has
        // already moved past it, so extra bytes after the pixels are skipped and the next record
        // starts in the right place.
        content::ByteReader block(r.Bytes(blockLength));
        p.imageWidth = block.U32();
        p.imageHeight = block.U32();
        p.frameWidth = block.U32();
        p.frameHeight = block.U32();
        if (!block.ok()) {
            *error = where + "image block shorter than its header";
            return false;
        }
        uint64_t pixelCount = static_cast<uint64_t>(p.imageWidth) * p.imageHeight;
        if (pixelCount * 4 > block.Left()) {
            *error = where + "image block shorter than its pixels";
            return false;
        }
        p.pixels.resize(static_cast<size_t>(pixelCount));
        for (auto& px : p.pixels) px = block.U32();
        palettes->push_back(std::move(p));
    }
    return true;
}

bool ReadFileFrom(const std::string& path, std::vector<Palette>* palettes, std::string* error) {
    std::ifstream f(path, std::ios::binary);
    if (!f) {
        *error = path + ": cannot open";
        return false;
    }
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    if (!ReadFile(bytes, palettes, error)) {
        *error = path + ": " + *error;
        return false;
    }
    return true;
}

}  // namespace texpal
