// The counters of the host and practice screens' arena settings: players, bots, bot skill and
// the practice limits' digits, each kept within its range as the arrows step it.
#pragma once
#include <cstdint>

constexpr int8_t kFewestHostPlayers = 2;
constexpr int8_t kMostHostPlayers = 12;
constexpr int8_t kMostPracticeBots = 11;
constexpr int8_t kMostBotSkill = 5;  // Mixed
constexpr int8_t kInsaneBotSkill = 4;

// The bot skills' names, by value.
const char* BotSkillName(int8_t skill);

struct HostCounts {
  int8_t maximumPlayers;
  int8_t bots;  // always below maximumPlayers
};

// Above 12 the maximum wraps to 2 and the bots to 0.
void RaiseMaximumPlayers(HostCounts& counts);
// Below 2 the maximum wraps to 12; bots no longer below it become maximum - 1.
void LowerMaximumPlayers(HostCounts& counts);
// The bots wrap within 0 to maximum - 1.
void RaiseHostBots(HostCounts& counts);
void LowerHostBots(HostCounts& counts);

// The practice bots wrap within 0-11.
int8_t StepPracticeBots(int8_t bots, int step);
// A skill one step lower or higher, stopping at Too Easy and Mixed.
int8_t StepBotSkill(int8_t skill, int step);

// The practice screen's frag and time limits, one digit each for tens and units.
struct PracticeLimits {
  int16_t fragTens, fragUnits, timeTens, timeUnits;

  int16_t FragLimit() const { return static_cast<int16_t>(fragTens * 10 + fragUnits); }
  int16_t TimeLimit() const { return static_cast<int16_t>(timeTens * 10 + timeUnits); }
};

PracticeLimits SplitPracticeLimits(int16_t fragLimit, int16_t timeLimit);

enum class LimitDigit { FragTens, FragUnits, TimeTens, TimeUnits };

// One arrow click on a digit; each digit wraps within 0-9 on its own. Last Man Standing needs a
// frag limit: with tens of 0 its units skip 0, and the time digits do not move at all.
void StepLimitDigit(PracticeLimits& limits, LimitDigit digit, int step, bool lastManStanding);
// Choosing Last Man Standing: a frag limit of 0 becomes 1, the time limit 0.
void ChooseLastManStanding(PracticeLimits& limits);

// A choice stepping through count values, wrapping at both ends.
int WrapChoice(int value, int step, int count);
