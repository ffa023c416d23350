// Checks the frames a real hexarm run captured while its settings dialog showed the Video page.
// Every window's paint is a frame of its own size; the sample render's steps are a run of
// frames of the whole dialog one after another. The last such run must hold two frames or more,
// its first and last differing only inside a small part of the dialog (the sample render moving
// its layers), the skin and the controls around it staying as they were.
//   e2e_pregame_frames <capture folder> <last frame number> <dialog width> <dialog height>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/capture.h"

namespace {

constexpr long kMinChangedPixels = 500;

int Fail(const std::string& why) {
  std::fprintf(stderr, "e2e_pregame_frames: %s\n", why.c_str());
  return 1;
}

struct Frame {
  uint64_t number = 0;
  std::vector<uint8_t> rgb;
};

struct Changes {
  long count = 0;
  int left = 0, top = 0, right = 0, bottom = 0;  // right and bottom exclusive
};

Changes ChangedPixels(const Frame& a, const Frame& b, int w, int h) {
  Changes c{0, w, h, 0, 0};
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const size_t i = (static_cast<size_t>(y) * w + x) * 3;
      if (std::equal(&a.rgb[i], &a.rgb[i] + 3, &b.rgb[i])) continue;
      ++c.count;
      c.left = std::min(c.left, x), c.top = std::min(c.top, y);
      c.right = std::max(c.right, x + 1), c.bottom = std::max(c.bottom, y + 1);
    }
  return c;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 5) return Fail("usage: e2e_pregame_frames <capture folder> <frames> <dialog width> <dialog height>");
  const std::filesystem::path folder = argv[1];
  const uint64_t frames = std::strtoull(argv[2], nullptr, 10);
  const int w = std::atoi(argv[3]), h = std::atoi(argv[4]);
  std::vector<Frame> dialog;  // the last run of consecutive frames of the dialog's size
  for (uint64_t f = 1; f <= frames; ++f) {
    char name[32];
    std::snprintf(name, sizeof name, "frame-%06llu.png", static_cast<unsigned long long>(f));
    Frame frame{f, {}};
    int fw = 0, fh = 0;
    std::string error;
    if (!plat::ReadPng((folder / name).string(), &frame.rgb, &fw, &fh, &error) || fw != w || fh != h) continue;
    if (!dialog.empty() && dialog.back().number + 1 != f) dialog.clear();
    dialog.push_back(std::move(frame));
  }
  if (dialog.size() < 2)
    return Fail("no run of two or more " + std::to_string(w) + " x " + std::to_string(h) + " frames of the dialog");
  const Changes c = ChangedPixels(dialog.front(), dialog.back(), w, h);
  if (c.count < kMinChangedPixels)
    return Fail("the sample render did not move: " + std::to_string(c.count) + " pixels changed");
  // The sample area is far smaller than a quarter of the dialog.
  if (static_cast<long>(c.right - c.left) * (c.bottom - c.top) * 4 > static_cast<long>(w) * h)
    return Fail("pixels changed outside the sample render, over " + std::to_string(c.right - c.left) + " x " +
                std::to_string(c.bottom - c.top));
  std::printf("e2e_pregame_frames: frames %llu-%llu show the dialog, %ld pixels moved in (%d, %d)-(%d, %d)\n",
              static_cast<unsigned long long>(dialog.front().number),
              static_cast<unsigned long long>(dialog.back().number), c.count, c.left, c.top, c.right, c.bottom);
  return 0;
}
