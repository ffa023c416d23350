/*
 * Checks a typed address in one pass over the text, group by group, without copying or changing
 * it.
 */
#include "frontend/dotted_quad.h"

namespace {

constexpr int kGroups = 4;
constexpr int kMostGroupCharacters = 3;
constexpr long kMostGroupValue = 255;

bool IsLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// The value of a group's characters: its leading digits, 0 when there are none.
long GroupValue(const char* group, int length) {
  long value = 0;
  for (int i = 0; i < length && group[i] >= '0' && group[i] <= '9'; ++i) value = value * 10 + (group[i] - '0');
  return value;
}

}  // namespace

int IsValidDottedQuad(const char* text) {
  if (!text) return 0;
  const char* s = text;
  for (int group = 0; group < kGroups; ++group) {
    const char* start = s;
    int length = 0;
    while (*s != '\0' && *s != '.') {
      if (IsLetter(*s) || ++length > kMostGroupCharacters) return 0;
      ++s;
    }
    if (GroupValue(start, length) > kMostGroupValue) return 0;
    if (group == kGroups - 1) return 1;
    if (*s == '\0') return 0;
    // Rejects an empty group between two dots, as in 1..2.3, while an empty first or last group
    // passes as 0.
    if (s[1] == '.') return 0;
    ++s;
  }
  return 1;
}
