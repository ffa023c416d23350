// GetHTP parse throughput for a 64-frame 64 x 64 texture-palette file (1 MB of pixels), with
// the pixels copied out and with them left in the file's shared buffer. Printed beside the
// peer figure of reading the same file whole, which bounds what parsing can reach.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/veldrakon.h"
#include "platform/files.h"
#include "tests/fixtures/texpal_writer.h"

namespace {

constexpr uint32_t kFrames = 64, kFrameSize = 64;

struct Setup {
  Setup() {
    dir = std::filesystem::temp_directory_path() / ("bench_texpal_" + std::to_string(::getpid()));
    previous = std::filesystem::current_path();
    std::filesystem::create_directories(dir);
    std::filesystem::current_path(dir);
    texpal_fixture::File f;
    f.records.push_back(texpal_fixture::Strip(kFrameSize, kFrameSize, kFrames, [](uint32_t k, uint32_t x, uint32_t y) {
      return (k * 4) << 16 | (x * 4) << 8 | y * 4;
    }));
    bytes = texpal_fixture::Write(f);
    texpal_fixture::Save(name, bytes);
    static char options[] = "Do not verify quality, Do not enumerate device";
    engine = std::make_unique<VELDRAKON>(options);
    engine->DumpTexLoadDat(0);
  }
  ~Setup() {
    engine.reset();
    std::filesystem::current_path(previous);
    std::filesystem::remove_all(dir);
  }
  std::filesystem::path dir, previous;
  std::string name = "bench.tex";
  std::vector<uint8_t> bytes;
  std::unique_ptr<VELDRAKON> engine;
};

Setup& Shared() {
  static Setup s;
  return s;
}

void BM_GetHTP(benchmark::State& state) {
  Setup& s = Shared();
  const int copy = static_cast<int>(state.range(0));
  for (auto _ : state) {
    __HTEXPAL* h = s.engine->GetHTP(s.name.c_str(), copy);
    if (h == nullptr) {
      state.SkipWithError("GetHTP failed");
      break;
    }
    s.engine->ReleaseHTP(h);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(s.bytes.size()));
  state.SetLabel(copy != 0 ? "pixels copied" : "pixels in the shared file buffer");
}
BENCHMARK(BM_GetHTP)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

// The peer: reading the same file whole, with no parsing.
void BM_ReadWholeFile(benchmark::State& state) {
  Setup& s = Shared();
  std::vector<uint8_t> out;
  for (auto _ : state) {
    plat::ReadWholeFile(s.name, &out);
    benchmark::DoNotOptimize(out.data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(s.bytes.size()));
}
BENCHMARK(BM_ReadWholeFile)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
