// Checks the frames a real hexarm run captured on the practice screen: once the screen is up,
// its map preview box shows the map's tiles rather than the menu's dark background.
//   e2e_practice_preview_frames <capture folder> <last frame number> <frame step>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "tests/e2e/captured_frame.h"

namespace {

// Inside the preview box's border, on the ideal screen.
constexpr int kBoxLeft = 606, kBoxTop = 130, kBoxRight = 948, kBoxBottom = 290;
// The menu's background stays below this in every channel; the map's floors and walls do not.
constexpr int kBackgroundCeiling = 90;

struct Frame : CapturedFrame {
  bool Bright(int x, int y) const {
    const uint8_t* p = At(x, y);
    return p[0] > kBackgroundCeiling || p[1] > kBackgroundCeiling || p[2] > kBackgroundCeiling;
  }
  // The screen's BACK: large near-white glyphs at the bottom right.
  bool ScreenBack() const {
    int bright = 0;
    for (int y = 712; y < 744; y += 2)
      for (int x = 834; x < 994; x += 2) {
        const uint8_t* p = At(x, y);
        if (p[0] > 170 && p[1] > 170 && p[2] > 170) ++bright;
      }
    return bright >= 8;
  }
  // A quarter of the box lit: the hint's and the map name's text alone light far less.
  bool PreviewShown() const {
    int bright = 0, all = 0;
    for (int y = kBoxTop; y < kBoxBottom; y += 2)
      for (int x = kBoxLeft; x < kBoxRight; x += 2) {
        ++all;
        bright += Bright(x, y);
      }
    return bright * 4 >= all;
  }
};

int Fail(const std::string& why) {
  std::fprintf(stderr, "e2e_practice_preview_frames: %s\n", why.c_str());
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) return Fail("usage: e2e_practice_preview_frames <capture folder> <last frame> <step>");
  const std::string folder = argv[1];
  const long last = std::atol(argv[2]), step = std::atol(argv[3]);
  long screen = 0;
  for (long n = step; n <= last; n += step) {
    Frame f;
    if (!f.Read(folder, n)) break;  // the run ended
    if (!f.ScreenBack()) continue;
    if (screen == 0) screen = n;
    if (f.PreviewShown()) {
      std::printf("e2e_practice_preview_frames: the practice screen from frame %ld, its preview in frame %ld\n", screen,
                  n);
      return 0;
    }
  }
  if (screen == 0) return Fail("never saw the practice screen's BACK");
  return Fail("the practice screen's preview box stayed empty from frame " + std::to_string(screen));
}
