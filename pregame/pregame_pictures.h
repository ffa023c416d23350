// The settings dialog's own pictures (the program's bitmap resources), drawn when they are
// registered: the title buttons' signs, the colour bar's spectrum and the pages' panels.
#pragma once
#include <cstdint>
#include <vector>

// The picture of resource id at its size, as rows of 0x00RRGGBB from the top; a plain dark
// panel for an id without a drawing of its own.
std::vector<uint32_t> DrawPregamePicture(int id, int width, int height);
