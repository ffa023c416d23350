// Text drawn with a DejaVu face through cairo's FreeType backend.
#pragma once
#include <cairo.h>

#include <string>

#include "tools/art/canvas.h"

namespace art {

enum class Face { Sans, SansBold, SansCondensedBold, MonoBold, SerifBold };

// Selects the face at the given pixel size on cr; the faces are loaded once per process.
void UseFace(cairo_t* cr, Face face, double pixelSize);

// Draws text centred on (cx, cy) (the ink box), filled with colour, with an optional dark outline.
void CentredText(cairo_t* cr, const std::string& text, double cx, double cy, Rgb colour, double outline = 0);
// Draws text with its left edge at x and its baseline at y.
void TextAt(cairo_t* cr, const std::string& text, double x, double y, Rgb colour);

}  // namespace art
