// Every generated map is read back with the tools' own readers and checked against what the
// game's loader, sector grid and bots rely on.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>

#include "formats/map/map_file.h"
#include "formats/texpal/palettes.h"
#include "formats/tilemap/tilemap_blob.h"
#include "tests/content/content_dir.h"
#include "tools/maps/map_blocks.h"

namespace {

using maps::MapFile;

// Counted in cells and inclusive: a waypoint three steps away is linked, one four steps away is
// not.
constexpr int kNavLinkRange = 3;

// EXPECT records a failed read under the file's name but does not stop the test, so the caller
// goes on with whatever the reader left in m. ASSERT cannot be used here because the function
// returns a value.
MapFile LoadMap(const std::string& file) {
  MapFile m;
  std::string error;
  EXPECT_TRUE(maps::Read(ReadContent(ContentPath("maps/" + file)), &m, &error)) << file << ": " << error;
  return m;
}

// Bare file names in whatever order the directory yields them, so no test may depend on the order.
// The name count in the first test is what stops the other loops from passing on an empty folder.
std::vector<std::string> MapFiles() {
  std::vector<std::string> files;
  for (const auto& e : std::filesystem::directory_iterator(ContentPath("maps")))
    if (e.path().extension() == ".hxm") files.push_back(e.path().filename().string());
  return files;
}

// The range half starts just above the waypoint codes 31 to 33, so it leaves those cells open to
// walk on.
bool IsWall(uint8_t code) { return code == maps::kCellWall || code >= 34; }

// The bots' waypoint graph: each waypoint sees the first waypoint within three cells in each of
// the eight directions, unless a wall or the map's edge comes first.
std::vector<std::vector<size_t>> WaypointLinks(const MapFile& m, std::vector<std::pair<int, int>>* points) {
  // Looks a cell up by position, so the walk below can tell at once whether it has stepped on a
  // waypoint, and which one.
  std::map<std::pair<int, int>, size_t> index;
  for (int r = 0; r < m.CellsDown(); ++r)
    for (int c = 0; c < m.CellsAcross(); ++c)
      if (m.Cell(c, r) >= 31 && m.Cell(c, r) <= 33) {
        // The size before the push is the position the new point is about to take: the first
        // waypoint found gets 0. Swapping these two lines would shift every link by one.
        index[{c, r}] = points->size();
        points->push_back({c, r});
      }
  // Each direction appears with its opposite, and the cells between two waypoints are the same
  // both ways, so links come in pairs. That is why a search from a single waypoint is enough to
  // judge the whole graph.
  static const int kDirs[8][2] = {{0, 1}, {1, 1}, {1, 0}, {1, -1}, {0, -1}, {-1, -1}, {-1, 0}, {-1, 1}};
  std::vector<std::vector<size_t>> links(points->size());
  for (size_t i = 0; i < points->size(); ++i)
    for (const auto& d : kDirs)
      for (int s = 1; s <= kNavLinkRange; ++s) {
        // From (5, 5) the direction {1, -1} tries (6, 4), (7, 3) and (8, 2), so a diagonal link
        // can span three columns and three rows.
        int c = (*points)[i].first + d[0] * s, r = (*points)[i].second + d[1] * s;
        // The edge tests must come before the cell is read, because short-circuiting is what keeps
        // a position outside the grid away from Cell. Only the cell stepped on is tested, so a
        // diagonal step can pass between two walls.
        if (c < 0 || r < 0 || c >= m.CellsAcross() || r >= m.CellsDown() || IsWall(m.Cell(c, r))) break;
        if (auto it = index.find({c, r}); it != index.end()) {
          links[i].push_back(it->second);
          break;
        }
      }
  return links;
}

// Walks the links depth first from waypoint 0 and counts what it meets. The result equals the
// number of waypoints only when the graph is in one piece. The empty case returns early because
// there is no element 0 to mark.
size_t Reached(const std::vector<std::vector<size_t>>& links) {
  if (links.empty()) return 0;
  std::vector<bool> seen(links.size());
  std::vector<size_t> stack = {0};
  seen[0] = true;
  size_t count = 1;
  while (!stack.empty()) {
    size_t at = stack.back();
    stack.pop_back();
    // A waypoint is marked when it is pushed, not when it is popped, so one with several
    // neighbours still enters the stack and the count once.
    for (size_t n : links[at])
      if (!seen[n]) seen[n] = true, ++count, stack.push_back(n);
  }
  return count;
}

// A type with no objects gets no entry. Callers read with the index operator on their own copy,
// which then yields 0.
std::map<uint32_t, int> ObjectCounts(const MapFile& m) {
  std::map<uint32_t, int> n;
  for (const auto& o : m.objects) ++n[o.type];
  return n;
}

// Sizes are pairs of sectors across and down, and the set merges equal ones. Six maps with five
// sizes still pass, so two of them may share a size.
TEST(MapFiles, TheSetHasFiveArenasOfDifferentSizesAndTighten) {
  std::set<std::pair<int, int>> sizes;
  std::set<std::string> names;
  for (const auto& f : MapFiles()) {
    MapFile m = LoadMap(f);
    sizes.insert({m.header.sectorsAcross, m.header.sectorsDown});
    names.insert(f);
  }
  EXPECT_GE(names.size(), 6u);
  EXPECT_TRUE(names.count("Tighten.hxm"));
  EXPECT_TRUE(sizes.count({2, 2}));
  EXPECT_TRUE(sizes.count({6, 5}));
  EXPECT_GE(sizes.size(), 5u);
}

TEST(MapFiles, HeadersAndLayersMatchTheSectorGrid) {
  for (const auto& f : MapFiles()) {
    SCOPED_TRACE(f);
    MapFile m = LoadMap(f);
    EXPECT_EQ(m.header.magic, "HEXARM");
    EXPECT_EQ(m.header.version, 2);
    EXPECT_GE(m.header.sectorsAcross, 1);
    EXPECT_LE(m.header.sectorsAcross, 10);
    EXPECT_GE(m.header.sectorsDown, 1);
    EXPECT_LE(m.header.sectorsDown, 10);
    // The extension counts towards the limit, which leaves 21 characters for the name before
    // ".hxm".
    EXPECT_LE(f.size(), 25u);
    EXPECT_LE(m.header.minPlayers, m.header.maxPlayers);
    ASSERT_GE(m.layers.size(), 3u) << "background, floor and detail layers";
    int mains = 0;
    for (const auto& layer : m.layers) {
      tilemap::Blob blob;
      std::string error;
      ASSERT_TRUE(tilemap::Read(layer.blob, &blob, &error)) << error;
      EXPECT_EQ(blob.width, layer.record.width);
      EXPECT_EQ(blob.height, layer.record.height);
      // The main layer must cover the sector grid to the pixel, as tiles times tile size on each
      // axis. Any other layer is free in size but has to drift.
      if (layer.record.mainLayer) {
        ++mains;
        EXPECT_EQ(blob.width * blob.tileWidth, m.header.sectorsAcross * maps::kSectorPixels);
        EXPECT_EQ(blob.height * blob.tileHeight, m.header.sectorsDown * maps::kSectorPixels);
      } else {
        // Squaring keeps opposite signs from cancelling: a drift of 2 and -2 gives 8, and movement
        // on one axis alone is enough.
        EXPECT_NE(layer.record.driftX * layer.record.driftX + layer.record.driftY * layer.record.driftY, 0.f);
      }
    }
    EXPECT_EQ(mains, 1);
  }
}

TEST(MapFiles, EveryTileNamesAFrameOfItsMapsTextures) {
  // Kept across maps so that a texture file shared by several is read once. The pointers stored in
  // groups stay valid as this grows, because a std::map does not move its elements.
  std::map<std::string, std::vector<texpal::Palette>> loaded;
  for (const auto& f : MapFiles()) {
    SCOPED_TRACE(f);
    MapFile m = LoadMap(f);
    std::map<int32_t, const std::vector<texpal::Palette>*> groups;
    for (const auto& t : m.textures) {
      EXPECT_LE(t.file.size(), 25u);
      if (!loaded.count(t.file)) {
        std::string error;
        ASSERT_TRUE(texpal::ReadFileFrom(ContentPath("textures/" + t.file), &loaded[t.file], &error)) << error;
      }
      // Group numbers have meaning only inside one map, so this table is rebuilt for each. If a
      // number came twice, the later texture would win.
      groups[t.group] = &loaded[t.file];
    }
    for (const auto& layer : m.layers) {
      tilemap::Blob blob;
      std::string error;
      ASSERT_TRUE(tilemap::Read(layer.blob, &blob, &error));
      for (const auto& tile : blob.tiles) {
        std::vector<tilemap::FrameRef> frames = {tile.first};
        frames.insert(frames.end(), tile.more.begin(), tile.more.end());
        for (const auto& fr : frames) {
          // Negative means the entry names no frame. It has to be skipped here, as the cast to
          // size_t below would turn it into a huge index.
          if (fr.palette < 0) continue;
          // Must stop the test: indexing groups with an unknown number would insert a null
          // pointer, and the next line dereferences it.
          ASSERT_TRUE(groups.count(fr.group)) << "group " << fr.group;
          const auto& palettes = *groups[fr.group];
          ASSERT_LT(static_cast<size_t>(fr.palette), palettes.size());
          const auto& p = palettes[static_cast<size_t>(fr.palette)];
          // The cast also catches a negative frame number, which becomes a very large one and
          // fails the comparison.
          ASSERT_LT(static_cast<uint32_t>(fr.texture), p.FrameCount());
          EXPECT_EQ(static_cast<int>(p.frameWidth), blob.tileWidth);
          EXPECT_EQ(static_cast<int>(p.frameHeight), blob.tileHeight);
        }
      }
    }
  }
}

TEST(MapFiles, BlocksCoverTheWallCellsEachWithinOneSector) {
  for (const auto& f : MapFiles()) {
    SCOPED_TRACE(f);
    MapFile m = LoadMap(f);
    // A count rather than a flag, so that a cell claimed by two blocks shows up as 2.
    std::vector<int> covered(m.cells.size(), 0);
    for (const auto& b : m.blocks) {
      // Block edges are in pixels and cells are 45 wide, with the right edge belonging to the next
      // cell. Left 90 and right 180 give columns 2 to 3. Rows work the same way, with bottom as
      // the smaller value.
      int c0 = static_cast<int>(b.left) / 45, c1 = static_cast<int>(b.right) / 45 - 1;
      int r0 = static_cast<int>(b.bottom) / 45, r1 = static_cast<int>(b.top) / 45 - 1;
      // A sector is 14 cells on a side, so a block over columns 13 and 14 would lie in sectors 0
      // and 1 and fail.
      EXPECT_EQ(c0 / 14, c1 / 14);
      EXPECT_EQ(r0 / 14, r1 / 14);
      EXPECT_EQ(b.sectorColumn, static_cast<uint32_t>(c0 / 14));
      EXPECT_EQ(b.sectorRow, static_cast<uint32_t>(r0 / 14));
      EXPECT_FLOAT_EQ(b.centreX, (b.left + b.right) / 2);
      EXPECT_FLOAT_EQ(b.halfHeight, (b.top - b.bottom) / 2);
      for (int r = r0; r <= r1; ++r)
        for (int c = c0; c <= c1; ++c) {
          ++covered[static_cast<size_t>(r * m.CellsAcross() + c)];
          EXPECT_EQ(m.Cell(c, r), b.type);
        }
    }
    // Block cells must be covered exactly once and other cells not at all, which rules out gaps,
    // overlaps and blocks spilling onto floor.
    for (size_t i = 0; i < m.cells.size(); ++i) EXPECT_EQ(covered[i], maps::IsBlockCell(m.cells[i]) ? 1 : 0) << i;
  }
}

TEST(MapFiles, BotsCanReachEveryWalkableAreaThroughWaypoints) {
  for (const auto& f : MapFiles()) {
    SCOPED_TRACE(f);
    MapFile m = LoadMap(f);
    std::vector<std::pair<int, int>> points;
    auto links = WaypointLinks(m, &points);
    // Without this a map with no waypoints would pass the next check, with 0 reached out of 0.
    ASSERT_FALSE(points.empty());
    EXPECT_EQ(Reached(links), points.size()) << "the waypoint graph falls apart";
    // Every open cell lies within reach of a waypoint.
    for (int r = 0; r < m.CellsDown(); ++r)
      for (int c = 0; c < m.CellsAcross(); ++c) {
        if (IsWall(m.Cell(c, r))) continue;
        bool near = false;
        // Near means inside the 5 by 5 square of cells centred on a waypoint. Walls in between are
        // not considered.
        for (const auto& p : points) near = near || (std::abs(p.first - c) <= 2 && std::abs(p.second - r) <= 2);
        EXPECT_TRUE(near) << "cell " << c << "," << r;
      }
  }
}

TEST(MapFiles, ObjectsStandOnFloorAndSpawnPointsExist) {
  for (const auto& f : MapFiles()) {
    SCOPED_TRACE(f);
    MapFile m = LoadMap(f);
    for (const auto& o : m.objects) {
      // ASSERT rather than EXPECT, because the cell at this position is read just below.
      ASSERT_LT(o.column, static_cast<uint32_t>(m.CellsAcross()));
      ASSERT_LT(o.row, static_cast<uint32_t>(m.CellsDown()));
      EXPECT_FALSE(IsWall(m.Cell(static_cast<int>(o.column), static_cast<int>(o.row))));
    }
    auto n = ObjectCounts(m);
    for (const auto& [type, count] : n) EXPECT_LE(count, 255) << "type " << type;
    // The three types are added together, so a minimum of 4 players is met by two objects of type
    // 1 and one each of types 2 and 3.
    EXPECT_GE(n[1] + n[2] + n[3], m.header.minPlayers);
  }
}

TEST(MapFiles, TightenHoldsEverythingCaptureTheOrbNeeds) {
  MapFile m = LoadMap("Tighten.hxm");
  auto n = ObjectCounts(m);
  EXPECT_EQ(n[maps::kOrbBaseTeam1], 1);
  EXPECT_EQ(n[maps::kOrbBaseTeam2], 1);
  EXPECT_GE(n[maps::kSpawnTeam1], 2);
  EXPECT_GE(n[maps::kSpawnTeam2], 2);
  int guard31 = 0, guard32 = 0;
  // Each comparison adds 0 or 1, so one pass over the cells counts both guard codes.
  for (uint8_t c : m.cells) guard31 += c == maps::kCellGuardTeam2, guard32 += c == maps::kCellGuardTeam1;
  EXPECT_GT(guard31, 0);
  EXPECT_GT(guard32, 0);
}

TEST(MapFiles, PregameSampleReadsBackAsATextMap) {
  // This file lies beside the maps folder, not in it, so the tests that walk MapFiles never see
  // it.
  auto bytes = ReadContent(ContentPath("pregame.hxm"));
  // Guards the next line, which takes the first five bytes without checking that they exist.
  ASSERT_GT(bytes.size(), 5u);
  EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 5), "HXMC\n");
  maps::TextMap t;
  std::string error;
  ASSERT_TRUE(maps::ReadText(bytes, &t, &error)) << error;
  EXPECT_GE(t.textures.size(), 1u);
  ASSERT_GE(t.layers.size(), 1u);
  for (const auto& layer : t.layers) {
    tilemap::Blob blob;
    ASSERT_TRUE(tilemap::Read(layer.blob, &blob, &error)) << error;
    EXPECT_EQ(blob.width, layer.record.width);
    EXPECT_EQ(blob.tileWidth, layer.record.tileWidth);
  }
}

}  // namespace
