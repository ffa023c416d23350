// The hidden orb code: "GIMMESPHERE" typed key by key opens Capture The Orb practice.
#pragma once
#include <cstdint>

inline constexpr char kOrbCode[] = "GIMMESPHERE";

// Matches one key press against the sequence (a wrong key restarts it, at its second letter
// when the wrong key is the first letter); sets OrbCodeTyped when the sequence completes,
// except in states 0 and 1.
void AdvanceOrbCode(int virtualKey, uint32_t appState);
