// Checks the frames a real hexarm run captured on its tour of the menu: the main menu drawn with
// the Credits button lit under the pointer, each of four screens' BACK with the main menu between
// them, then the credits, then the main menu again with the Quit button lit, in that order.
//   e2e_menu_frames <capture folder> <last frame number> <frame step>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "tests/e2e/captured_frame.h"

namespace {

constexpr int kIdealWidth = 1024;
constexpr int kIdealHeight = 768;

struct Frame : CapturedFrame {
  // A round button's light is green where it is on.
  bool ButtonLit(int centreX, int centreY) const {
    for (int dy = -2; dy <= 2; ++dy)
      for (int dx = -2; dx <= 2; ++dx) {
        const uint8_t* p = At(centreX + dx, centreY + dy);
        if (p[1] > 170 && p[0] < 140 && p[2] < 160) return true;
      }
    return false;
  }
  // Large glyphs are near white; the background and the border are darker.
  bool TextIn(int left, int top, int right, int bottom) const {
    int bright = 0;
    for (int y = top; y < bottom; y += 2)
      for (int x = left; x < right; x += 2) {
        const uint8_t* p = At(x, y);
        if (p[0] > 170 && p[1] > 170 && p[2] > 170) ++bright;
      }
    return bright >= 8;
  }
};

// The tour's sights, in the order they must be seen. The buttons' lights sit 12 px in from the
// item's left button piece at x - 37.
bool MenuLit(const Frame& f, int itemX, int itemY) { return f.ButtonLit(itemX - 25, itemY + 12); }
bool ScreenBack(const Frame& f) { return f.TextIn(834, 712, 994, 744); }
bool MainMenu(const Frame& f) { return !ScreenBack(f) && f.TextIn(192, 234, 832, 534); }

struct Sight {
  const char* name;
  bool (*seen)(const Frame&);
};
const Sight kSights[] = {
    {"the main menu with Credits lit", [](const Frame& f) { return MenuLit(f, 372, 459) && MainMenu(f); }},
    {"the join screen's BACK", ScreenBack},
    {"the main menu again", MainMenu},
    {"the host screen's BACK", ScreenBack},
    {"the main menu again", MainMenu},
    {"the practice screen's BACK", ScreenBack},
    {"the main menu again", MainMenu},
    {"the player options' BACK", ScreenBack},
    {"the main menu again", MainMenu},
    {"the credits' BACK", ScreenBack},
    {"the main menu with Quit lit", [](const Frame& f) { return MenuLit(f, 432, 504) && MainMenu(f); }},
};

int Fail(const std::string& why) {
  std::fprintf(stderr, "e2e_menu_frames: %s\n", why.c_str());
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) return Fail("usage: e2e_menu_frames <capture folder> <last frame> <step>");
  const std::string folder = argv[1];
  const long last = std::atol(argv[2]), step = std::atol(argv[3]);
  size_t next = 0;
  for (long n = step; n <= last && next < std::size(kSights); n += step) {
    Frame f;
    if (!f.Read(folder, n)) break;  // the run ended
    // A frame of another window (the settings dialog, its controls) has no ideal-screen points.
    if (f.width * kIdealHeight != f.height * kIdealWidth) continue;
    if (kSights[next].seen(f)) {
      std::printf("e2e_menu_frames: %s in frame %ld\n", kSights[next].name, n);
      ++next;
    }
  }
  if (next < std::size(kSights)) return Fail(std::string("never saw ") + kSights[next].name);
  return 0;
}
