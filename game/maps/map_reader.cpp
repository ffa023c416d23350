/*
 * Parses a map file front to back: header, textures, layers with their blobs, cell grid, blocks,
 * objects. The sections share one byte reader, so each starts where the one before it ended, and
 * their order is the file's layout. Counts and grid size come from the header, which is therefore
 * checked first. The first refusal writes the message and ends the parse, and ReadMapFile hands
 * the map over only when every section passed.
 */
#include "game/maps/map_reader.h"

#include <cmath>

#include "formats/bytes/byte_reader.h"
#include "formats/map/map_fields.h"
#include "formats/tilemap/tilemap_records.h"
#include "game/maps/map_header.h"
#include "platform/files.h"

namespace {

constexpr size_t kBlobMagicBytes = tilemap::kMagicBytes;
constexpr size_t kBlobHeaderBytes = kBlobMagicBytes + tilemap::kHeaderBytes;
constexpr int32_t kMaxLayerTiles = 4096;
constexpr int32_t kMaxTilePixels = 4096;
constexpr uint32_t kFirstBlockType = 34, kLastBlockType = 42;

// Reads on, naming the file in every refusal.
class MapParse {
public:
  MapParse(std::string_view file, std::span<const uint8_t> bytes, std::string* error)
      : file_(file), in_(bytes), error_(error) {}

  int Run(MapData* map);

private:
  // Returns false so that a check can report and leave in one statement.
  bool Fail(const std::string& what) {
    *error_ = file_ + ": " + what;
    return false;
  }
  // Callers take an empty span as the failure, with the message already written. That works
  // because they ask for at least one byte.
  std::span<const uint8_t> Record(size_t bytes, const std::string& what) {
    auto r = in_.Take(bytes);
    if (!in_.ok()) Fail(what + ": short read");
    return r;
  }
  bool Textures(MapData* map);
  bool Layers(MapData* map);
  bool Cells(MapData* map);
  bool Blocks(MapData* map);
  bool Objects(MapData* map);
  bool CheckBlock(const MapBlockRecord& b, const MapHeader& h, const std::string& what);

  std::string file_;
  formats::ByteReader in_;
  std::string* error_;
};

int MapParse::Run(MapData* map) {
  std::string why;
  // The check looks at the remaining bytes without consuming them, which is why the header is
  // skipped separately below.
  int code = CheckMapHeaderBytes(in_.Rest(), &map->header, &why);
  if (code != kMapHeaderValid) {
    Fail(why);
    return code;
  }
  in_.Take(kMapHeaderBytes);
  // The && chain stops at the first section that fails, so no later section reads from a wrong
  // position or replaces the message.
  bool ok = Textures(map) && Layers(map) && Cells(map) && Blocks(map) && Objects(map);
  return ok ? 1 : -1;
}

bool MapParse::Textures(MapData* map) {
  for (size_t i = 0; i < map->header.textureCount; ++i) {
    std::string what = "texture entry " + std::to_string(i);
    auto bytes = Record(kTextureEntryBytes, what);
    if (bytes.empty()) return false;
    MapTexture t;
    formats::DecodeRecord(bytes, kTextureFields, &t);
    std::string why;
    // The name is checked before the entry is stored, so the map's texture list holds only
    // accepted names.
    if (!CheckTextureName(t.file, &why)) return Fail(what + ": name " + why);
    map->textures.push_back(std::move(t));
  }
  return true;
}

bool MapParse::Layers(MapData* map) {
  for (size_t i = 0; i < map->header.layerCount; ++i) {
    std::string what = "layer record " + std::to_string(i);
    auto bytes = Record(kLayerRecordBytes, what);
    if (bytes.empty()) return false;
    MapLayer layer;
    formats::DecodeRecord(bytes, kLayerFields, &layer.record);
    int32_t length = layer.record.blobLength;
    // The length is signed. The first comparison catches negative values, so the cast in the
    // second cannot turn one into a huge size.
    if (length < static_cast<int32_t>(kBlobMagicBytes) || static_cast<size_t>(length) > in_.Left())
      return Fail(what + ": blob length " + std::to_string(length) + " outside 48-" + std::to_string(in_.Left()));
    auto blob = in_.Take(static_cast<size_t>(length));
    std::string why;
    if (!CheckLayerBlob(layer.record, blob, &why)) return Fail(what + ": " + why);
    layer.blob.assign(blob.begin(), blob.end());
    // A later flagged layer replaces an earlier one: with flags on layers 0 and 2, mainLayer ends
    // as 2.
    if (layer.record.mainLayer != 0) map->mainLayer = static_cast<int>(i);
    map->layers.push_back(std::move(layer));
  }
  // mainLayer starts at -1, so this also refuses a map with no layers at all.
  if (map->mainLayer < 0) return Fail("layer records: no main layer");
  return true;
}

bool MapParse::Cells(MapData* map) {
  const size_t across = static_cast<size_t>(map->CellsAcross());
  const size_t down = static_cast<size_t>(map->CellsDown());
  auto bytes = Record(across * down, "cell grid");
  if (bytes.empty()) return false;
  // The buffer always has its full size, and cells beyond the map's edge stay 0.
  map->cells.assign(static_cast<size_t>(kCellBufferSide) * kCellBufferSide, 0);
  for (size_t row = 0; row < down; ++row) {
    for (size_t column = 0; column < across; ++column) {
      // Rows are packed in the file but kCellBufferSide apart in memory. In a map 14 cells across,
      // column 3 of row 2 moves from byte 2 * 14 + 3 = 31 to 2 * 150 + 3 = 303.
      uint8_t v = bytes[row * across + column];
      // Block cells are walls to the navigation grid.
      map->cells[row * kCellBufferSide + column] = v >= kFirstBlockCell ? kCellWall : v;
    }
  }
  return true;
}

// Ties a block to the sector it names: the sector must lie in the grid and the box inside that
// sector's square. The centre and half sizes are only checked to be finite, not compared with the
// edges.
bool MapParse::CheckBlock(const MapBlockRecord& b, const MapHeader& h, const std::string& what) {
  if (b.type < kFirstBlockType || b.type > kLastBlockType)
    return Fail(what + ": type " + std::to_string(b.type) + " outside 34-42");
  if (b.sectorColumn >= h.sectorsAcross || b.sectorRow >= h.sectorsDown)
    return Fail(what + ": sector column " + std::to_string(b.sectorColumn) + " or row " + std::to_string(b.sectorRow) +
                " outside the grid");
  // Bottom is the smaller y: a block in sector row 1 must have its bottom at kSectorPixels or
  // above and its top at no more than twice that.
  const float left = static_cast<float>(b.sectorColumn) * kSectorPixels;
  const float bottom = static_cast<float>(b.sectorRow) * kSectorPixels;
  for (float v : {b.top, b.left, b.bottom, b.right, b.centreX, b.centreY, b.halfWidth, b.halfHeight})
    if (!std::isfinite(v)) return Fail(what + ": box is not a number");
  // Written as negated comparisons so that the order of the edges is checked too.
  if (!(b.left >= left && b.right <= left + kSectorPixels && b.left <= b.right && b.bottom >= bottom &&
        b.top <= bottom + kSectorPixels && b.bottom <= b.top))
    return Fail(what + ": box lies outside its sector");
  return true;
}

bool MapParse::Blocks(MapData* map) {
  for (size_t i = 0; i < map->header.blockCount; ++i) {
    std::string what = "block record " + std::to_string(i);
    auto bytes = Record(kBlockRecordBytes, what);
    if (bytes.empty()) return false;
    MapBlockRecord b;
    formats::DecodeRecord(bytes, kBlockFields, &b);
    if (!CheckBlock(b, map->header, what)) return false;
    map->blocks.push_back(b);
  }
  return true;
}

bool MapParse::Objects(MapData* map) {
  for (size_t i = 0; i < map->header.objectCount; ++i) {
    std::string what = "object record " + std::to_string(i);
    auto bytes = Record(kObjectRecordBytes, what);
    if (bytes.empty()) return false;
    MapObjectRecord o;
    formats::DecodeRecord(bytes, kObjectFields, &o);
    // Column and row are unsigned, so the upper bound is enough. The object's type is not judged
    // here, since whether it is accepted depends on the game type; CheckMapObjects does that.
    if (o.column >= static_cast<uint32_t>(map->CellsAcross()) || o.row >= static_cast<uint32_t>(map->CellsDown()))
      return Fail(what + ": cell " + std::to_string(o.column) + "," + std::to_string(o.row) + " outside the map");
    map->objects.push_back(o);
  }
  return true;
}

bool PositiveUpTo(int32_t v, int32_t most) { return v >= 1 && v <= most; }

}  // namespace

bool CheckTextureName(const std::string& name, std::string* error) {
  if (name.empty()) {
    *error = "is empty";
    return false;
  }
  // The name must be a plain file name. The search for ".." matches anywhere, so "a..b" is refused
  // as well.
  if (name.find_first_of("\\/:") != std::string::npos || name.find("..") != std::string::npos) {
    *error = "\"" + name + "\" holds a separator or \"..\"";
    return false;
  }
  std::string why;
  // The platform check gets the name with its folder in front, so it judges the joined path and
  // not the bare name.
  if (!plat::CheckDataPath("textures\\" + name, &why)) {
    *error = "\"" + name + "\": " + why;
    return false;
  }
  return true;
}

// The order matters: the sizes are bounded before they are multiplied, and the blob's length is
// tested before its magic and header are read. The caller guarantees only enough bytes for the
// magic.
bool CheckLayerBlob(const MapLayerRecord& record, std::span<const uint8_t> blob, std::string* error) {
  if (!PositiveUpTo(record.width, kMaxLayerTiles) || !PositiveUpTo(record.height, kMaxLayerTiles) ||
      !PositiveUpTo(record.tileWidth, kMaxTilePixels) || !PositiveUpTo(record.tileHeight, kMaxTilePixels)) {
    *error = "size " + std::to_string(record.width) + "x" + std::to_string(record.height) + " tiles of " +
             std::to_string(record.tileWidth) + "x" + std::to_string(record.tileHeight) + " out of range";
    return false;
  }
  if (blob.size() < kBlobHeaderBytes) {
    *error = "blob shorter than its header";
    return false;
  }
  for (size_t i = 0; i < kBlobMagicBytes; ++i) {
    if (blob[i] != static_cast<uint8_t>(tilemap::kMagic[i])) {
      *error = "blob is not a tile map";
      return false;
    }
  }
  tilemap::BlobHeader header;
  formats::DecodeRecord(blob.subspan(kBlobMagicBytes, tilemap::kHeaderBytes), tilemap::kHeaderFields, &header);
  const int32_t width = header.width;
  const int32_t height = header.height;
  // All four sizes are stored twice, in the layer record and in the blob, and both copies must
  // match.
  if (width != record.width || height != record.height || header.tileWidth != record.tileWidth ||
      header.tileHeight != record.tileHeight) {
    *error = "size disagrees with its blob header";
    return false;
  }
  // The engine sizes the layer's tiles from the record before it reads the blob, so a blob
  // that cannot hold a record for every tile would let a small file claim a huge layer.
  const int64_t tiles = int64_t{width} * height;
  // A layer of 100 x 50 tiles must state exactly 5000. The product is formed in 64 bits.
  if (header.count != tiles) {
    *error = "blob tile count is not " + std::to_string(width) + " x " + std::to_string(height);
    return false;
  }
  // Dividing the bytes left counts whole tile records, so a partial record at the end does not
  // count as a tile. Bytes beyond the needed records are accepted. The subtraction cannot wrap
  // because the length was tested above.
  if ((blob.size() - kBlobHeaderBytes) / tilemap::kTileRecordBytes < static_cast<uint64_t>(tiles)) {
    *error = "blob ends before its " + std::to_string(tiles) + " tiles";
    return false;
  }
  return true;
}

// Parsing fills a local map that is moved out only on success, so a refused file leaves the
// caller's map as it was.
int ReadMapFile(std::string_view fileName, std::span<const uint8_t> bytes, MapData* map, std::string* error) {
  MapData parsed;
  MapParse parse(fileName, bytes, error);
  int code = parse.Run(&parsed);
  if (code == 1) *map = std::move(parsed);
  return code;
}
