// Renders every recipe "<name>.snd" of a folder to "<out>/<name>.wav".
// Usage: hexarm-synth <recipes dir> <out dir>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "formats/bytes/file_bytes.h"
#include "tools/sound/synth.h"

namespace fs = std::filesystem;

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s <recipes dir> <out dir>\n", argv[0]);
    return 2;
  }
  fs::create_directories(argv[2]);
  int failures = 0;
  for (const auto& e : fs::directory_iterator(argv[1])) {
    if (e.path().extension() != ".snd") continue;
    std::ifstream f(e.path());
    std::stringstream text;
    text << f.rdbuf();
    sound::Recipe recipe;
    std::string error, name = e.path().stem().string();
    // Folds each byte of the file stem into the seed, FNV-1a style, so a recipe gets the same seed
    // on each run whatever order the directory is listed in, and renaming the file changes it.
    uint32_t seed = 2166136261u;
    for (char c : name) seed = (seed ^ static_cast<uint8_t>(c)) * 16777619u;
    // Rendering and writing happen only after a successful parse; a failure of either is reported
    // and counted, and the loop goes on to the next recipe.
    if (!sound::ParseRecipe(text.str(), &recipe, &error) ||
        !formats::WriteFileBytes((fs::path(argv[2]) / (name + ".wav")).string(),
                                 sound::WriteWav(sound::RenderWav(recipe, seed)), &error)) {
      std::fprintf(stderr, "%s: %s\n", e.path().filename().string().c_str(), error.c_str());
      ++failures;
    }
  }
  return failures ? 1 : 0;
}
