// The records of a map file as the game holds them once read and checked.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "formats/map/map_records.h"

inline constexpr int kMaxSectorsPerSide = 10;
// The loader's cell buffer (as the navigation grid takes it) has rows of this many cells; a
// map of 10 x 10 sectors (140 cells a side) is the largest that fits.
inline constexpr int kCellBufferSide = 150;
static_assert(kMaxSectorsPerSide * kSectorCells <= kCellBufferSide);

struct MapData {
  MapHeader header;
  std::vector<MapTexture> textures;
  std::vector<MapLayer> layers;
  int mainLayer = -1;  // the last layer whose main-layer flag is set
  // kCellBufferSide rows of kCellBufferSide bytes, block cells already turned into walls.
  std::vector<uint8_t> cells;
  std::vector<MapBlockRecord> blocks;
  std::vector<MapObjectRecord> objects;

  int CellsAcross() const { return header.sectorsAcross * kSectorCells; }
  int CellsDown() const { return header.sectorsDown * kSectorCells; }
  uint8_t Cell(int column, int row) const {
    return cells[static_cast<size_t>(row) * kCellBufferSide + static_cast<size_t>(column)];
  }
};
