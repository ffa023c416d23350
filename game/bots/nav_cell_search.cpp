// The cell search: a bounded depth-first search over the cell graph.
#include "game/bots/nav_grid.h"
#include "game/bots/nav_search.h"

// Gives NavDepthFirst its view of the cell graph. Progress is kept in the grid's own nodes, so a
// grid can run one search at a time.
class NavCellSearch {
public:
  using Node = uint32_t;
  static constexpr uint32_t kTailEntries = 1;  // the goal

  explicit NavCellSearch(NavGrid& grid) : g_(grid) {}

  NavPath& Path() { return g_.cellPath_; }
  void CountEntry() { ++g_.searchEntries_; }
  bool IsGoal(Node n) const { return n == g_.goalIndex_; }
  bool IsStart(Node n) const { return n == g_.startIndex_; }
  uint32_t Index(Node n) const { return n; }
  bool Entered(Node n) const { return node(n).visits != 0; }
  void Open(Node n) {
    NavCellNode& x = node(n);
    x.visits = 1;
    x.seen = 1;
    x.candidateCount = 0;
    for (uint8_t k = 0; k < x.neighbourCount; ++k) {
      NavCellNode& c = node(x.neighbours[k].index);
      // A cell is marked seen when first listed, so in one search it is a candidate of one node
      // only.
      if (c.seen) continue;
      c.seen = 1;
      c.h = NavManhattan(x.neighbours[k].cell, g_.goal_);
      x.candidates[x.candidateCount++] = x.neighbours[k].index;
    }
    NavExchangeSort(x.candidates.data(), x.candidateCount, [this](Node c) { return node(c).h; });
  }
  void Reenter(Node n) { ++node(n).visits; }
  // First entry: only candidates strictly nearer the goal; each re-entry one more step.
  bool OverBudget(Node n, Node c) const {
    // From h 10, visits 1 admits h 9, visits 2 admits 10 and visits 3 admits 11. The signed 64-bit
    // sums let the limit fall to -1 at h 0 without wrapping.
    return int64_t{node(c).h} > int64_t{node(n).h} + int64_t{node(n).visits} - 2;
  }
  void Widen(Node n) { ++node(n).visits; }
  uint32_t CandidateCount(Node n) const { return node(n).candidateCount; }
  Node Candidate(Node n, uint32_t i) const { return node(n).candidates[i]; }
  void RemoveCandidate(Node n, uint32_t i) { NavRemoveCandidate(node(n).candidates, node(n).candidateCount, i); }

private:
  NavCellNode& node(Node n) const { return g_.nodes_[n]; }
  NavGrid& g_;
};

bool NavGrid::FindCellPath(NavCell start, NavCell goal) {
  cellPath_.length = 0;
  searchEntries_ = 0;
  if (!Inside(start) || !Inside(goal) || nodeCount_ == 0) return false;
  start_ = start;
  goal_ = goal;
  startIndex_ = IndexOf(start);
  goalIndex_ = IndexOf(goal);
  cellFound_ = 0;
  if (IsWall(start) || IsWall(goal)) return false;
  // Entered and Open rely on these marks, so leftovers from an earlier search would hide cells.
  for (uint32_t k = 0; k < nodeCount_; ++k) {
    nodes_[k].visits = 0;
    nodes_[k].h = 0;
    nodes_[k].seen = 0;
  }
  // Open sets h for neighbours only. With h left at 0 the start's first limit would be -1, and no
  // candidate would pass.
  nodes_[startIndex_].h = NavManhattan(start, goal);
  NavCellSearch search(*this);
  cellFound_ = NavDepthFirst(search, startIndex_) == NavSearchResult::Found;
  return cellFound_ != 0;
}
