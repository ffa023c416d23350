/*
 * Compile checks a Description, builds the map in a local Compiled and moves it to the caller only
 * if no problem was added on the way. Checker collects problems instead of stopping at the first,
 * so one run can report many. The header and grid checks must pass before cells are filled,
 * because the filling indexes the rows by the sizes they confirm. Blocks are derived from the
 * filled cells, and layers are built last. CompileText puts the parser in front and turns the
 * problems into messages.
 */
#include "tools/maps/map_compiler.h"

#include <algorithm>
#include <array>
#include <set>

#include "tools/maps/cell_legend.h"
#include "tools/maps/map_blocks.h"
#include "tools/maps/map_layers.h"

namespace maps {
namespace {

constexpr int kMaxSectors = 10;
constexpr size_t kMaxFileNameLength = 25;
constexpr size_t kMaxMapNameLength = 31;
constexpr int kMaxPlayers = 16;
constexpr int kMaxObjectsOfAType = 255;
constexpr long long kFirstFreeGroupId = 32768;

// The problem list belongs to the caller and may already hold entries, so Header and Grid judge
// success by whether it grew, not by whether it is empty.
class Checker {
public:
  Checker(const Description& d, std::vector<Problem>* p) : d_(d), problems_(p) {}

  void At(int line, int column, const std::string& message) { problems_->push_back({line, column, message}); }
  void Whole(const std::string& message) { At(d_.headerLine, 1, message); }

  bool Header() {
    size_t before = problems_->size();
    if (d_.sectorsAcross < 1 || d_.sectorsAcross > kMaxSectors || d_.sectorsDown < 1 || d_.sectorsDown > kMaxSectors)
      Whole("the map must be 1-10 sectors across and down, not " + std::to_string(d_.sectorsAcross) + " x " +
            std::to_string(d_.sectorsDown));
    if (d_.name.empty() || d_.name.size() > kMaxMapNameLength) Whole("the map name must be 1-31 characters");
    if (d_.fileName.size() > kMaxFileNameLength)
      Whole("the file name \"" + d_.fileName + "\" is longer than 25 characters");
    // The compiled map is written under this name inside the content folder, never elsewhere.
    if (d_.fileName.find_first_of("/\\") != std::string::npos || d_.fileName == "." || d_.fileName == "..")
      Whole("the file name \"" + d_.fileName + "\" must be a plain file name");
    // The text form takes only textures and layers, so a text map may leave out player counts and
    // game types.
    if (!d_.textMap) Players();
    return problems_->size() == before;
  }

  void Players() {
    if (d_.minPlayers < 1 || d_.maxPlayers > kMaxPlayers || d_.minPlayers > d_.maxPlayers)
      Whole("players must satisfy 1 <= minimum <= maximum <= 16");
    if (!d_.deathmatch && !d_.lastManStanding && !d_.captureTheOrb)
      Whole("the map names no game type (games: deathmatch lms cto)");
  }

  void Textures() {
    std::set<long long> seen;
    for (const auto& t : d_.textures) {
      if (t.file.size() > kMaxFileNameLength)
        At(t.line, 1, "the texture file name \"" + t.file + "\" is longer than 25 characters");
      if (IsReservedGroupId(t.group))
        At(t.line, 1, "group id " + std::to_string(t.group) + " is reserved (use ids of 32768 and above)");
      // insert gives false in second when the id is already in the set, so the later texture line
      // is the one reported.
      if (!seen.insert(t.group).second) At(t.line, 1, "group id " + std::to_string(t.group) + " is used twice");
    }
    if (d_.textures.size() > 255) Whole("more than 255 textures");
  }

  bool Grid() {
    size_t before = problems_->size();
    int across = d_.sectorsAcross * kSectorCells, down = d_.sectorsDown * kSectorCells;
    // A grid that is too short is reported at the line just after its last row.
    if (static_cast<int>(d_.rows.size()) != down)
      At(d_.gridLine + static_cast<int>(d_.rows.size()), 1,
         "the grid has " + std::to_string(d_.rows.size()) + " rows; " + std::to_string(d_.sectorsDown) +
             " sectors down need " + std::to_string(down));
    for (size_t i = 0; i < d_.rows.size(); ++i) {
      const std::string& row = d_.rows[i];
      int line = d_.gridLine + static_cast<int>(i);
      // The column is the first missing or first surplus cell: if 40 cells are needed, a row of 37
      // is reported at column 38 and a row of 45 at column 41.
      if (static_cast<int>(row.size()) != across)
        At(line, static_cast<int>(std::min(row.size(), static_cast<size_t>(across))) + 1,
           "the row has " + std::to_string(row.size()) + " cells; " + std::to_string(d_.sectorsAcross) +
               " sectors across need " + std::to_string(across));
      for (size_t c = 0; c < row.size(); ++c)
        if (!LookUpCell(row[c]))
          At(line, static_cast<int>(c) + 1, std::string("unknown cell character '") + row[c] + "'");
    }
    return problems_->size() == before;
  }

  // Row 0 of the map is the bottom row: the last line of the grid.
  void CellsAndObjects(MapFile* m) {
    int across = m->CellsAcross(), down = m->CellsDown();
    m->cells.assign(static_cast<size_t>(across * down), kCellFloor);
    std::map<uint32_t, int> counts;
    for (int i = 0; i < down; ++i) {
      int row = down - 1 - i;
      for (int c = 0; c < across; ++c) {
        // The dereference and both indexes rely on Grid having accepted every character and every
        // row length.
        auto meaning = *LookUpCell(d_.rows[static_cast<size_t>(i)][static_cast<size_t>(c)]);
        m->cells[static_cast<size_t>(row * across + c)] = meaning.cellCode;
        if (meaning.kind != CellKind::Object) continue;
        // Comparing for equality reports each type once, at its 256th object, instead of again for
        // every further one.
        if (++counts[meaning.objectType] == kMaxObjectsOfAType + 1)
          At(d_.gridLine + i, c + 1,
             std::string("more than 255 objects of type ") + std::to_string(meaning.objectType) + " (" + meaning.what +
                 ")");
        m->objects.push_back({meaning.objectType, static_cast<uint32_t>(c), static_cast<uint32_t>(row)});
      }
    }
    SpawnPoints(counts);
  }

  // The map is not const because operator[] inserts a zero for a type that never occurred, which
  // is how absent objects count as 0.
  void SpawnPoints(std::map<uint32_t, int>& n) {
    int anySpawn = n[kSpawnTeam1] + n[kSpawnTeam2] + n[kSpawnFree];
    if ((d_.deathmatch || d_.lastManStanding) && anySpawn == 0)
      Whole("Deathmatch and Last Man Standing need at least one spawn point (R, B or S)");
    if (d_.captureTheOrb) {
      if (n[kSpawnTeam1] == 0 || n[kSpawnTeam2] == 0)
        Whole("Capture The Orb needs spawn points of both teams (R and B)");
      if (n[kOrbBaseTeam1] != 1 || n[kOrbBaseTeam2] != 1)
        Whole("Capture The Orb needs exactly one orb base per team (X and Y)");
    }
  }

private:
  const Description& d_;
  std::vector<Problem>* problems_;
};

}  // namespace

// Every id below 32768 is refused, negative ones included, so the set decides only for the larger
// ids 42069 and 1277622.
bool IsReservedGroupId(long long id) {
  static const std::set<long long> kFrontEnd = {1, 2, 4, 5, 731, 732, 733, 734, 735, 4201, 4512, 32423, 42069, 1277622};
  return id < kFirstFreeGroupId || kFrontEnd.count(id) > 0;
}

// On failure *out stays as it was. New problems are appended to the list, which is not cleared
// first.
bool Compile(const Description& d, const TextureShapes& textures, Compiled* out, std::vector<Problem>* problems) {
  size_t before = problems->size();
  Checker check(d, problems);
  bool headerOk = check.Header();
  check.Textures();
  bool gridOk = check.Grid();
  // Texture problems do not stop the work here, so cell and layer problems can still be reported
  // along with them; the count below then refuses the map.
  if (!headerOk || !gridOk) return false;

  Compiled c;
  c.fileName = d.fileName;
  c.textMap = d.textMap;
  MapFile& m = c.map;
  m.header.name = d.name;
  m.header.minPlayers = static_cast<uint8_t>(d.minPlayers);
  m.header.maxPlayers = static_cast<uint8_t>(d.maxPlayers);
  m.header.listFlag = d.listFlag;
  m.header.sectorsAcross = static_cast<uint8_t>(d.sectorsAcross);
  m.header.sectorsDown = static_cast<uint8_t>(d.sectorsDown);
  for (const auto& t : d.textures) m.textures.push_back({t.file, t.group});
  check.CellsAndObjects(&m);
  // Cleared only after CellsAndObjects, so a text map's objects still pass the count and spawn
  // checks.
  if (d.textMap) m.objects.clear();
  m.blocks = DeriveBlocks(m);
  if (m.blocks.size() > 65535) check.Whole("more than 65535 blocks");
  if (m.objects.size() > 65535) check.Whole("more than 65535 objects");
  BuildLayers(d, textures, &m, problems);
  // Catches whatever the texture, object, block and layer steps added since the start.
  if (problems->size() != before) return false;
  // Copied after BuildLayers has run, so that the text form gets the finished layers.
  c.text.textures = m.textures;
  c.text.layers = m.layers;
  *out = std::move(c);
  return true;
}

bool CompileText(const std::string& text, const std::string& sourceName, const TextureShapes& textures, Compiled* out,
                 std::vector<std::string>* messages) {
  std::vector<Problem> problems;
  Description d = ParseDescription(text, &problems);
  // A description with parse problems is not compiled, since half-read values would only cause
  // misleading follow-up messages.
  if (problems.empty()) Compile(d, textures, out, &problems);
  for (const auto& p : problems)
    messages->push_back(sourceName + ":" + std::to_string(p.line) + ":" + std::to_string(p.column) + ": " + p.message);
  return problems.empty();
}

}  // namespace maps
