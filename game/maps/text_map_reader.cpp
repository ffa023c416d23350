/*
 * Reads a text-headed map from memory in one forward pass. One ByteReader is shared by the marker,
 * texture and layer steps, so they must run in that order, each starting on the byte where the one
 * before stopped. A step that fails writes the error text and returns false, which ends the chain.
 * The result is built in a local TextMapData and moved to the caller at the end, so a refused file
 * leaves the caller's map as it was.
 */
#include "game/maps/text_map_reader.h"

#include <charconv>

#include "formats/bytes/byte_reader.h"
#include "formats/map/map_fields.h"
#include "formats/tilemap/tilemap_records.h"
#include "game/maps/map_reader.h"

namespace {

// Longer than any texture name with its group id; a longer line is refused, never read on.
constexpr size_t kMaxLineBytes = kTextureNameBytes + 16;
constexpr int kMaxTextures = 255;
constexpr int kMaxLayers = 255;

// One line up to its '\n' (consumed), at most kMaxLineBytes long.
bool ReadLine(formats::ByteReader& in, std::string* line) {
  auto rest = in.Rest();
  size_t n = 0;
  while (n < rest.size() && n <= kMaxLineBytes && rest[n] != '\n') ++n;
  // Input that ends without a '\n' is refused just like a line over the limit, and in both cases
  // nothing has been consumed.
  if (n >= rest.size() || n > kMaxLineBytes) return false;
  line->assign(reinterpret_cast<const char*>(rest.data()), n);
  in.Take(n + 1);
  return true;
}

// The whole text has to be one decimal int. from_chars stops at the first foreign character, so
// "12x" or "12\r" fails the end check, and a value too large for int fails through ec. A leading
// '-' is accepted, so callers check the range themselves.
bool ParseNumber(std::string_view text, int* value) {
  if (text.empty()) return false;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), *value);
  return ec == std::errc() && end == text.data() + text.size();
}

class TextMapParse {
public:
  TextMapParse(std::string_view file, std::span<const uint8_t> bytes, std::string* error)
      : file_(file), in_(bytes), error_(error) {}

  bool Run(TextMapData* map) { return Marker() && Textures(map) && Layers(map); }

private:
  bool Fail(const std::string& what) {
    *error_ = file_ + ": " + what;
    return false;
  }
  // Reads one count line and bounds it, so the caller's loop runs at most `most` times. Zero is
  // valid and gives an empty list.
  bool Count(const char* what, int most, int* count) {
    std::string line;
    if (!ReadLine(in_, &line) || !ParseNumber(line, count) || *count < 0 || *count > most)
      return Fail(std::string(what) + ": not a number in 0-" + std::to_string(most));
    return true;
  }
  bool Marker() {
    std::string line;
    if (!ReadLine(in_, &line) || line != kTextMapMarker) return Fail("marker: not \"HXMC\"");
    return true;
  }
  bool Textures(TextMapData* map);
  bool Layers(TextMapData* map);

  std::string file_;
  formats::ByteReader in_;
  std::string* error_;
};

bool TextMapParse::Textures(TextMapData* map) {
  int count = 0;
  if (!Count("texture count", kMaxTextures, &count)) return false;
  for (int i = 0; i < count; ++i) {
    std::string what = "texture line " + std::to_string(i);
    std::string line, why;
    size_t space = 0;
    MapTexture t;
    // Splitting at the last space keeps spaces inside the name: "red rock.bmp 3" gives the name
    // "red rock.bmp" and group 3.
    if (!ReadLine(in_, &line) || (space = line.rfind(' ')) == std::string::npos ||
        !ParseNumber(std::string_view(line).substr(space + 1), &t.group))
      return Fail(what + ": not \"<name> <group id>\"");
    t.file = line.substr(0, space);
    if (t.file.size() >= kTextureNameBytes) return Fail(what + ": name too long");
    if (!CheckTextureName(t.file, &why)) return Fail(what + ": name " + why);
    map->textures.push_back(std::move(t));
  }
  return true;
}

bool TextMapParse::Layers(TextMapData* map) {
  int count = 0;
  if (!Count("layer count", kMaxLayers, &count)) return false;
  // The binary records start right after the count line's '\n'.
  for (int i = 0; i < count; ++i) {
    std::string what = "layer record " + std::to_string(i);
    auto bytes = in_.Take(kTextLayerRecordBytes);
    // ok() has to be tested before decoding, because after a short read there is no full record to
    // decode.
    if (!in_.ok()) return Fail(what + ": short read");
    MapLayer layer;
    formats::DecodeRecord(bytes, kTextLayerFields, &layer.record);
    int32_t length = layer.record.blobLength;
    // The signed test comes first, so a negative length is refused before the cast could turn it
    // into a huge size_t. Holding it to Left() means the Take below cannot run short.
    if (length < static_cast<int32_t>(tilemap::kMagicBytes) || static_cast<size_t>(length) > in_.Left())
      return Fail(what + ": blob length " + std::to_string(length) + " outside 48-" + std::to_string(in_.Left()));
    auto blob = in_.Take(static_cast<size_t>(length));
    std::string why;
    if (!CheckLayerBlob(layer.record, blob, &why)) return Fail(what + ": " + why);
    // The blob is a view into the input, so the layer takes its own copy and can outlive the
    // file's bytes.
    layer.blob.assign(blob.begin(), blob.end());
    map->layers.push_back(std::move(layer));
  }
  return true;
}

}  // namespace

bool ReadTextMap(std::string_view fileName, std::span<const uint8_t> bytes, TextMapData* map, std::string* error) {
  TextMapData parsed;
  TextMapParse parse(fileName, bytes, error);
  if (!parse.Run(&parsed)) return false;
  *map = std::move(parsed);
  return true;
}
