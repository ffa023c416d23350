// A PNG showing every frame of a texture file on a grid, labelled with palette and index.
#pragma once
#include <string>
#include <vector>

#include "formats/texpal/palettes.h"

namespace art {

bool WriteContactSheet(const std::string& title, const std::vector<texpal::Palette>& palettes,
                       const std::string& pngPath, std::string* error);

}  // namespace art
