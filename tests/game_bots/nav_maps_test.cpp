// The grid of every generated map: it loads, and every waypoint finds a way to every other.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "game/bots/nav_grid.h"
#include "game/maps/map_reader.h"

namespace {

// Loads each generated map from the content directory and searches for a path between its
// waypoints, taking every ordered pair, so a way there without a way back is a failure too. Each
// waypoint is also paired with itself.
constexpr int8_t kLinkRangeCells = 3;

std::vector<std::filesystem::path> GeneratedMaps() {
  const char* dir = std::getenv("HEXARM_CONTENT_DIR");
  std::vector<std::filesystem::path> maps;
  // Without the variable the list is empty, and the test then fails instead of passing with
  // nothing checked.
  if (dir == nullptr) return maps;
  for (const auto& e : std::filesystem::directory_iterator(std::filesystem::path(dir) / "maps"))
    if (e.path().extension() == ".hxm") maps.push_back(e.path());
  return maps;
}

TEST(GeneratedMaps, EveryWaypointReachesEveryOther) {
  const auto maps = GeneratedMaps();
  ASSERT_FALSE(maps.empty());
  for (const auto& file : maps) {
    SCOPED_TRACE(file.filename().string());
    std::ifstream in(file, std::ios::binary);
    const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
    MapData map;
    std::string error;
    // An assertion failing here ends the whole test, so the remaining maps go unchecked.
    ASSERT_EQ(ReadMapFile(file.filename().string(), bytes, &map, &error), 1) << error;
    NavGrid grid;
    ASSERT_TRUE(grid.Load(kLinkRangeCells, map.CellsAcross(), map.CellsDown(), map.cells));
    ASSERT_GT(grid.WaypointCount(), 1u);
    int failures = 0;
    for (const NavWaypoint* a = grid.Waypoints(); a != nullptr; a = a->next)
      for (const NavWaypoint* b = grid.Waypoints(); b != nullptr; b = b->next)
        if (!grid.FindWaypointPath(a->cell, b->cell, 1) && ++failures <= 5)
          ADD_FAILURE() << "no path from (" << a->cell.column << ", " << a->cell.row << ") to (" << b->cell.column
                        << ", " << b->cell.row << ")";
    EXPECT_EQ(failures, 0);
  }
}

}  // namespace
