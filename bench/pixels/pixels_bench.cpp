// Frame conversion throughput: our nearest and bilinear converters from 32-bit frames into
// 15, 16, 24 and 32 bits, beside pixman's scaled composite, SDL's convert + stretch, and a
// memcpy of the destination bytes as the bound. Prints megapixels/s (destination pixels) and
// the ratios in one table at the end.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <random>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "bench/pixels/peers.h"
#include "engine/pixels/bilinear.h"
#include "engine/pixels/frame_job.h"
#include "engine/pixels/nearest.h"

namespace {

using bench_pixels::Filter;

constexpr uint32_t kFrameSide = 256;
// All three give whole sides from 256: 256, 160 and 400.
constexpr double kScales[] = {1.0, 0.625, 1.5625};
constexpr uint32_t kDepths[] = {15, 16, 24, 32};
// The order sets the columns of the summary, where v[0] is ours and v[3] the memcpy. The strings
// must equal those in RegisterAll, since results are found by name.
const char* const kContenders[] = {"ours", "pixman", "SDL", "memcpy"};

// The fixed seed gives the same pixels on every call, so our converters and the peers work on
// equal frames although each function builds its own. The mask leaves the top byte zero.
std::vector<uint32_t> TestFrame() {
  std::mt19937 rng(1);
  std::vector<uint32_t> frame(kFrameSide * kFrameSide);
  for (auto& s : frame) s = rng() & 0xFFFFFF;
  return frame;
}

// Entries up to 255 map to themselves and the rest saturate: 200 stays 200, 300 becomes 255.
std::vector<uint8_t> IdentityTable() {
  std::vector<uint8_t> t(pixels::kChannelTableSize);
  for (uint32_t i = 0; i < t.size(); ++i) t[i] = static_cast<uint8_t>(i > 255 ? 255 : i);
  return t;
}

struct Case {
  Filter filter;
  uint32_t depth;
  double scale;
  uint32_t Side() const { return static_cast<uint32_t>(kFrameSide * scale); }
  // The name is also the key that joins a run to its row in the summary, as in
  // nearest/ours/16bpp/x0.625. The scale keeps four significant digits, so two scales alike to
  // that many would share one key.
  std::string Name(const char* who) const {
    char buf[96];
    std::snprintf(buf, sizeof buf, "%s/%s/%ubpp/x%.4g", filter == Filter::kNearest ? "nearest" : "bilinear", who, depth,
                  scale);
    return buf;
  }
};

// Total megapixels over all iterations; kIsRate divides them by the run's time. At side 400 an
// iteration is 0.16 megapixels, so 1000 iterations in half a second give 320 MP/s.
void SetRate(benchmark::State& state, uint32_t side) {
  state.counters["MP/s"] =
      benchmark::Counter(static_cast<double>(side) * side * state.iterations() / 1e6, benchmark::Counter::kIsRate);
}

void Ours(benchmark::State& state, Case c) {
  static const std::vector<uint32_t> frame = TestFrame();
  static const std::vector<uint8_t> table = IdentityTable();
  const uint32_t side = c.Side();
  // Four bytes a pixel is enough for every depth in the table.
  std::vector<uint8_t> dest(static_cast<size_t>(side) * side * 4);
  pixels::FrameJob job;
  job.source = frame.data();
  job.sourceWidth = job.rowWords = job.frameHeight = kFrameSide;
  job.dest = dest.data();
  // Rows carry no padding. With sides of 160, 256 and 400 that equals the peers' rounded pitch at
  // every depth: 160 pixels at 24 bits take 480 bytes, already a multiple of four.
  job.pitch = side * pixels::BytesPerPixel(c.depth);
  job.bitDepth = c.depth;
  job.width = job.height = side;
  job.plain = job.keyed = {table.data(), table.data(), table.data()};
  for (auto _ : state) {
    if (c.filter == Filter::kNearest)
      pixels::ConvertNearest(job);
    else
      pixels::ConvertBilinear(job);
    // Nothing reads the result, so these two make the compiler treat the written pixels as used
    // and keep the stores.
    benchmark::DoNotOptimize(dest.data());
    benchmark::ClobberMemory();
  }
  SetRate(state, side);
}

void Peer(benchmark::State& state, Case c, bool pixman) {
  static const std::vector<uint32_t> frame = TestFrame();
  const uint32_t side = c.Side();
  // Built ahead of the timed loop, so images, surfaces and the source copy stay out of the rate.
  auto peer = pixman ? bench_pixels::MakePixmanPeer(frame, kFrameSide, kFrameSide, c.depth, side, side, c.filter)
                     : bench_pixels::MakeSdlPeer(frame, kFrameSide, kFrameSide, c.depth, side, side, c.filter);
  for (auto _ : state) {
    peer->Run();
    benchmark::ClobberMemory();
  }
  SetRate(state, side);
}

// Copies exactly the destination's bytes: side 256 at 16 bits is 131072. The filter plays no part,
// so the nearest and bilinear cases of one depth and scale time the same copy.
void Memcpy(benchmark::State& state, Case c) {
  const uint32_t side = c.Side();
  const size_t bytes = static_cast<size_t>(side) * side * pixels::BytesPerPixel(c.depth);
  std::vector<uint8_t> from(bytes, 1), to(bytes);
  for (auto _ : state) {
    std::memcpy(to.data(), from.data(), bytes);
    benchmark::DoNotOptimize(to.data());
    benchmark::ClobberMemory();
  }
  SetRate(state, side);
}

// Keeps the console output and remembers each run's rate for the summary: with repetitions
// the median, whose name carries the aggregate's suffix, else the single run.
class SummaryReporter : public benchmark::ConsoleReporter {
public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& r : runs) {
      const auto it = r.counters.find("MP/s");
      if (it == r.counters.end()) continue;
      // The run's name without an aggregate suffix, so a median and the single runs behind it fall
      // under one key.
      const std::string name = r.run_name.str();
      if (r.run_type == Run::RT_Aggregate) {
        if (r.aggregate_name == "median") {
          rates[name] = it->second.value;
          medians.insert(name);
        }
      } else if (!medians.count(name)) {
        rates[name] = it->second.value;
      }
    }
  }
  std::set<std::string> medians;
  std::map<std::string, double> rates;
};

void PrintSummary(const std::map<std::string, double>& rates) {
  std::printf("\nMegapixels/s of destination pixels (256x256 frames), and ours divided by each peer\n");
  std::printf("%-9s %5s %7s %9s %9s %9s %9s %8s %8s %8s\n", "filter", "bpp", "scale", "ours", "pixman", "SDL", "memcpy",
              "/pixman", "/SDL", "/memcpy");
  for (const Filter f : {Filter::kNearest, Filter::kBilinear})
    for (const uint32_t depth : kDepths)
      for (const double scale : kScales) {
        const Case c{f, depth, scale};
        double v[4];
        for (int k = 0; k < 4; ++k) {
          const auto it = rates.find(c.Name(kContenders[k]));
          // A case that did not run, left out by a command-line filter for instance, shows as 0.0,
          // and a ratio to it prints as 0 instead of dividing by zero. With ours at 320 and pixman
          // at 160 the ratio is 2.00.
          v[k] = it == rates.end() ? 0.0 : it->second;
        }
        std::printf("%-9s %5u %7.4g %9.1f %9.1f %9.1f %9.1f %8.2f %8.2f %8.2f\n",
                    f == Filter::kNearest ? "nearest" : "bilinear", depth, scale, v[0], v[1], v[2], v[3],
                    v[1] > 0 ? v[0] / v[1] : 0, v[2] > 0 ? v[0] / v[2] : 0, v[3] > 0 ? v[0] / v[3] : 0);
      }
}

// Two filters, four depths and three scales make 24 cases, each run by four contenders: 96
// benchmarks. The loops match those in PrintSummary, so every name looked up there was registered
// here.
void RegisterAll() {
  for (const Filter f : {Filter::kNearest, Filter::kBilinear})
    for (const uint32_t depth : kDepths)
      for (const double scale : kScales) {
        const Case c{f, depth, scale};
        benchmark::RegisterBenchmark(c.Name("ours").c_str(), Ours, c);
        benchmark::RegisterBenchmark(c.Name("pixman").c_str(), Peer, c, true);
        benchmark::RegisterBenchmark(c.Name("SDL").c_str(), Peer, c, false);
        benchmark::RegisterBenchmark(c.Name("memcpy").c_str(), Memcpy, c);
      }
}

}  // namespace

int main(int argc, char** argv) {
  // Registration must come before the run, which picks from the registered names by the flags
  // Initialize has read. The summary comes last, when the reporter has seen every run.
  RegisterAll();
  benchmark::Initialize(&argc, argv);
  SummaryReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  PrintSummary(reporter.rates);
  benchmark::Shutdown();
  return 0;
}
