#include "game/world/map_blocks.h"

#include "game/world/block.h"

bool PlaceMapBlocks(const MapData& map, SectorLists& sectors, ObjectList& objects) {
  const int across = sectors.Grid().Across();
  for (const MapBlockRecord& record : map.blocks) {
    // The reader has checked column and row against the grid; they are checked again here
    // because the grid may have been made for another map.
    if (record.sectorColumn >= static_cast<uint32_t>(across) ||
        record.sectorRow >= static_cast<uint32_t>(sectors.Grid().Down()))
      return false;
    const int sector = static_cast<int>(record.sectorRow) * across + static_cast<int>(record.sectorColumn);
    std::unique_ptr<Block> block = CreateBlock(record);
    ObjectList* list = sectors.ListOf(sector);
    if (!block || list == nullptr) return false;
    Block* placed = block.release();
    objects.Insert(placed, kMainChain);
    list->Insert(placed, static_cast<uint8_t>(sector));
  }
  return true;
}
