// Shared interface-art pieces: steel panels, bevelled frames and titles.
#pragma once
#include <cairo.h>

#include <string>

#include "tools/art/canvas.h"

namespace art {

// A dark steel panel with a bevelled rim and corner rivets filling (x, y, w, h).
void SteelPanel(cairo_t* cr, double x, double y, double w, double h, Rgb accent);
// Brushed metal across the rectangle: fine streaks over a vertical gradient.
void BrushedMetal(cairo_t* cr, double x, double y, double w, double h, Rgb base, int salt);
// The game's title lettering centred at (cx, cy).
void Title(cairo_t* cr, const std::string& text, double cx, double cy, double size);

}  // namespace art
