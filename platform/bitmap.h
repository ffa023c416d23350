// Bitmaps: blocks of 32-bit pixels that controls show (buttons, pictures), made from pixels
// or taken from the program's own resources by number. Freed with DeleteObject (gdi.h).
#pragma once
#include <cstdint>
#include <vector>

#include "platform/gdi.h"

namespace plat {
struct BitmapObject;
}
using HBITMAP = plat::BitmapObject*;

namespace plat {

// pixels: width x height words 0x00RRGGBB, rows from the top. nullptr for a size below 1 or
// too few pixels.
HBITMAP CreateBitmapFromPixels(int width, int height, const std::vector<uint32_t>& pixels);
bool GetBitmapSize(HBITMAP bitmap, SIZE* size);
// Draws the whole bitmap with its top-left corner at (x, y), unscaled.
bool DrawBitmap(HDC dc, int x, int y, HBITMAP bitmap);

// The program's bitmap resources: registered once by number (a later registration replaces
// the earlier); LoadBitmap gives a new bitmap of it each time, nullptr for an unknown number.
void RegisterBitmapResource(int id, int width, int height, std::vector<uint32_t> pixels);
HBITMAP LoadBitmap(int id);

}  // namespace plat
