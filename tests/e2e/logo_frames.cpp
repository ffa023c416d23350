// Checks the frames a real hexarm run captured: the engine's logo splash comes first, its logo
// whole at its place's size after the zoom-in, and the game's own frames follow it.
//   e2e_logo_frames <capture folder> <last frame number> <logo width> <logo height>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "tests/engine_frame/splash_frames.h"

namespace {
int Fail(const std::string& why) {
  std::fprintf(stderr, "e2e_logo_frames: %s\n", why.c_str());
  return 1;
}
}  // namespace

int main(int argc, char** argv) {
  if (argc != 5) return Fail("usage: e2e_logo_frames <capture folder> <frames> <logo width> <logo height>");
  const std::filesystem::path folder = argv[1];
  const uint64_t frames = std::strtoull(argv[2], nullptr, 10);
  const int w = std::atoi(argv[3]), h = std::atoi(argv[4]);
  bmp::Image logo;
  std::string error;
  if (!splashframes::ReadLogo(&logo, &error)) return Fail(error);
  const splashframes::Seen seen = splashframes::FramesShowingLogo(folder, frames, w, h, logo);
  if (seen.count < 1) return Fail("no " + std::to_string(w) + " x " + std::to_string(h) + " frame shows the logo");
  // A later frame of another size is the game's window.
  uint64_t game = 0;
  for (uint64_t f = seen.last + 1; f <= frames && game == 0; ++f) {
    std::vector<uint8_t> rgb;
    int fw = 0, fh = 0;
    if (splashframes::ReadFrame(folder, f, &rgb, &fw, &fh) && (fw != w || fh != h)) game = f;
  }
  if (game == 0) return Fail("no frame of the game follows the logo");
  std::printf("e2e_logo_frames: the logo in frames %llu-%llu, the game from frame %llu\n",
              static_cast<unsigned long long>(seen.first), static_cast<unsigned long long>(seen.last),
              static_cast<unsigned long long>(game));
  return 0;
}
