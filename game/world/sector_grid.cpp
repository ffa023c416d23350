/*
 * Builds the table of sectors row by row, each with its rectangle and neighbour indexes worked out
 * once, so later lookups only read.
 */
#include "game/world/sector_grid.h"

namespace {

// At most 100 sectors, so the highest index, 99, fits both the byte id and the signed neighbour
// entries.
constexpr int kMostSectorsPerSide = 10;
constexpr int kNeighbourSteps[8][2] = {{0, -1}, {-1, -1}, {-1, 0}, {-1, 1}, {0, 1}, {1, 1}, {1, 0}, {1, -1}};

}  // namespace

bool SectorGrid::Create(int across, int down) {
  Free();
  if (across < 1 || down < 1 || across > kMostSectorsPerSide || down > kMostSectorsPerSide) return false;
  across_ = across;
  down_ = down;
  cells_.resize(static_cast<size_t>(across * down));
  for (int i = 0; i < Count(); ++i) {
    SectorCell& s = cells_[static_cast<size_t>(i)];
    const int column = i % across, row = i / across;
    s.id = static_cast<uint8_t>(i);
    // Edges go top, left, bottom, right. In a grid 4 across, index 6 is column 2, row 1: top 1260,
    // left 1260, bottom 630, right 1890.
    s.rect = {kSectorSidePixels * static_cast<float>(row + 1), kSectorSidePixels * static_cast<float>(column),
              kSectorSidePixels * static_cast<float>(row), kSectorSidePixels * static_cast<float>(column + 1)};
    for (int n = 0; n < 8; ++n) {
      const int c = column + kNeighbourSteps[n][0], r = row + kNeighbourSteps[n][1];
      // Column and row are tested separately: column -1 of row 1 would otherwise become index 3,
      // the far end of the row below.
      s.neighbours[n] = c < 0 || r < 0 || c >= across || r >= down ? int8_t{-1} : static_cast<int8_t>(r * across + c);
    }
  }
  return true;
}

const SectorCell* SectorGrid::At(int index) const {
  return index >= 0 && index < Count() ? &cells_[static_cast<size_t>(index)] : nullptr;
}
