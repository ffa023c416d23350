/*
 * Finds what a straight segment runs into among the blocks of a few sectors, and which blocks an
 * object's box overlaps. A trace picks up to three sectors, walks their static objects and pulls
 * its end back at a hit, so later blocks meet a shorter segment. The overlap search gathers the
 * sectors of the box's corners instead and hands matching blocks to a visitor. Nothing is kept
 * between calls.
 */
#include "game/world/segment_trace.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <span>

#include "game/world/block.h"

namespace {

// Negative coordinates become 0 and those beyond the size become size - 1: in a map 4000 wide, x
// 5000 gives 3999.
WorldPoint ClampIntoMap(WorldPoint p, float width, float height) {
  auto clamp = [](float v, float size) { return v < 0 ? 0.0f : v > size ? size - 1 : v; };
  return {clamp(p.x, width), clamp(p.y, height)};
}

// At most three sectors, kept in place: traces run many times a frame and never allocate.
struct SectorIds {
  std::array<int, 3> ids{};
  size_t count = 0;
  // The caller must stay within three ids; SectorsToSearch adds the start, the end and at most one
  // neighbour.
  void Add(int id) { ids[count++] = id; }
  std::span<const int> All() const { return {ids.data(), count}; }
};

// The sectors a segment may meet blocks in: its start's, its end's, and the first neighbour
// of the start that the segment enters.
SectorIds SectorsToSearch(const SectorGrid& grid, WorldPoint start, WorldPoint end) {
  SectorIds list;
  const int startSector = SectorOfPoint(start.x, start.y + 1, grid.Across(), grid.Down());
  const int endSector = grid.SectorOf(end);
  list.Add(startSector);
  if (startSector == endSector) return list;
  list.Add(endSector);
  if (const SectorCell* s = grid.At(startSector)) {
    for (int8_t n : s->neighbours) {
      // A negative entry names no sector, and the end's sector is already listed; adding it again
      // would walk its blocks twice.
      if (n < 0 || n == endSector) continue;
      WorldPoint at;
      if (ClipSegmentToBox(start, end, grid.At(n)->rect, &at, true)) {
        list.Add(n);
        break;
      }
    }
  }
  return list;
}

}  // namespace

bool TraceSegment(SectorLists& sectors, float mapWidth, float mapHeight, WorldPoint start, WorldPoint* end,
                  WorldPoint direction, uint32_t flags, TraceResult* result) {
  start = ClampIntoMap(start, mapWidth, mapHeight);
  WorldPoint stop = ClampIntoMap(*end, mapWidth, mapHeight);
  const bool honourOneWay = (flags & (kTraceOneWay | kTraceOneWayMark)) != 0;
  bool clear = true;
  result->oneWay = 0;
  const SectorIds searched = SectorsToSearch(sectors.Grid(), start, stop);
  for (int id : searched.All()) {
    ObjectList* list = sectors.ListOf(id);
    if (list == nullptr) return false;
    const uint8_t sectorId = static_cast<uint8_t>(id);
    for (GameObject* o = list->FindFirstStatic(sectorId); o != nullptr; o = ObjectList::LinksOf(o, sectorId)->next) {
      if (o->kind != kKindBlock) continue;
      const Block* block = static_cast<const Block*>(o);
      WorldPoint entry;
      if (!ClipSegmentToBox(start, stop, block->Box(), &entry, true)) continue;
      if (block->OneWay() && honourOneWay) {
        // A positive dot product means travel along the pass direction: direction (1, 0) with pass
        // (1, 0) gives 1 and goes through, (-1, 0) gives -1 and is blocked, as is 0.
        const bool passes = direction.x * block->pass.x + direction.y * block->pass.y > 0;
        if (passes || (flags & kTraceOneWayMark) != 0) result->oneWay = 1;
        if (passes) continue;
      }
      clear = false;
      result->hit = entry;
      result->subtype = block->subtype;
      result->material = block->material;
      // This hit is the first in list order, not necessarily the nearest, and *end keeps the
      // caller's value.
      if ((flags & kTraceStopAtFirst) != 0) return false;
      // Shortening the segment leaves the nearest hit at the end: on a run from 0 to 100, a block
      // entered at 60 moves stop to 60, one at 80 then misses, and one at 30 moves it to 30.
      stop = entry;
    }
  }
  // With no hit this still stores the end as clamped into the map.
  if ((flags & kTraceStopAtFirst) == 0) *end = stop;
  return clear;
}

bool ForEachOverlappingBlock(SectorLists& sectors, const GameObject& object, const BlockVisitor& visit) {
  const SectorGrid& grid = sectors.Grid();
  int found[4];
  int count = 0;
  for (WorldPoint corner : {WorldPoint{object.left, object.top}, WorldPoint{object.right, object.top},
                            WorldPoint{object.right, object.bottom}, WorldPoint{object.left, object.bottom}}) {
    const int id = grid.SectorOf(corner);
    if (std::find(found, found + count, id) == found + count) found[count++] = id;
  }
  for (int i = count - 1; i >= 0; --i) {
    ObjectList* list = sectors.ListOf(found[i]);
    // A sector without a list is skipped here, whereas in TraceSegment it ends the trace as
    // blocked.
    if (list == nullptr) continue;
    const uint8_t sectorId = static_cast<uint8_t>(found[i]);
    // The next link is read after visit returns, so a visitor that returns false must leave the
    // block linked in this list.
    for (GameObject* o = list->FindFirstStatic(sectorId); o != nullptr; o = ObjectList::LinksOf(o, sectorId)->next)
      if (o->kind == kKindBlock && object.BoxOverlap(*o) && visit(*o)) return true;
  }
  return false;
}

bool OverlapsBlock(SectorLists& sectors, const GameObject& object) {
  return ForEachOverlappingBlock(sectors, object, [](GameObject&) { return true; });
}
