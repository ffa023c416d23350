/*
 * Follows a typed sequence by polling one key per call, with a single progress count shared by all
 * callers.
 */
#include "frontend/key_sequence.h"

#include <cctype>
#include <cstddef>
#include <cstring>

#include "platform/window.h"

namespace {
size_t progress = 0;
}

int MatchKeySequence(const char* sequence) {
  if (!sequence) {
    progress = 0;
    return 0;
  }
  const size_t length = std::strlen(sequence);
  // Progress left from a longer sequence could point past the end of this one.
  if (progress >= length) progress = 0;
  const int key = std::toupper(static_cast<unsigned char>(sequence[progress]));
  if (plat::GetAsyncKeyState(key) == 0) return 0;
  if (++progress < length) return 0;
  progress = 0;
  return 1;
}
