// The compiled map file as the content tools hold it: header, texture entries, layers with
// their tile-map blobs, the cell grid, block records and object records; and the text-headed
// sample map.
#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "formats/map/map_records.h"

namespace maps {

inline constexpr uint8_t kVersion = ::kMapVersion;
inline constexpr int kCellPixels = ::kCellPixels;
inline constexpr int kSectorCells = ::kSectorCells;
inline constexpr int kSectorPixels = ::kSectorPixels;
inline constexpr size_t kHeaderSize = ::kMapHeaderBytes;
inline constexpr size_t kTextureEntrySize = ::kTextureEntryBytes;
inline constexpr size_t kLayerRecordSize = ::kLayerRecordBytes;
inline constexpr size_t kBlockRecordSize = ::kBlockRecordBytes;
inline constexpr size_t kObjectRecordSize = ::kObjectRecordBytes;
inline constexpr size_t kTextLayerRecordSize = ::kTextLayerRecordBytes;

// Cell codes of the grid.
inline constexpr uint8_t kCellFloor = 0;
inline constexpr uint8_t kCellWall = ::kCellWall;
inline constexpr uint8_t kCellGuardTeam2 = 31;
inline constexpr uint8_t kCellGuardTeam1 = 32;
inline constexpr uint8_t kCellWaypoint = 33;

// Object types.
inline constexpr uint32_t kSpawnTeam1 = 1, kSpawnTeam2 = 2, kSpawnFree = 3;
inline constexpr uint32_t kOrbBaseTeam2 = 28, kOrbBaseTeam1 = 29, kRepairPad = 30;

// The file's header with the magic it starts with, and the values a new map starts from.
struct Header : MapHeader {
  std::string magic = kMapMagic;
  Header() {
    version = kVersion;
    minPlayers = 2;
    maxPlayers = 8;
    sectorsAcross = 1;
    sectorsDown = 1;
  }
};

using TextureEntry = ::MapTexture;
using LayerRecord = ::MapLayerRecord;
using Layer = ::MapLayer;
using BlockRecord = ::MapBlockRecord;
using ObjectRecord = ::MapObjectRecord;

struct MapFile {
  Header header;
  std::vector<TextureEntry> textures;
  std::vector<Layer> layers;
  std::vector<uint8_t> cells;  // (down x 14) rows of (across x 14), row 0 at the bottom
  std::vector<BlockRecord> blocks;
  std::vector<ObjectRecord> objects;

  int CellsAcross() const { return header.sectorsAcross * kSectorCells; }
  int CellsDown() const { return header.sectorsDown * kSectorCells; }
  uint8_t Cell(int column, int row) const { return cells[static_cast<size_t>(row * CellsAcross() + column)]; }
};

// Writes the counts of the header from the vectors.
std::vector<uint8_t> Write(const MapFile& map);
bool Read(std::span<const uint8_t> bytes, MapFile* map, std::string* error);

// The text-headed sample map: only textures and layers.
struct TextMap {
  std::vector<TextureEntry> textures;
  std::vector<Layer> layers;  // record width, height and tile sizes are used
};
std::vector<uint8_t> WriteText(const TextMap& map);
bool ReadText(std::span<const uint8_t> bytes, TextMap* map, std::string* error);

}  // namespace maps
