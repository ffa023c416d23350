// Draws every texture file of the content set into <content>/textures and its contact sheet
// into <sheets>. Usage: hexarm-texgen <content dir> <sheets dir>
#include <cstdio>
#include <filesystem>

#include "tools/art/contact_sheet.h"
#include "tools/art/recipes.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s <content dir> <sheets dir>\n", argv[0]);
    return 2;
  }
  std::filesystem::path textures = std::filesystem::path(argv[1]) / "textures", sheets = argv[2];
  std::filesystem::create_directories(textures);
  std::filesystem::create_directories(sheets);
  for (const auto& recipe : art::AllTextures()) {
    art::Palettes palettes = recipe.make();
    std::string error;
    std::string stem = std::filesystem::path(recipe.file).stem().string();
    if (!texpal::WriteFileTo((textures / recipe.file).string(), palettes, &error) ||
        !art::WriteContactSheet(recipe.file, palettes, (sheets / (stem + ".png")).string(), &error)) {
      std::fprintf(stderr, "hexarm-texgen: %s\n", error.c_str());
      return 1;
    }
  }
  return 0;
}
