// Checks the frames a real hexarm run captured over its start-up splash: the first logo fades
// in and out, then the second logo does, each seen part-lit on its way up and on its way down.
//   e2e_start_splash_frames <capture folder> <last frame number> <frame step> [-v]
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "tests/e2e/captured_frame.h"

namespace {

constexpr int kIdealWidth = 1024, kIdealHeight = 768;
// Below this mean brightness a probe sees the black back render; a logo at full gamma gives
// well above twice it.
constexpr double kDark = 12;
constexpr double kPartLow = 0.2, kPartHigh = 0.8;

struct Frame : CapturedFrame {
  double Brightness(int x, int y) const {
    const int fx = x * width / kIdealWidth, fy = y * height / kIdealHeight;
    const uint8_t* p = &rgb[(static_cast<size_t>(fy) * static_cast<size_t>(width) + static_cast<size_t>(fx)) * 3];
    return (p[0] + p[1] + p[2]) / 3.0;
  }
  // The mean brightness over a rectangle of the ideal screen, every second pixel.
  double Mean(int left, int top, int right, int bottom) const {
    double sum = 0;
    int n = 0;
    for (int y = top; y < bottom; y += 2)
      for (int x = left; x < right; x += 2, ++n) sum += Brightness(x, y);
    return n ? sum / n : 0;
  }
};

// The first logo (516 x 350 at 254, 209) has a grey gear ring around (512, 349); the second
// (400 x 400 at 312, 184) alone covers the strip above the first.
double FirstProbe(const Frame& f) { return f.Mean(450, 290, 575, 410); }
double SecondProbe(const Frame& f) { return f.Mean(330, 188, 700, 204); }

struct Sample {
  long frame;
  double first, second;
};

// One logo's showing in the series of one probe, from index `from`: it rises out of the dark,
// peaks and sinks back, and is seen part-lit on both sides of its peak. Returns the index after
// it, or 0 when it is not there.
size_t FindFade(const std::vector<Sample>& s, size_t from, double Sample::*probe, const char* name) {
  size_t start = from;
  while (start < s.size() && s[start].*probe < kDark) ++start;
  size_t end = start;
  while (end < s.size() && s[end].*probe >= kDark) ++end;
  if (start == s.size() || end == s.size()) {
    std::fprintf(stderr, "e2e_start_splash_frames: %s never rises and sinks back\n", name);
    return 0;
  }
  size_t peak = start;
  for (size_t i = start; i < end; ++i)
    if (s[i].*probe > s[peak].*probe) peak = i;
  const double top = s[peak].*probe;
  auto part = [&](size_t i) { return s[i].*probe > kPartLow * top && s[i].*probe < kPartHigh * top; };
  bool rising = false, sinking = false;
  for (size_t i = start; i < peak; ++i) rising = rising || part(i);
  for (size_t i = peak; i < end; ++i) sinking = sinking || part(i);
  if (top < 3 * kDark || !rising || !sinking) {
    std::fprintf(stderr, "e2e_start_splash_frames: %s peaks at %.1f in frame %ld; part-lit rising %d, sinking %d\n",
                 name, top, s[peak].frame, rising, sinking);
    return 0;
  }
  std::printf("e2e_start_splash_frames: %s lit in frames %ld-%ld, brightest %.1f in frame %ld\n", name, s[start].frame,
              s[end - 1].frame, top, s[peak].frame);
  return end;
}

int Fail(const std::string& why) {
  std::fprintf(stderr, "e2e_start_splash_frames: %s\n", why.c_str());
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4 && argc != 5) return Fail("usage: e2e_start_splash_frames <capture folder> <last frame> <step> [-v]");
  const std::string folder = argv[1];
  const long last = std::atol(argv[2]), step = std::atol(argv[3]);
  const bool verbose = argc == 5;
  std::vector<Sample> samples;
  for (long n = step; n <= last; n += step) {
    Frame f;
    if (!f.Read(folder, n)) break;  // the run ended
    // The engine's logo splash has a small window of its own; only the game's frames count.
    if (f.width * kIdealHeight != f.height * kIdealWidth) continue;
    samples.push_back({n, FirstProbe(f), SecondProbe(f)});
    if (verbose) std::printf("%ld %.1f %.1f\n", n, samples.back().first, samples.back().second);
  }
  if (samples.empty()) return Fail("no frame of the game's window was captured");
  // Before the first logo both probes are dark, and while it shows the second probe stays dark.
  const size_t afterFirst = FindFade(samples, 0, &Sample::first, "the first logo");
  if (afterFirst == 0) return 1;
  for (size_t i = 0; i < afterFirst; ++i)
    if (samples[i].second >= kDark) return Fail("the second logo shows before the first has gone");
  if (FindFade(samples, afterFirst, &Sample::second, "the second logo") == 0) return 1;
  return 0;
}
