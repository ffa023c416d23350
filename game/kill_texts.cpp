/*
 * Looks up a kill's console text by its kind. The rows carry their kind because the numbers have
 * gaps.
 */
#include "game/kill_texts.h"

namespace {

struct KillTextRow {
  uint32_t kind;
  const char* text;
};

constexpr KillTextRow kKillTexts[] = {
    {0, "%s\\w bolted %s\\w to death"},
    {1, "%s\\w drilled %s"},
    {2, "%s\\w electrocuted %s"},
    {3, "%s\\w fried %s "},
    {5, "%s\\w smacked %s "},
    {6, "%s\\w caught %s\\w offguard "},
    {7, "%s\\w stuck %s "},
    {17, "%s\\w blew %s\\w apart "},
    {kKindSpawnKill, "%s\\w invaded %s\\w's space "},
};

// Used for kinds such as 4 or 8 to 16. Like every row, it takes exactly two names.
constexpr char kPlainKillText[] = "%s\\w killed %s ";

}  // namespace

const char* KillText(uint32_t kind) {
  for (const KillTextRow& row : kKillTexts)
    if (row.kind == kind) return row.text;
  return kPlainKillText;
}
