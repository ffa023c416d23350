// The readable text description of an arena, and its parser. A description is a few header
// lines ("key: value") and then "grid:" followed by one text line per row of 45-pixel cells,
// the top row of the map first.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace maps {

struct Problem {
  int line = 0;
  int column = 0;
  std::string message;
};

enum class LayerRole { Background, Main, Detail };

struct LayerSpec {
  LayerRole role = LayerRole::Main;
  int32_t group = 0;
  int tileWidth = 0, tileHeight = 0;
  int width = 0, height = 0;  // in tiles; 0: derived from the map size
  float driftX = 0, driftY = 0;
  float cameraX = 0, cameraY = 0;
  int wrap = -1;  // -1: by role
  int line = 0;
};

struct TextureSpec {
  std::string file;
  int32_t group = 0;
  int line = 0;
};

struct Description {
  std::string name;
  std::string fileName;  // the compiled file's name, e.g. "Foundry.hxm"
  bool textMap = false;  // the text-headed sample form
  int minPlayers = 0, maxPlayers = 0;
  bool deathmatch = false, lastManStanding = false, captureTheOrb = false;
  uint32_t listFlag = 0;
  int sectorsAcross = 0, sectorsDown = 0;
  int headerLine = 0;  // the line of "sectors:" (or 1), for problems of the whole map
  int gridLine = 0;    // the line of the first grid row
  std::vector<TextureSpec> textures;
  std::vector<LayerSpec> layers;
  std::vector<std::string> rows;  // top row first
};

// Parses the text; problems of syntax are appended, and the result is only usable when none were.
Description ParseDescription(const std::string& text, std::vector<Problem>* problems);

}  // namespace maps
