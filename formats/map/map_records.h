// The records of a compiled map file ("HEXARM", version 2) and its grid units: a 56-byte
// header, 256-byte texture entries, 80-byte layer records each followed by its tile-map blob,
// the cell grid, 60-byte block records and 16-byte object records. The text-headed sample map
// carries 116-byte layer records instead.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

inline constexpr char kMapMagic[] = "HEXARM";  // compared with its terminator
inline constexpr char kTextMapMarker[] = "HXMC";
inline constexpr uint8_t kMapVersion = 2;

inline constexpr size_t kMapHeaderBytes = 56;
inline constexpr size_t kMapNameBytes = 32;
inline constexpr size_t kTextureEntryBytes = 256;
inline constexpr size_t kTextureNameBytes = 252;
inline constexpr size_t kLayerRecordBytes = 80;
inline constexpr size_t kBlockRecordBytes = 60;
inline constexpr size_t kObjectRecordBytes = 16;
inline constexpr size_t kTextLayerRecordBytes = 116;

inline constexpr int kCellPixels = 45;
inline constexpr int kSectorCells = 14;
inline constexpr int kSectorPixels = kCellPixels * kSectorCells;
inline constexpr uint8_t kCellWall = 24;
inline constexpr uint8_t kFirstBlockCell = 34;

struct MapHeader {
  std::string name;
  uint8_t version = 0;
  uint8_t minPlayers = 0;
  uint8_t maxPlayers = 0;
  uint32_t listFlag = 0;
  uint8_t textureCount = 0;
  uint8_t layerCount = 0;
  uint8_t sectorsAcross = 0;
  uint8_t sectorsDown = 0;
  uint16_t blockCount = 0;
  uint16_t objectCount = 0;
};

struct MapTexture {
  std::string file;  // the name inside "textures\"
  int32_t group = 0;
};

struct MapLayerRecord {
  int32_t width = 0;
  int32_t height = 0;
  int32_t tileWidth = 0;
  int32_t tileHeight = 0;
  float driftX = 0, driftY = 0;
  uint32_t mainLayer = 0;
  int32_t wrap = 0;
  int32_t blobLength = 0;
  float cameraX = 0, cameraY = 0;
};

struct MapLayer {
  MapLayerRecord record;
  std::vector<uint8_t> blob;  // the tile-map blob, handed to the engine as it stands
};

struct MapBlockRecord {
  float top = 0, left = 0, bottom = 0, right = 0;
  uint32_t type = 0;
  float centreX = 0, centreY = 0;
  float halfWidth = 0, halfHeight = 0;
  uint32_t sectorColumn = 0, sectorRow = 0;
};

struct MapObjectRecord {
  uint32_t type = 0;
  uint32_t column = 0;
  uint32_t row = 0;
};
