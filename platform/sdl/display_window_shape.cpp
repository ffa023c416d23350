// Window regions on SDL's shaped windows, where the window is one.
#include <SDL.h>
#include <SDL_shape.h>

#include "platform/region.h"
#include "platform/sdl/display_internal.h"
#include "platform/sdl/window_internal.h"

namespace plat::sdl {

void ShapeWindow(HWND window, const Region* region) {
  SDL_Window* native = NativeWindow(window);
  if (native == nullptr || !SDL_IsShapedWindow(native)) return;
  const SIZE size = ClientSize(window);
  if (size.cx < 1 || size.cy < 1) return;
  SDL_Surface* mask = SDL_CreateRGBSurfaceWithFormat(0, size.cx, size.cy, 32, SDL_PIXELFORMAT_ARGB8888);
  if (mask == nullptr) return;
  // Opaque where the region is (all of the window without one), transparent elsewhere.
  for (int y = 0; y < size.cy; ++y) {
    auto* row = reinterpret_cast<Uint32*>(static_cast<uint8_t*>(mask->pixels) + y * mask->pitch);
    for (int x = 0; x < size.cx; ++x) row[x] = region == nullptr || region->Contains(x, y) ? 0xFFFFFFFFu : 0u;
  }
  SDL_WindowShapeMode mode{};
  mode.mode = ShapeModeBinarizeAlpha;
  mode.parameters.binarizationCutoff = 128;
  SDL_SetWindowShape(native, mask, &mode);
  SDL_FreeSurface(mask);
}

}  // namespace plat::sdl
