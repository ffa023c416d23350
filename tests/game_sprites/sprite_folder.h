// A working folder for a test game: the maps of the generated content and the seven game
// texture files, written small by the test or linked from the content.
#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "tests/fixtures/texpal_writer.h"
#include "tests/game_maps/working_folder.h"

namespace sprite_test {

namespace fs = std::filesystem;

inline const char* const kGameTextures[] = {"mechs",     "projectiles", "spawns", "cursors",
                                            "particles", "spawnpoints", "misc"};

class SpriteFolder {
public:
  SpriteFolder() {
    fs::create_directories(fs::path(folder_.Path()) / "textures");
    std::error_code ignored;
    fs::create_directory_symlink(content_ / "maps", fs::path(folder_.Path()) / "maps", ignored);
  }

  // palettes palettes of frames textures of 8 x 6 pixels each.
  void Write(const std::string& name, int palettes, uint32_t frames = 2) {
    texpal_fixture::File file;
    for (int p = 0; p < palettes; ++p)
      file.records.push_back(
          texpal_fixture::Strip(8, 6, frames, [](uint32_t, uint32_t, uint32_t) { return 0x00FF8040u; }));
    Remove(name);
    ASSERT_TRUE(texpal_fixture::Save(Path(name), texpal_fixture::Write(file)));
  }
  // Every file with the palettes its table has rows for (the cursors: one of 12 textures).
  void WriteFullSet() {
    const int palettes[] = {5, 9, 30, 1, 21, 12, 4};
    for (size_t i = 0; i < std::size(kGameTextures); ++i)
      Write(kGameTextures[i], palettes[i], std::string(kGameTextures[i]) == "cursors" ? 12 : 2);
  }
  void LinkContent() {
    for (const char* name : kGameTextures) {
      Remove(name);
      fs::create_symlink(content_ / "textures" / (std::string(name) + ".tex"), Path(name));
    }
  }
  void Remove(const std::string& name) {
    std::error_code ignored;
    fs::remove(Path(name), ignored);
  }

private:
  std::string Path(const std::string& name) const {
    return (fs::path(folder_.Path()) / "textures" / (name + ".tex")).string();
  }
  static fs::path ContentDir() {
    const char* content = std::getenv("HEXARM_CONTENT_DIR");
    return fs::absolute(content ? content : "content");
  }

  fs::path content_ = ContentDir();  // taken before the folder becomes the working directory
  WorkingFolder folder_;
};

}  // namespace sprite_test
