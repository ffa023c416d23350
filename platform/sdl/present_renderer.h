// The renderer a window presents through.
#pragma once

struct SDL_Renderer;
struct SDL_Window;

namespace plat::sdl {

// SDL's first renderer, unless it is OpenGL drawn by a software rasteriser (as on Xvfb): that
// one wakes a pool of threads for every present, so SDL's own software renderer, writing into
// the window's surface, takes its place. nullptr when no renderer can be made.
SDL_Renderer* CreateWindowRenderer(SDL_Window* native);

// True for an OpenGL renderer string of a rasteriser in software.
bool IsSoftwareGlRenderer(const char* glRenderer);

}  // namespace plat::sdl
