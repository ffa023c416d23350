/*
 * Turns wall cells into rectangles by sweeping the rows from the bottom up. RowRuns cuts a row
 * into runs, DeriveBlocks stacks each on a matching run that ended one row below, and ToRecord
 * converts the finished ones to pixels.
 */
#include "tools/maps/map_blocks.h"

namespace maps {
namespace {

struct Run {
  int c0, c1, r0, r1;  // inclusive cells
  uint8_t code;
};

std::vector<Run> RowRuns(const MapFile& m, int row) {
  std::vector<Run> runs;
  int across = m.CellsAcross();
  for (int c = 0; c < across;) {
    uint8_t code = m.Cell(c, row);
    if (!IsBlockCell(code)) {
      ++c;
      continue;
    }
    int end = c;
    while (end + 1 < across && m.Cell(end + 1, row) == code && (end + 1) % kSectorCells != 0) ++end;
    runs.push_back({c, end, row, row, code});
    c = end + 1;
  }
  return runs;
}

BlockRecord ToRecord(const Run& r) {
  BlockRecord b;
  b.left = static_cast<float>(r.c0 * kCellPixels);
  // The last cell is inclusive, hence the + 1: cells 3 to 5 span 3 * kCellPixels to 6 *
  // kCellPixels.
  b.right = static_cast<float>((r.c1 + 1) * kCellPixels);
  b.bottom = static_cast<float>(r.r0 * kCellPixels);
  b.top = static_cast<float>((r.r1 + 1) * kCellPixels);
  b.type = r.code;
  b.centreX = (b.left + b.right) / 2;
  b.centreY = (b.bottom + b.top) / 2;
  b.halfWidth = (b.right - b.left) / 2;
  b.halfHeight = (b.top - b.bottom) / 2;
  b.sectorColumn = static_cast<uint32_t>(r.c0 / kSectorCells);
  b.sectorRow = static_cast<uint32_t>(r.r0 / kSectorCells);
  return b;
}

}  // namespace

std::vector<BlockRecord> DeriveBlocks(const MapFile& m) {
  std::vector<Run> open;  // runs that may still grow upward
  std::vector<Run> done;
  for (int row = 0; row < m.CellsDown(); ++row) {
    std::vector<Run> next;
    for (const Run& r : RowRuns(m, row)) {
      bool grown = false;
      if (row % kSectorCells != 0) {
        for (Run& o : open) {
          if (o.c0 == r.c0 && o.c1 == r.c1 && o.code == r.code && o.r1 == row - 1) {
            o.r1 = row;
            next.push_back(o);
            // Zero is free as a marker because runs only hold codes 34 to 42. Without it the loop
            // below would also finish the old, shorter copy.
            o.code = 0;  // taken over
            grown = true;
            break;
          }
        }
      }
      if (!grown) next.push_back(r);
    }
    for (const Run& o : open)
      if (o.code != 0) done.push_back(o);
    open = std::move(next);
  }
  // Runs that reach the top row are still open here.
  done.insert(done.end(), open.begin(), open.end());
  std::vector<BlockRecord> blocks;
  for (const Run& r : done) blocks.push_back(ToRecord(r));
  return blocks;
}

}  // namespace maps
