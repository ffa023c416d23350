// Turns a map description into a compiled map (or the text-headed sample map), refusing with
// the line and column anything the game could not load.
#pragma once
#include <map>
#include <string>
#include <vector>

#include "formats/map/map_file.h"
#include "tools/maps/map_description.h"

namespace maps {

// What the compiler needs to know of a texture file: frame size and count of each palette.
struct PaletteShape {
  int frameWidth = 0, frameHeight = 0, frames = 0;
};
using TextureShapes = std::map<std::string, std::vector<PaletteShape>>;

struct Compiled {
  std::string fileName;
  bool textMap = false;
  MapFile map;   // the binary form (also filled for a text map: its layers and textures)
  TextMap text;  // the text-headed form
};

// Group ids the front end and loading screens use for their own texture groups.
bool IsReservedGroupId(long long id);

bool Compile(const Description& d, const TextureShapes& textures, Compiled* out, std::vector<Problem>* problems);

// Parse and compile in one step; problems are formatted "name:line:column: message".
bool CompileText(const std::string& text, const std::string& sourceName, const TextureShapes& textures, Compiled* out,
                 std::vector<std::string>* messages);

}  // namespace maps
