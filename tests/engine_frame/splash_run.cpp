// End to end: the logo splash on a 1024 x 768 headless screen under the virtual clock.
//   splash_run <capture folder> esc|wait
// With "esc" the input script's Escape ends the hold early; with "wait" it runs its full time.
// Checks the splash window's captured frames: its size on screen, the picture in the hold, and
// how long it lasted on the virtual clock.
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/veldrakon.h"
#include "platform/capture.h"
#include "platform/display.h"
#include "platform/time.h"

namespace {
int Fail(const std::string& why) {
  std::fprintf(stderr, "splash_run: %s\n", why.c_str());
  return 1;
}
}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) return Fail("usage: splash_run <capture folder> esc|wait");
  const std::filesystem::path folder = argv[1];
  const bool esc = std::string(argv[2]) == "esc";
  plat::SetTestDesktopMode(1024, 768, 32);
  VELDRAKON engine(const_cast<char*>("Do not verify quality"));
  const uint32_t start = plat::TickCount();
  if (engine.ShowVKSealOfQuality() != 0) return Fail("the splash failed");
  const uint32_t lasted = plat::TickCount() - start;
  if (esc ? lasted >= 7300 : lasted < 7300) return Fail("lasted " + std::to_string(lasted) + " ms");

  const uint64_t frames = plat::PresentedFrames();
  if (frames < 3) return Fail("only " + std::to_string(frames) + " frames");
  // The last frame of the zoom-in shows the whole picture at its place's size.
  int full = 0;
  for (uint64_t f = 1; f <= frames; ++f) {
    char name[32];
    std::snprintf(name, sizeof name, "frame-%06llu.png", static_cast<unsigned long long>(f));
    std::vector<uint8_t> rgb;
    int w = 0, h = 0;
    std::string error;
    if (!plat::ReadPng((folder / name).string(), &rgb, &w, &h, &error)) continue;
    if (w != 367 || h != 90) continue;
    const size_t centre = (static_cast<size_t>(45) * 367 + 300) * 3;  // inside the picture's bright band
    if (rgb[centre] == 230 && rgb[centre + 1] == 190 && rgb[centre + 2] == 60) ++full;
  }
  if (full < 1) return Fail("no 367 x 90 frame shows the picture");
  std::printf("splash_run: %s after %u ms, %llu frames, %d full\n", argv[2], lasted,
              static_cast<unsigned long long>(frames), full);
  return 0;
}
