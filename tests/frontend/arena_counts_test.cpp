// The arena counters of the host and practice screens: players, bots, skill, the practice
// limits' digits and the Last Man Standing rules.
#include "frontend/arena_counts.h"

#include <gtest/gtest.h>

namespace {

// Drives the counters behind the host and practice screens one click at a time and compares the
// result with the expected state. Player, bot and digit counters wrap at their ends, while bot
// skill stops at its ends. Host bots also depend on the player maximum, and the practice limits
// follow stricter rules under Last Man Standing. The host tests use listed cases for exact results
// and a sweep for the rule that holds after each click.
enum class HostClick { MorePlayers, FewerPlayers, MoreBots, FewerBots };

void Apply(HostCounts& counts, HostClick click) {
  switch (click) {
    case HostClick::MorePlayers: RaiseMaximumPlayers(counts); break;
    case HostClick::FewerPlayers: LowerMaximumPlayers(counts); break;
    case HostClick::MoreBots: RaiseHostBots(counts); break;
    case HostClick::FewerBots: LowerHostBots(counts); break;
  }
}

TEST(HostCounts, PlayersStayWithin2To12AndBotsBelowTheMaximum) {
  struct Case {
    const char* name;
    HostCounts before;
    HostClick click;
    HostCounts after;
  };
  // Each pair is the player maximum, then the bots. Bots run from 0 to one below the maximum, so
  // lowering {8, 7} must give {7, 6}, and stepping down from 0 with a maximum of 4 gives 3.
  // Raising 12 wraps to 2 and drops the bots to 0, whatever they were.
  const Case kCases[] = {
      {"more players", {2, 1}, HostClick::MorePlayers, {3, 1}},
      {"12 wraps to 2 and the bots to 0", {12, 7}, HostClick::MorePlayers, {2, 0}},
      {"fewer players", {8, 3}, HostClick::FewerPlayers, {7, 3}},
      {"2 wraps to 12, bots kept", {2, 1}, HostClick::FewerPlayers, {12, 1}},
      {"fewer than the bots cuts them", {8, 7}, HostClick::FewerPlayers, {7, 6}},
      {"bots up", {4, 2}, HostClick::MoreBots, {4, 3}},
      {"bots wrap past maximum - 1", {4, 3}, HostClick::MoreBots, {4, 0}},
      {"bots down", {4, 2}, HostClick::FewerBots, {4, 1}},
      {"bots wrap below 0", {4, 0}, HostClick::FewerBots, {4, 3}},
      {"two players allow one bot", {2, 0}, HostClick::FewerBots, {2, 1}},
  };
  for (const Case& c : kCases) {
    HostCounts counts = c.before;
    Apply(counts, c.click);
    EXPECT_EQ(counts.maximumPlayers, c.after.maximumPlayers) << c.name;
    EXPECT_EQ(counts.bots, c.after.bots) << c.name;
  }
}

TEST(HostCounts, EveryClickKeepsTheBotsBelowTheMaximum) {
  // The loops visit each valid starting state: maximums 2 to 12 with all their bot counts give 77
  // states, or 308 with the four clicks.
  for (int8_t players = kFewestHostPlayers; players <= kMostHostPlayers; ++players)
    for (int8_t bots = 0; bots < players; ++bots)
      for (HostClick click :
           {HostClick::MorePlayers, HostClick::FewerPlayers, HostClick::MoreBots, HostClick::FewerBots}) {
        HostCounts counts{players, bots};
        Apply(counts, click);
        EXPECT_GE(counts.maximumPlayers, kFewestHostPlayers);
        EXPECT_LE(counts.maximumPlayers, kMostHostPlayers);
        EXPECT_GE(counts.bots, 0);
        EXPECT_LT(counts.bots, counts.maximumPlayers);
      }
}

TEST(BotSkill, StopsAtTooEasyAndMixed) {
  struct Case {
    int8_t skill;
    int step;
    int8_t after;
  };
  // Skill does not wrap: a step down from 0 stays at 0 and a step up from 5 stays at 5.
  const Case kCases[] = {{0, -1, 0}, {0, 1, 1}, {3, 1, 4}, {5, -1, 4}, {5, 1, 5}};
  for (const Case& c : kCases) EXPECT_EQ(StepBotSkill(c.skill, c.step), c.after) << int{c.skill} << " " << c.step;
  EXPECT_STREQ(BotSkillName(0), "Too Easy");
  EXPECT_STREQ(BotSkillName(5), "Mixed");
  // A skill past the last one has an empty name, not a null pointer.
  EXPECT_STREQ(BotSkillName(6), "");
}

TEST(PracticeBots, WrapBetween0And11) {
  // Twelve values are possible, so one step past either end lands on the other.
  EXPECT_EQ(StepPracticeBots(11, 1), 0);
  EXPECT_EQ(StepPracticeBots(0, -1), 11);
  EXPECT_EQ(StepPracticeBots(5, 1), 6);
}

TEST(PracticeLimits, DigitsWrapOnTheirOwnAndLastManStandingNeedsAFragLimit) {
  struct Case {
    const char* name;
    PracticeLimits before;
    LimitDigit digit;
    int step;
    bool lastManStanding;
    PracticeLimits after;
  };
  // The four numbers are frag tens, frag units, time tens and time units. A digit never carries:
  // 95 with the tens raised becomes 05. Under Last Man Standing the units skip 0 while the tens
  // are 0, so 9 goes up to 1, but from 10 on 0 is allowed and 19 goes to 10. The time digits are
  // frozen in that mode.
  const Case kCases[] = {
      {"frag tens 9 wraps to 0", {9, 5, 0, 0}, LimitDigit::FragTens, 1, false, {0, 5, 0, 0}},
      {"frag tens 0 wraps to 9", {0, 5, 0, 0}, LimitDigit::FragTens, -1, false, {9, 5, 0, 0}},
      {"frag units 9 wraps to 0", {2, 9, 0, 0}, LimitDigit::FragUnits, 1, false, {2, 0, 0, 0}},
      {"frag units 0 wraps to 9", {2, 0, 0, 0}, LimitDigit::FragUnits, -1, false, {2, 9, 0, 0}},
      {"time units 9 wraps to 0", {0, 0, 9, 9}, LimitDigit::TimeUnits, 1, false, {0, 0, 9, 0}},
      {"time tens down", {0, 0, 3, 0}, LimitDigit::TimeTens, -1, false, {0, 0, 2, 0}},
      {"LMS below 10: 9 up wraps to 1", {0, 9, 0, 0}, LimitDigit::FragUnits, 1, true, {0, 1, 0, 0}},
      {"LMS below 10: 1 down wraps to 9", {0, 1, 0, 0}, LimitDigit::FragUnits, -1, true, {0, 9, 0, 0}},
      {"LMS from 10 the units take 0", {1, 9, 0, 0}, LimitDigit::FragUnits, 1, true, {1, 0, 0, 0}},
      {"LMS leaves the tens free: 10 becomes 0", {1, 0, 0, 0}, LimitDigit::FragTens, -1, true, {0, 0, 0, 0}},
      {"LMS: time tens do not move", {0, 3, 4, 5}, LimitDigit::TimeTens, 1, true, {0, 3, 4, 5}},
      {"LMS: time units do not move", {0, 3, 4, 5}, LimitDigit::TimeUnits, -1, true, {0, 3, 4, 5}},
  };
  for (const Case& c : kCases) {
    PracticeLimits limits = c.before;
    StepLimitDigit(limits, c.digit, c.step, c.lastManStanding);
    EXPECT_EQ(limits.FragLimit(), c.after.FragLimit()) << c.name;
    EXPECT_EQ(limits.TimeLimit(), c.after.TimeLimit()) << c.name;
  }
}

TEST(PracticeLimits, ChoosingLastManStandingGivesAFragLimitAndNoTimeLimit) {
  struct Case {
    PracticeLimits before;
    int16_t frag;
  };
  // Only a frag limit of 0 is replaced, by 1; 7 and 30 are kept. The time limit is cleared in each
  // case.
  const Case kCases[] = {{{0, 0, 4, 2}, 1}, {{0, 7, 0, 5}, 7}, {{3, 0, 9, 9}, 30}};
  for (const Case& c : kCases) {
    PracticeLimits limits = c.before;
    ChooseLastManStanding(limits);
    EXPECT_EQ(limits.FragLimit(), c.frag);
    EXPECT_EQ(limits.TimeLimit(), 0);
  }
}

TEST(PracticeLimits, SplitIntoDigits) {
  // A one-digit limit gets a leading zero: 9 minutes become 0 and 9.
  const PracticeLimits limits = SplitPracticeLimits(57, 9);
  EXPECT_EQ(limits.fragTens, 5);
  EXPECT_EQ(limits.fragUnits, 7);
  EXPECT_EQ(limits.timeTens, 0);
  EXPECT_EQ(limits.timeUnits, 9);
}

TEST(WrapChoice, WrapsBothWays) {
  struct Case {
    int value, step, count, after;
  };
  // The count is one more than the largest value, so with 5 choices 4 steps up to 0 and 0 steps
  // down to 4.
  const Case kCases[] = {{4, 1, 5, 0}, {0, -1, 5, 4}, {11, 1, 12, 0}, {0, -1, 12, 11}, {6, 1, 7, 0}, {3, 1, 7, 4}};
  for (const Case& c : kCases) EXPECT_EQ(WrapChoice(c.value, c.step, c.count), c.after);
}

}  // namespace
