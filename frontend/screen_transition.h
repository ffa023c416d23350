// The screen transition: two panels close over the 1024 x 768 screen from above and below,
// optionally animate something between them while closed, and open again.
#pragma once
#include <cstdint>

class VELDRAKON;

// The states ScreenTransition reports after a step.
enum TransitionState : long {
  kTransitionEnded = -1,
  kTransitionIdle = 0,
  kTransitionClosing = 1,
  kTransitionClosed = 2,
  kTransitionOpening = 3,
};

// One step of the one transition there is. The file holds palette 0 (the top panel), palette 1
// (the bottom panel) and optionally palette 2 (the middle animation, one texture per frame);
// each panel travels its own height in durationMs. A non-zero finish ends the closing or closed
// state early. Returns the state after the step, kTransitionEnded when it has ended or cannot
// run (the file does not load, a panel has no size, a duration of 0), and kTransitionIdle after
// a clean-up, which a null file asks for.
long ScreenTransition(const char* file, uint32_t durationMs, VELDRAKON* engine, long finish);
