/*
 * Looks up a block type by its distance from the first type, so the order of the table's rows is
 * the mapping itself.
 */
#include "game/world/block_kinds.h"

namespace {

constexpr uint32_t kFirstMapType = 34;
constexpr BlockKind kKinds[] = {
    {2, 2, {0, 0}}, {2, 1, {0, 0}},  {1, 2, {0, 0}},  {1, 1, {0, 0}}, {0, 2, {0, 0}},
    {3, 2, {0, 1}}, {4, 2, {0, -1}}, {5, 2, {-1, 0}}, {6, 2, {1, 0}},
};

}  // namespace

std::optional<BlockKind> BlockKindOfMapType(uint32_t mapType) {
  // Type 42 gives row 8, the last; 43 gives 9 and is refused.
  if (mapType < kFirstMapType || mapType - kFirstMapType >= std::size(kKinds)) return std::nullopt;
  return kKinds[mapType - kFirstMapType];
}
