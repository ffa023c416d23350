// The navigation grid's cell search beside a textbook A* on the same grids, 14 to 140 cells a
// side: time per query, nodes entered, path length against A*'s optimum and whether both
// agree that a path exists. A table of every figure is printed at the end.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <utility>

#include "bench/nav/astar.h"
#include "game/bots/nav_grid.h"
#include "tests/game_bots/nav_shapes.h"

namespace {

constexpr int32_t kSides[] = {14, 28, 56, 84, 112, 140};

struct Figures {
  uint64_t entered = 0;
  uint32_t pathEntries = 0;
  bool found = false;
};

using Key = std::pair<int, int32_t>;  // shape kind, side
// PrintTable pairs the two searches by this key. The library may call a benchmark function several
// times while it settles the iteration count; each call overwrites the entry, so the last one
// stays.
std::map<Key, Figures> gOurs, gAStar;

void Ours(benchmark::State& state, NavShapeKind kind, int32_t side) {
  const NavShape shape = MakeNavShape(kind, side);
  // Being static, the grid is shared by every shape and side, so LoadShape has to run before the
  // search on each call.
  static NavGrid grid;  // 22 KB of cells: kept off the stack
  LoadShape(grid, shape);
  Figures f;
  for (auto _ : state) f.found = grid.FindCellPath(shape.start, shape.goal);
  f.entered = grid.SearchEntries();
  f.pathEntries = static_cast<uint32_t>(grid.CellPath().size());
  state.counters["entered"] = static_cast<double>(f.entered);
  state.counters["path"] = f.pathEntries;
  state.counters["found"] = f.found;
  gOurs[{static_cast<int>(kind), side}] = f;
}

// Building the AStar, with its copy of the walls, stays outside the timed loop, but the reset of
// its arrays at the start of each Find is part of the measured time.
void Peer(benchmark::State& state, NavShapeKind kind, int32_t side) {
  const NavShape shape = MakeNavShape(kind, side);
  AStar astar(shape.width, shape.height, shape.cells);
  AStarResult r;
  for (auto _ : state) r = astar.Find(shape.start, shape.goal);
  state.counters["entered"] = static_cast<double>(r.expanded);
  state.counters["path"] = r.pathEntries;
  state.counters["found"] = r.found;
  // The values are matched to the fields of Figures by position: expanded goes to entered. Without
  // a path, pathEntries stays 0.
  gAStar[{static_cast<int>(kind), side}] = {r.expanded, r.pathEntries, r.found};
}

// Google Benchmark reports real time per run; the reporter below keeps it for the table.
class TableReporter : public benchmark::ConsoleReporter {
public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      // The adjusted time comes in the run's own unit and is brought to microseconds: 2 ms becomes
      // 2000, and 2500 ns becomes 2.5. The last branch takes the unit to be nanoseconds; the
      // benchmarks registered in main use microseconds.
      const double us = run.GetAdjustedRealTime() * (run.time_unit == benchmark::kMicrosecond   ? 1
                                                     : run.time_unit == benchmark::kMillisecond ? 1e3
                                                                                                : 1e-3);
      times_[run.benchmark_name()] = us;
    }
    // The base class still prints the usual console lines; without this call only the final table
    // would appear.
    ConsoleReporter::ReportRuns(runs);
  }
  double Time(const std::string& name) const {
    auto it = times_.find(name);
    // A benchmark that did not run, for instance one left out by a filter flag, has no entry and
    // shows as 0.
    return it == times_.end() ? 0 : it->second;
  }

private:
  std::map<std::string, double> times_;
};

// Registration and the table's time lookup both build names here, so they match exactly; a suffix
// added to one side only would turn the times into 0.
std::string Name(const char* who, NavShapeKind kind, int32_t side) {
  return std::string(who) + "/" + NavShapeName(kind) + "/" + std::to_string(side);
}

void PrintTable(const TableReporter& reporter) {
  std::printf("\nCell search (ours) beside A*: microseconds per query, nodes entered, path entries\n");
  std::printf("%-13s %5s %10s %10s %10s %10s %6s %6s %7s\n", "grid", "side", "ours us", "A* us", "ours nodes",
              "A* nodes", "path", "optim", "agree");
  for (NavShapeKind kind : kNavShapeKinds)
    for (int32_t side : kSides) {
      const Key key{static_cast<int>(kind), side};
      // operator[] adds an all-zero entry for a pair that was not run, so the table always has a
      // row for each shape and side.
      const Figures& o = gOurs[key];
      const Figures& a = gAStar[key];
      std::printf("%-13s %5d %10.2f %10.2f %10llu %10llu %6u %6u %7s\n", NavShapeName(kind), side,
                  reporter.Time(Name("ours", kind, side)), reporter.Time(Name("A*", kind, side)),
                  static_cast<unsigned long long>(o.entered), static_cast<unsigned long long>(a.entered), o.pathEntries,
                  a.pathEntries, o.found == a.found ? "yes" : (o.found ? "ours" : "A* only"));
    }
  std::printf("path and optim count cells with both ends; a path is found only within %u entries.\n", kNavPathEntries);
}

}  // namespace

// The order matters: benchmarks are registered before the run, and the table is printed after it,
// because the run fills the two maps and the reporter's times.
int main(int argc, char** argv) {
  for (NavShapeKind kind : kNavShapeKinds)
    for (int32_t side : kSides) {
      benchmark::RegisterBenchmark(Name("ours", kind, side).c_str(), Ours, kind, side)->Unit(benchmark::kMicrosecond);
      benchmark::RegisterBenchmark(Name("A*", kind, side).c_str(), Peer, kind, side)->Unit(benchmark::kMicrosecond);
    }
  benchmark::Initialize(&argc, argv);
  TableReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  PrintTable(reporter);
  benchmark::Shutdown();
  return 0;
}
