// The match's navigation grid: built from the map's cell grid when the map loads, its graphs
// freed when the match ends.
#include "game/game.h"

namespace {

constexpr int8_t kNavLinkRangeCells = 3;

}  // namespace

void Game::LoadNavGrid(const MapData& map) {
  navGrid.SetSightTest([this](WorldPoint from, WorldPoint to) {
    WorldPoint end = to;
    TraceResult result;
    return TraceSegment(from, &end, {to.x - from.x, to.y - from.y}, kTraceStopAtFirst, &result);
  });
  // A map without waypoint cells still gets its cell graph; the loader goes on either way.
  navGrid.Load(kNavLinkRangeCells, map.CellsAcross(), map.CellsDown(), map.cells);
}

void Game::FreeNavGrid() {
  navGrid.FreeWaypoints();
  navGrid.FreeNodes();
}
