#include "platform/sdl/present_renderer.h"

#include <SDL.h>

#include <cstring>
#include <initializer_list>

namespace plat::sdl {
namespace {

constexpr unsigned kGlRenderer = 0x1F01;  // GL_RENDERER

// Decided by the first window, as every window shares the one display and driver.
enum class GlKind { kUnknown, kHardware, kSoftware };
GlKind g_glKind = GlKind::kUnknown;

// The renderer string of the OpenGL context current with the renderer just made.
const char* CurrentGlRenderer(SDL_Renderer* renderer) {
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(renderer, &info) != 0 || std::strncmp(info.name, "opengl", 6) != 0) return nullptr;
  using GetString = const unsigned char* (*)(unsigned);
  auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  if (getString == nullptr) return nullptr;
  return reinterpret_cast<const char*>(getString(kGlRenderer));
}

SDL_Renderer* CreateSoftwareRenderer(SDL_Window* native) {
  // The window's surface then goes to X directly, not through yet another OpenGL texture.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  return SDL_CreateRenderer(native, -1, SDL_RENDERER_SOFTWARE);
}

}  // namespace

bool IsSoftwareGlRenderer(const char* glRenderer) {
  if (glRenderer == nullptr) return false;
  for (const char* name : {"llvmpipe", "softpipe", "Software Rasterizer", "swrast"}) {
    if (std::strstr(glRenderer, name) != nullptr) return true;
  }
  return false;
}

SDL_Renderer* CreateWindowRenderer(SDL_Window* native) {
  if (g_glKind == GlKind::kSoftware) return CreateSoftwareRenderer(native);
  SDL_Renderer* renderer = SDL_CreateRenderer(native, -1, 0);
  if (renderer == nullptr || g_glKind != GlKind::kUnknown) return renderer;
  const char* gl = CurrentGlRenderer(renderer);
  if (gl == nullptr) return renderer;
  g_glKind = IsSoftwareGlRenderer(gl) ? GlKind::kSoftware : GlKind::kHardware;
  if (g_glKind == GlKind::kHardware) return renderer;
  SDL_DestroyRenderer(renderer);
  SDL_Renderer* software = CreateSoftwareRenderer(native);
  return software != nullptr ? software : SDL_CreateRenderer(native, -1, 0);
}

}  // namespace plat::sdl
