// A static wall piece of the map: always active, filed in the one sector its record names.
#pragma once
#include <cstdint>
#include <memory>

#include "game/maps/map_records.h"
#include "game/objects/game_object.h"
#include "game/world/block_kinds.h"

class Block : public GameObject {
public:
  explicit Block(const BlockKind& kind);

  uint32_t material = 0;
  WorldPoint pass;
  bool OneWay() const { return subtype >= 3 && subtype <= 6; }
  WorldBox Box() const { return {top, left, bottom, right}; }
};

// Null for a record whose type makes no block.
std::unique_ptr<Block> CreateBlock(const MapBlockRecord& record);
