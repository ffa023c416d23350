// Compiles every map description of a folder. Binary maps go to <content>/maps/, the text-headed
// sample map to <content>/, and an overview picture of each to <sheets>/.
// Usage: hexarm-mapc <descriptions dir> <content dir> <sheets dir>
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "formats/bytes/file_bytes.h"
#include "tools/maps/map_compiler.h"
#include "tools/maps/overview.h"

namespace fs = std::filesystem;

namespace {

// A file that cannot be opened comes back as an empty string, not as an error. Binary mode keeps
// the line ends as they are.
std::string Slurp(const fs::path& p) {
  std::ifstream f(p, std::ios::binary);
  std::stringstream s;
  s << f.rdbuf();
  return s.str();
}

// Only the tile sets are map textures; the sprite and menu files are not read here.
bool IsTileSet(const std::string& name) {
  for (const char* prefix : {"tiles_", "bg_", "detail_"})
    if (name.rfind(prefix, 0) == 0) return true;
  return false;
}

// Both maps are keyed by the bare file name, which is how a map's texture entries are looked up
// later. One unreadable tile set ends the whole load, and main then stops before compiling
// anything.
bool LoadTextures(const fs::path& dir, maps::LoadedTextures* loaded, maps::TextureShapes* shapes) {
  for (const auto& e : fs::directory_iterator(dir)) {
    std::vector<texpal::Palette> palettes;
    std::string error;
    std::string name = e.path().filename().string();
    if (e.path().extension() != ".tex" || !IsTileSet(name)) continue;
    if (!texpal::ReadFileFrom(e.path().string(), &palettes, &error)) {
      std::fprintf(stderr, "hexarm-mapc: %s\n", error.c_str());
      return false;
    }
    // The shapes must be taken before the palettes are moved away below.
    for (const auto& p : palettes)
      (*shapes)[name].push_back(
          {static_cast<int>(p.frameWidth), static_cast<int>(p.frameHeight), static_cast<int>(p.FrameCount())});
    (*loaded)[name] = std::move(palettes);
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: %s <descriptions dir> <content dir> <sheets dir>\n", argv[0]);
    return 2;
  }
  fs::path sources = argv[1], content = argv[2], sheets = argv[3];
  fs::create_directories(content / "maps");
  fs::create_directories(sheets);
  maps::LoadedTextures loaded;
  maps::TextureShapes shapes;
  if (!LoadTextures(content / "textures", &loaded, &shapes)) return 1;
  std::vector<fs::path> files;
  for (const auto& e : fs::directory_iterator(sources))
    if (e.path().extension() == ".map") files.push_back(e.path());
  // A directory lists its files in no fixed order; sorting keeps the order of work and messages
  // the same between runs.
  std::sort(files.begin(), files.end());
  int failures = 0;
  for (const auto& file : files) {
    maps::Compiled c;
    std::vector<std::string> messages;
    // A map that fails is counted and skipped, so the others are still compiled; the exit code is
    // 1 if there was any failure.
    if (!maps::CompileText(Slurp(file), file.filename().string(), shapes, &c, &messages)) {
      for (const auto& m : messages) std::fprintf(stderr, "%s\n", m.c_str());
      ++failures;
      continue;
    }
    // Without a name of its own, "yard.map" becomes "yard.hxm".
    std::string name = c.fileName.empty() ? file.stem().string() + ".hxm" : c.fileName;
    fs::path out = c.textMap ? content / name : content / "maps" / name;
    std::string error;
    // The picture is drawn only once the map file is written, so error belongs to the step that
    // failed. It is drawn from c.map for both forms, so c.map matters for a text map too.
    bool ok = formats::WriteFileBytes(out.string(), c.textMap ? maps::WriteText(c.text) : maps::Write(c.map), &error) &&
              maps::WriteOverview(c.map, loaded, (sheets / ("map-" + file.stem().string() + ".png")).string(), &error);
    if (!ok) {
      std::fprintf(stderr, "hexarm-mapc: %s\n", error.c_str());
      ++failures;
    }
  }
  return failures ? 1 : 0;
}
