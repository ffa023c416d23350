// SDL's own conversion of page rows into the window's format: the reference the expansion is
// held to, kept here so that only the platform talks to SDL.
#include <SDL.h>

#include "platform/sdl/present_expand.h"

namespace plat::sdl {

bool ReferenceExpand(const uint8_t* src, long srcPitch, int width, int height, int depth, WindowAlpha alpha,
                     uint32_t* dst) {
  const Uint32 page = depth == 15   ? SDL_PIXELFORMAT_RGB555
                      : depth == 16 ? SDL_PIXELFORMAT_RGB565
                      : depth == 24 ? SDL_PIXELFORMAT_BGR24
                                    : SDL_PIXELFORMAT_UNKNOWN;
  const Uint32 window = alpha == WindowAlpha::kOpaque ? SDL_PIXELFORMAT_ARGB8888 : SDL_PIXELFORMAT_RGB888;
  if (page == SDL_PIXELFORMAT_UNKNOWN) return false;
  return SDL_ConvertPixels(width, height, page, src, static_cast<int>(srcPitch), window, dst, width * 4) == 0;
}

}  // namespace plat::sdl
