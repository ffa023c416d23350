// The depth-first search both graphs share. A node descends only to candidates no farther
// from the goal than its slack allows; each re-entry widens its slack and the start widens
// its own whenever a candidate is over it, so the search spreads outward from the straight
// line until the goal is met or every candidate has been dropped.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>

#include "game/bots/nav_cell.h"
#include "game/bots/nav_path.h"

// Orders candidates by ascending h. This exact exchange sort (every pair, both ways) decides
// which of equal candidates comes first, so paths do not depend on the sort's implementation.
template <class Id, class HOf>
void NavExchangeSort(Id* ids, uint8_t count, HOf h) {
  for (uint8_t i = 0; i < count; ++i)
    for (uint8_t j = 0; j < count; ++j)
      if (h(ids[i]) < h(ids[j])) {
        const Id t = ids[i];
        ids[i] = ids[j];
        ids[j] = t;
      }
}

// Takes candidate i out; the later ones move down one place and the freed slot is cleared.
template <class Id, size_t N>
void NavRemoveCandidate(std::array<Id, N>& ids, uint8_t& count, uint32_t i) {
  for (uint32_t k = i; k + 1 < count; ++k) ids[k] = ids[k + 1];
  ids[count - 1] = Id{};
  --count;
}

// Graph gives: Node, kTailEntries (path entries still owed after a node: the goal's),
// IsGoal, IsStart, Index, Entered, Open (first entry), Reenter, OverBudget, Widen,
// CandidateCount, Candidate, RemoveCandidate, CountEntry, Path.
template <class Graph>
NavSearchResult NavDepthFirst(Graph& g, typename Graph::Node n) {
  NavPath& path = g.Path();
  g.CountEntry();
  if (g.IsGoal(n)) {
    path.Append(g.Index(n));
    return NavSearchResult::Found;
  }
  // Each node is offered by one parent only, so its depth never changes: a node too deep for
  // the path array stays too deep and is dropped for good, which also ends the start's loop.
  if (!path.HasRoomFor(1 + Graph::kTailEntries)) return NavSearchResult::DeadEnd;
  if (g.Entered(n))
    g.Reenter(n);
  else
    g.Open(n);
  path.Append(g.Index(n));
  const bool start = g.IsStart(n);
  uint32_t i = 0;
  while (i < g.CandidateCount(n)) {
    const typename Graph::Node c = g.Candidate(n, i);
    if (g.OverBudget(n, c)) {
      if (!start) {
        path.RemoveLast();
        return NavSearchResult::CutOff;
      }
      g.Widen(n);
      i = 0;
      continue;
    }
    const NavSearchResult r = NavDepthFirst(g, c);
    if (r == NavSearchResult::Found) return r;
    if (r == NavSearchResult::DeadEnd) g.RemoveCandidate(n, i);
    // Also after a removal: the candidate moved into place i waits for a later pass.
    ++i;
    if (start && i >= g.CandidateCount(n)) i = 0;
  }
  path.RemoveLast();
  return g.CandidateCount(n) > 0 ? NavSearchResult::Open : NavSearchResult::DeadEnd;
}
