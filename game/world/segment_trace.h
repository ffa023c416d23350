// Traces of a segment through the blocks of the sectors it crosses, and the block overlap
// test of an object's box.
#pragma once
#include <cstdint>
#include <functional>

#include "game/world/sector_lists.h"
#include "game/world/world_geometry.h"

struct TraceResult {
  WorldPoint hit;
  uint8_t oneWay = 0;  // the segment met a one-way block
  uint32_t subtype = 0;
  uint32_t material = 0;
};

inline constexpr uint32_t kTraceStopAtFirst = 1;
inline constexpr uint32_t kTraceOneWay = 2;
inline constexpr uint32_t kTraceOneWayMark = 4;

// True when nothing blocks start-end. Without kTraceStopAtFirst, *end becomes the nearest
// entry point of a blocking block. A sector outside the grid counts as blocked.
bool TraceSegment(SectorLists& sectors, float mapWidth, float mapHeight, WorldPoint start, WorldPoint* end,
                  WorldPoint direction, uint32_t flags, TraceResult* result);

// True when the object's box overlaps a block of the sectors of its corners.
bool OverlapsBlock(SectorLists& sectors, const GameObject& object);

// Calls visit on each block of the sectors of the object's corners that its box overlaps (the
// box as it stands in top, left, bottom and right, the overlap by position and half sizes),
// until visit returns true; true when it did.
using BlockVisitor = std::function<bool(GameObject& block)>;
bool ForEachOverlappingBlock(SectorLists& sectors, const GameObject& object, const BlockVisitor& visit);
