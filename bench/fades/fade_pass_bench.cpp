// One pass of a screen's fade as the loading screen runs it at 1024 x 768: a whole frame copied
// through the fade tables into the engine's back buffer, then the engine's Blt presenting it,
// beside the same pass with a plain copy. The pass should stay well under a 16 ms frame.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "engine/veldrakon.h"
#include "frontend/fades.h"
#include "platform/display.h"
#include "platform/window.h"

namespace {

constexpr long kWidth = 1024, kHeight = 768;
constexpr double kTargetMs = 16;

// An engine presenting 1024 x 768 at one depth, and a frame of that depth to copy into it.
struct Rig {
  plat::Window* window = nullptr;
  std::unique_ptr<VELDRAKON> engine;
  ___DIRECTSCREENACCESS___* screen = nullptr;
  long bits = 0, pitch = 0;
  std::vector<uint8_t> frame;

  explicit Rig(int depth) : bits(depth), pitch(kWidth * (depth == 15 ? 2 : depth / 8)) {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    plat::SetTestDesktopMode(kWidth, kHeight, depth);
    plat::WindowDesc desc;
    desc.title = "bench";
    desc.width = kWidth;
    desc.height = kHeight;
    window = plat::CreateWindow(desc);
    engine = std::make_unique<VELDRAKON>(const_cast<char*>("Do not verify quality"));
    engine->ActivateDevice(window, 0, -1, kWidth, kHeight, nullptr, 1, 1);
    engine->GetScreenAccess(screen);
    frame.resize(size_t(pitch * kHeight));
    uint32_t x = 12345;
    for (uint8_t& b : frame) {
      x = x * 1103515245u + 12345u;
      b = uint8_t(x >> 16);
    }
  }
  ~Rig() {
    engine.reset();
    plat::DestroyWindow(window);
    plat::ClearTestDesktopMode();
  }
  bool Ready() { return screen != nullptr && screen->GetBitDepth() == bits; }

  // The frame into the back buffer, through the fade tables or as it is, then presented.
  void Pass(bool fade) {
    auto* to = static_cast<uint8_t*>(screen->GetAccess());
    if (to == nullptr) return;
    const long width = std::min(kWidth, screen->GetWidth()), height = std::min(kHeight, screen->GetHeight());
    const long targetPitch = screen->GetPitch();
    if (fade)
      FadeCopy(bits, frame.data(), pitch, width, height, to, targetPitch, 0, 0);
    else
      for (long row = 0; row < height; ++row)
        std::memcpy(to + row * targetPitch, &frame[size_t(row * pitch)], size_t(width * pitch / kWidth));
    screen->ReleaseAccess();
    engine->Blt(0);
  }
};

// Argument 0: bits per pixel; argument 1: 1 fades, 0 copies plainly.
void BM_FadePassWithBlt(benchmark::State& state) {
  Rig rig(static_cast<int>(state.range(0)));
  if (!rig.Ready()) {
    state.SkipWithError("no back buffer of that depth");
    return;
  }
  const bool fade = state.range(1) != 0;
  BuildFadeTables(0.6f, 0.6f, 0.6f);
  rig.Pass(fade);
  const auto t0 = std::chrono::steady_clock::now();
  for (auto _ : state) {
    rig.Pass(fade);
    benchmark::ClobberMemory();
  }
  const double passMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count() /
                        static_cast<double>(state.iterations());
  state.counters["pass_ms"] = passMs;
  state.counters["target_ms"] = kTargetMs;
  state.SetLabel(fade ? "FadeCopy + Blt" : "plain copy + Blt");
}
BENCHMARK(BM_FadePassWithBlt)
    ->ArgNames({"bpp", "fade"})
    ->ArgsProduct({{15, 16, 24, 32}, {1, 0}})
    ->Unit(benchmark::kMillisecond);

}  // namespace
