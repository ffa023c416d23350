// The waypoint search: both ends snap to nearby waypoints, then a bounded depth-first search
// runs over the waypoint graph.
#include "game/bots/nav_grid.h"
#include "game/bots/nav_search.h"

// Adapts the waypoint graph to NavDepthFirst. The search state lives in the waypoint records and
// the grid, so a grid can run only one waypoint search at a time.
class NavWaypointSearch {
public:
  using Node = NavWaypoint*;
  // A node is expanded only while the path holds at most 96 entries: 96 + 1 + 2 = 99, the size of
  // the array.
  static constexpr uint32_t kTailEntries = 2;  // the snapped goal, and the goal cell once more

  explicit NavWaypointSearch(NavGrid& grid) : g_(grid), range_(grid.linkRange_) {}

  NavPath& Path() { return g_.waypointPath_; }
  void CountEntry() { ++g_.searchEntries_; }
  bool IsGoal(Node w) const { return w == g_.goalWaypoint_; }
  bool IsStart(Node w) const { return w == g_.startWaypoint_; }
  uint32_t Index(Node w) const { return g_.IndexOf(w->cell); }
  // Load refuses a link range below 1, so Open never leaves a budget of 0 behind.
  bool Entered(Node w) const { return w->budget != 0; }
  void Open(Node w) {
    w->candidateCount = 0;
    w->budget = range_;
    w->seen = 1;
    for (uint8_t k = 0; k < w->linkCount; ++k) {
      NavWaypoint* c = w->links[k];
      // Marking a waypoint when it is offered, not when it is entered, gives it the single parent
      // that NavDepthFirst relies on.
      if (c->seen) continue;
      c->seen = 1;
      c->h = NavManhattan(c->cell, g_.goal_);
      w->candidates[w->candidateCount++] = c;
    }
    NavExchangeSort(w->candidates.data(), w->candidateCount, [](Node c) { return c->h; });
  }
  void Reenter(Node w) { w->budget += range_; }
  // The slack is the budget less one range. With range 3 and h 10, the first entry admits
  // candidates up to h 10 and the second up to 13.
  bool OverBudget(Node w, Node c) const { return int64_t{c->h} > int64_t{w->h} + int64_t{w->budget} - range_; }
  void Widen(Node w) { ++w->budget; }
  uint32_t CandidateCount(Node w) const { return w->candidateCount; }
  Node Candidate(Node w, uint32_t i) const { return w->candidates[i]; }
  void RemoveCandidate(Node w, uint32_t i) { NavRemoveCandidate(w->candidates, w->candidateCount, i); }

private:
  NavGrid& g_;
  uint32_t range_;
};

bool NavGrid::Sees(NavCell from, NavCell to) const {
  if (!sightTest_) return true;
  auto centre = [](NavCell c) {
    return WorldPoint{static_cast<float>(c.column) * kNavCellPixels + kNavCellPixels / 2,
                      static_cast<float>(c.row) * kNavCellPixels + kNavCellPixels / 2};
  };
  return sightTest_(centre(from), centre(to));
}

// A waypoint cell is its own waypoint; any other end walks a square spiral outward (legs of
// 1, 1, 2, 2, 3, 3... cells turning up, right, down, left) to the first waypoint cell that
// qualifies, and gives up after 257 cells.
bool NavGrid::SnapEnd(NavCell* end, NavWaypoint** waypoint, bool sightTested) const {
  if (Cell(*end) >= kNavFirstWaypoint) {
    *waypoint = FindWaypoint(*end);
    return *waypoint != nullptr;
  }
  constexpr int kTurns[4] = {0, 2, 4, 6};
  constexpr int kMaxCellsExamined = 257;
  NavCell at = *end;
  int examined = 0;
  for (int leg = 0;; ++leg) {
    int32_t dc = 0, dr = 0;
    NavDirectionStep(kTurns[leg % 4], &dc, &dr);
    for (int step = 0; step < leg / 2 + 1; ++step) {
      at = {at.column + dc, at.row + dr};
      if (Inside(at) && Cell(at) >= kNavFirstWaypoint && (!sightTested || Sees(*end, at))) {
        if (NavWaypoint* w = FindWaypoint(at)) {
          *end = at;
          *waypoint = w;
          return true;
        }
      }
      // Cells outside the grid count too, so the walk ends even at the map's edge. The first 224
      // cells complete the 15 x 15 square around the end.
      if (++examined >= kMaxCellsExamined) return false;
    }
  }
}

bool NavGrid::FindWaypointPath(NavCell start, NavCell goal, uint8_t strict) {
  waypointPath_.length = 0;
  waypointFound_ = 0;
  searchEntries_ = 0;
  if (!Inside(start) || !Inside(goal) || IsWall(start) || (strict == 1 && IsWall(goal))) return false;
  NavCell snappedGoal = goal;
  if (!SnapEnd(&start, &startWaypoint_, true) || !SnapEnd(&snappedGoal, &goalWaypoint_, strict != 0)) return false;
  start_ = start;
  goal_ = snappedGoal;
  startIndex_ = IndexOf(start);
  goalIndex_ = IndexOf(snappedGoal);
  // The start is never offered as a candidate, so its h stays 0 and its budget must be widened up
  // to the candidates' h: a nearest candidate at h 7 takes seven steps.
  for (NavWaypoint& w : waypoints_) {
    w.h = 0;
    w.budget = 0;
    w.seen = 0;
  }
  NavWaypointSearch search(*this);
  waypointFound_ = NavDepthFirst(search, startWaypoint_) == NavSearchResult::Found;
  // A goal that is itself a waypoint cell therefore appears twice; a wall goal leaves the path
  // ending at the snapped waypoint.
  if (waypointFound_ && !IsWall(goal)) waypointPath_.Append(IndexOf(goal));
  return waypointFound_ != 0;
}
