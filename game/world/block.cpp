/*
 * Turns a map's block record into a wall object: its type selects the kind, and its centre, edges
 * and half sizes are copied as they stand.
 */
#include "game/world/block.h"

Block::Block(const BlockKind& kind)
    : GameObject(kKindBlock, kind.subtype, nullptr), material(kind.material), pass(kind.pass) {
  active = 1;
}

std::unique_ptr<Block> CreateBlock(const MapBlockRecord& record) {
  const auto kind = BlockKindOfMapType(record.type);
  // An unknown type allocates nothing; PlaceMapBlocks treats the null as failure.
  if (!kind) return nullptr;
  auto block = std::make_unique<Block>(*kind);
  block->x = record.centreX;
  block->y = record.centreY;
  block->top = record.top;
  block->left = record.left;
  block->bottom = record.bottom;
  block->right = record.right;
  block->halfWidth = record.halfWidth;
  block->halfHeight = record.halfHeight;
  return block;
}
