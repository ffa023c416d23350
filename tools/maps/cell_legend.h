// What each character of a description's grid stands for.
#pragma once
#include <cstdint>
#include <optional>

namespace maps {

// One table ties each grid character to the byte stored in the cell grid and, for objects, to an
// object type. LookUpCell turns a character into its entry, and IsWallKind groups the kinds that
// act as walls. The map compiler looks up every character twice: first to refuse unknown ones,
// then to fill the cells and the object list.
enum class CellKind { Floor, Void, Wall, MirrorWall, OneWay, Waypoint, Object };

// The kind decides which number matters. An Object entry has cell code 0, the same as floor, and
// its objectType goes into the object list; for the other kinds the cell code carries the meaning.
struct CellMeaning {
  char symbol;
  CellKind kind;
  uint8_t cellCode;     // the byte of the cell grid
  uint32_t objectType;  // for objects; 0 otherwise
  const char* what;
};

// Wall codes are block types: 38 a plain wall, 35 a mirror wall (material 1), 39-42 one-way
// walls passable upward, downward, leftward and rightward.
inline constexpr CellMeaning kLegend[] = {
    {'.', CellKind::Floor, 0, 0, "floor"},
    {' ', CellKind::Void, 38, 0, "void (a wall over the open pit)"},
    {'#', CellKind::Wall, 38, 0, "wall"},
    {'%', CellKind::MirrorWall, 35, 0, "mirror wall"},
    {'^', CellKind::OneWay, 39, 0, "one-way wall, passable upward"},
    {'v', CellKind::OneWay, 40, 0, "one-way wall, passable downward"},
    {'<', CellKind::OneWay, 41, 0, "one-way wall, passable leftward"},
    {'>', CellKind::OneWay, 42, 0, "one-way wall, passable rightward"},
    {'+', CellKind::Waypoint, 33, 0, "waypoint"},
    {'x', CellKind::Waypoint, 32, 0, "guard point of team 1"},
    {'y', CellKind::Waypoint, 31, 0, "guard point of team 2"},
    {'R', CellKind::Object, 0, 1, "spawn point of team 1"},
    {'B', CellKind::Object, 0, 2, "spawn point of team 2"},
    {'S', CellKind::Object, 0, 3, "free spawn point"},
    {'0', CellKind::Object, 0, 4, "BoltGun"},
    {'1', CellKind::Object, 0, 5, "Shotgun"},
    {'2', CellKind::Object, 0, 6, "PhangGun"},
    {'3', CellKind::Object, 0, 7, "RmpGun"},
    {'4', CellKind::Object, 0, 8, "HornetLauncher"},
    {'5', CellKind::Object, 0, 9, "RepeaterGun"},
    {'6', CellKind::Object, 0, 10, "Spass gun"},
    {'a', CellKind::Object, 0, 13, "ammunition for weapon 0"},
    {'b', CellKind::Object, 0, 14, "ammunition for weapon 1"},
    {'c', CellKind::Object, 0, 15, "ammunition for weapon 2"},
    {'e', CellKind::Object, 0, 16, "ammunition for weapon 3"},
    {'f', CellKind::Object, 0, 17, "ammunition for weapon 4"},
    {'g', CellKind::Object, 0, 18, "ammunition for weapon 5"},
    {'h', CellKind::Object, 0, 19, "ammunition for weapon 6"},
    {'k', CellKind::Object, 0, 22, "repair kit"},
    {'D', CellKind::Object, 0, 23, "strong drone"},
    {'d', CellKind::Object, 0, 24, "drone"},
    {'s', CellKind::Object, 0, 25, "shield"},
    {'Y', CellKind::Object, 0, 28, "orb base of team 2"},
    {'X', CellKind::Object, 0, 29, "orb base of team 1"},
    {'H', CellKind::Object, 0, 30, "repair pad"},
};

// Case matters: 's' is a shield and 'S' a spawn point, 'x' a guard point and 'X' an orb base. A
// character without an entry gives nullopt, so test the result before using it.
inline std::optional<CellMeaning> LookUpCell(char c) {
  for (const auto& m : kLegend)
    if (m.symbol == c) return m;
  return std::nullopt;
}

// Void belongs here because its cells hold code 38, the same as a plain wall.
inline bool IsWallKind(CellKind k) {
  return k == CellKind::Void || k == CellKind::Wall || k == CellKind::MirrorWall || k == CellKind::OneWay;
}

}  // namespace maps
