// Decoding plus conversion of a 640 x 480 clip into each of the engine's pixel formats, in
// frames per second beside the clip's own frame rate (the clip plays in time while the first
// stays well above the second).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>

#include "platform/time.h"
#include "platform/video_clip.h"

namespace {

void BM_DecodeAndConvert640x480(benchmark::State& state) {
  const int depth = static_cast<int>(state.range(0));
  plat::VirtualClockEnable(16);
  std::unique_ptr<plat::VideoClip> clip;
  const std::string path = std::string(HEXARM_CLIP_DIR) + "/vga.mkv";
  if (plat::VideoClip::Open(path.c_str(), plat::FormatForDepth(depth), &clip, nullptr) != plat::VideoResult::Ok) {
    state.SkipWithError("cannot open the 640 x 480 test clip");
    plat::VirtualClockDisable();
    return;
  }
  const double clipFps = clip->FrameRate();
  const auto frameMs = static_cast<uint32_t>(1000.0 / clipFps);
  clip->Run();
  int64_t frames = 0;
  for (auto _ : state) {
    // One frame's time passes on the virtual clock, so each update decodes and converts one.
    plat::Sleep(frameMs);
    const plat::VideoResult r = clip->Update(0);
    if (r == plat::VideoResult::Ok) ++frames;
    if (r == plat::VideoResult::EndOfStream) {
      state.PauseTiming();
      clip->Seek(0);
      state.ResumeTiming();
    }
  }
  state.counters["frames_per_s"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
  state.counters["clip_fps"] = clipFps;
  clip.reset();
  plat::VirtualClockDisable();
}

BENCHMARK(BM_DecodeAndConvert640x480)->Arg(15)->Arg(16)->Arg(24)->Arg(32)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
