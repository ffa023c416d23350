#include "app/orb_code.h"

#include <gtest/gtest.h>

#include <string>

#include "app/shell_state.h"
#include "game/app_state.h"

namespace {

TEST(OrbCode, SequencesTable) {
  struct Case {
    std::string keys;
    uint32_t state;
    uint32_t typed;
    uint32_t positionAfter;
  };
  const Case kCases[] = {
      {"GIMMESPHERE", kAppStateMenu, 1, 0},
      {"GIMMESPHERE", kAppStatePractice, 1, 0},
      {"GIMMESPHERE", kAppStateSplash, 0, 0},    // not recorded in the splash
      {"GIMMESPHERE", kAppStatePregame, 0, 0},   // nor in the settings dialog
      {"GIMMGIMMESPHERE", kAppStateMenu, 1, 0},  // a wrong first letter restarts at the second
      {"GGIMMESPHERE", kAppStateMenu, 1, 0},
      {"GIMMXESPHERE", kAppStateMenu, 0, 0},  // a wrong letter in the middle starts over
      {"GIMMESPHER", kAppStateMenu, 0, 10},
      {"XGIMMESPHERE", kAppStateMenu, 1, 0},
      {"GIMMESPHEREG", kAppStateMenu, 1, 1},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.keys + " in state " + std::to_string(c.state));
    OrbCodeTyped = 0;
    OrbCodePosition = 0;
    for (char k : c.keys) AdvanceOrbCode(k, c.state);
    EXPECT_EQ(OrbCodeTyped, c.typed);
    EXPECT_EQ(OrbCodePosition, c.positionAfter);
  }
}

}  // namespace
