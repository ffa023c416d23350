// End to end: the logo splash on a 1024 x 768 headless screen under the virtual clock.
//   splash_run <capture folder> esc|click|wait|construct|suppressed [<sound capture file>]
// "esc", "click" and "wait" call the splash directly (the input script's Escape or left click
// ends the hold early, or nothing does); "construct" leaves it to the first engine's construction and builds a second
// engine that must not show it again; "suppressed" builds an engine whose options text asks
// for no splash. Checks the captured frames (the logo at its place's size), how long the
// splash lasted on the virtual clock and, given a sound capture, that the logo sound played
// and stopped with the splash.
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/veldrakon.h"
#include "platform/audio_bytes.h"
#include "platform/audio_play_file.h"
#include "platform/display.h"
#include "platform/time.h"
#include "platform/wav.h"
#include "tests/engine_frame/splash_frames.h"

namespace {

int Fail(const std::string& why) {
  std::fprintf(stderr, "splash_run: %s\n", why.c_str());
  return 1;
}

char* Text(const char* s) { return const_cast<char*>(s); }

// Milliseconds of the captured output holding sound, and the time of the last such sample.
struct Heard {
  uint32_t soundingMs = 0, lastMs = 0, totalMs = 0;
};

bool Listen(const std::string& path, Heard* heard, std::string* error) {
  plat::WavData wav;
  if (plat::WavLoad(path, &wav) != 0 || !wav.format || wav.format->bitsPerSample != 16 || wav.format->channels != 2) {
    *error = "the sound capture cannot be read";
    return false;
  }
  const uint32_t rate = wav.format->samplesPerSec, frames = wav.size / 4;
  uint32_t sounding = 0, last = 0;
  for (uint32_t f = 0; f < frames; ++f) {
    const int16_t left = static_cast<int16_t>(plat::le::Read16(&wav.data[f * 4]));
    if (left > 64 || left < -64) ++sounding, last = f;
  }
  heard->soundingMs = static_cast<uint32_t>(uint64_t{sounding} * 1000 / rate);
  heard->lastMs = static_cast<uint32_t>(uint64_t{last} * 1000 / rate);
  heard->totalMs = static_cast<uint32_t>(uint64_t{frames} * 1000 / rate);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3 && argc != 4)
    return Fail("usage: splash_run <capture folder> esc|click|wait|construct|suppressed [sound]");
  const std::filesystem::path folder = argv[1];
  const std::string mode = argv[2];
  plat::SetTestDesktopMode(1024, 768, 32);
  bmp::Image logo;
  std::string error;
  if (!splashframes::ReadLogo(&logo, &error)) return Fail(error);

  const uint32_t start = plat::TickCount();
  if (mode == "construct") {
    { VELDRAKON first(nullptr); }
    const uint32_t firstEnded = plat::TickCount();
    const uint64_t framesSoFar = plat::PresentedFrames();
    { VELDRAKON second(nullptr); }
    if (plat::PresentedFrames() != framesSoFar || plat::TickCount() - firstEnded > 100)
      return Fail("the second engine of the process showed the splash again");
  } else if (mode == "suppressed") {
    { VELDRAKON engine(Text("-- do NOT Verify Quality --")); }
    if (plat::PresentedFrames() != 0 || plat::TickCount() - start > 100)
      return Fail("an engine whose options ask for no splash showed it");
    std::printf("splash_run: suppressed, no frames\n");
    return 0;
  } else {
    VELDRAKON engine(Text("Do not verify quality"));
    if (engine.ShowVKSealOfQuality() != 0) return Fail("the splash failed");
  }
  const uint32_t lasted = plat::TickCount() - start;
  const bool endedEarly = mode == "esc" || mode == "click";
  if (plat::SoundFilePlaying()) return Fail("the logo sound still plays after the splash");
  if (endedEarly ? lasted >= 7300 : lasted < 7300) return Fail("lasted " + std::to_string(lasted) + " ms");

  const uint64_t frames = plat::PresentedFrames();
  if (frames < 3) return Fail("only " + std::to_string(frames) + " frames");
  // The zoom-in ends with the whole picture at its place's size: 367 x 90 on 1024 x 768.
  const splashframes::Seen seen = splashframes::FramesShowingLogo(folder, frames, 367, 90, logo);
  if (seen.count < 1) return Fail("no 367 x 90 frame shows the logo");
  if (seen.first == 1) return Fail("the first frame already shows the whole logo: no zoom-in");

  Heard heard;
  if (argc == 4) {
    if (!Listen(argv[3], &heard, &error)) return Fail(error);
    // The logo sound runs 7.8 s: the full hold hears it until the splash ends, an early end
    // cuts it there.
    if (heard.soundingMs < (endedEarly ? 1000u : 6000u))
      return Fail("the logo sound was heard for " + std::to_string(heard.soundingMs) + " ms");
    if (heard.lastMs > lasted + 50)
      return Fail("the logo sound went on " + std::to_string(heard.lastMs) + " ms into a splash of " +
                  std::to_string(lasted) + " ms");
  }
  std::printf("splash_run: %s after %u ms, %llu frames, the logo in %d (from frame %llu), sound heard %u ms\n",
              mode.c_str(), lasted, static_cast<unsigned long long>(frames), seen.count,
              static_cast<unsigned long long>(seen.first), heard.soundingMs);
  return 0;
}
