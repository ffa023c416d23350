// Navigation grids for the search tests and the search benchmark: cell codes in rows of the
// grid's buffer side, with the two ends of the query each shape poses.
#pragma once
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "game/bots/nav_cell.h"
#include "game/bots/nav_grid.h"

inline void PrintTo(NavCell c, std::ostream* os) { *os << "(" << c.column << ", " << c.row << ")"; }

struct NavShape {
  std::string name;
  int32_t width = 0, height = 0;
  std::vector<uint8_t> cells;  // kNavGridSide rows of kNavGridSide bytes
  NavCell start, goal;

  uint8_t& At(NavCell c) { return cells[static_cast<size_t>(c.row) * kNavGridSide + static_cast<size_t>(c.column)]; }
  uint8_t At(NavCell c) const {
    return cells[static_cast<size_t>(c.row) * kNavGridSide + static_cast<size_t>(c.column)];
  }
};

// Text art, the first line the top row: '#' wall, '.' floor, '+' waypoint, 'S' and 'G' the
// start and goal on floor, 's' and 'g' the start and goal on waypoints, 'X' both on one floor cell.
NavShape NavShapeFromArt(const std::vector<std::string>& art);

enum class NavShapeKind { OpenField, OneWall, UTrap, Serpentine, Unreachable, SameCell };
inline constexpr NavShapeKind kNavShapeKinds[] = {NavShapeKind::OpenField,   NavShapeKind::OneWall,
                                                  NavShapeKind::UTrap,       NavShapeKind::Serpentine,
                                                  NavShapeKind::Unreachable, NavShapeKind::SameCell};
const char* NavShapeName(NavShapeKind kind);
// A square grid of the given side (14-150) with walls around its edge.
NavShape MakeNavShape(NavShapeKind kind, int32_t side);

// A sight test that is blocked wherever the segment passes through a wall cell of the shape.
NavSightTest WallSight(const NavShape& shape);
// Loads the shape with the game's link range of 3 cells.
bool LoadShape(NavGrid& grid, const NavShape& shape);
