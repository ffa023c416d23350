// What a map block type (34-42) makes: the block's subtype, its material value and, for the
// one-way blocks, the direction in which they let things through.
#pragma once
#include <cstdint>
#include <optional>

#include "game/world/world_geometry.h"

struct BlockKind {
  uint32_t subtype = 0;
  uint32_t material = 0;  // 1: beams are mirrored and Spass shots stick
  WorldPoint pass;        // (0, 0) for blocks that stop everything
};

// Nothing for a type outside 34-42 (the map reader refuses those maps).
std::optional<BlockKind> BlockKindOfMapType(uint32_t mapType);

// A segment moving in direction passes a one-way block when it goes along the pass direction.
inline bool PassesOneWay(const BlockKind& kind, WorldPoint direction) {
  return direction.x * kind.pass.x + direction.y * kind.pass.y > 0;
}
