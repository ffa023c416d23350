/*
 * Steps the match setup counters and settles every result at once, by wrapping or by stopping at
 * an end. WrapChoice does the general wrapping, and the digits and practice bots are built on it.
 * The host's two counts change together, because the range of the bots depends on the player
 * maximum. Practice limits are split into digits, stepped digit by digit and joined again through
 * FragLimit and TimeLimit.
 */
#include "frontend/arena_counts.h"

namespace {

constexpr const char* kSkillNames[] = {"Too Easy", "Easy", "Normal", "Hard", "Insane", "Mixed"};
constexpr int16_t kDigits = 10;

int16_t WrapDigit(int16_t digit, int step) { return static_cast<int16_t>(WrapChoice(digit, step, kDigits)); }

// The units of a Last Man Standing frag limit below 10 run 1-9: 0 is passed over both ways.
int16_t StepNonZeroUnits(int16_t units, int step) {
  int next = units + step;
  if (next > 9) next = 1;
  if (next < 1) next = 9;
  return static_cast<int16_t>(next);
}

}  // namespace

const char* BotSkillName(int8_t skill) { return skill >= 0 && skill <= kMostBotSkill ? kSkillNames[skill] : ""; }

void RaiseMaximumPlayers(HostCounts& counts) {
  // At the wrap to 2 players as many as 11 bots may be set, too many for the new maximum, so they
  // restart at 0.
  if (++counts.maximumPlayers > kMostHostPlayers) {
    counts.maximumPlayers = kFewestHostPlayers;
    counts.bots = 0;
  }
}

void LowerMaximumPlayers(HostCounts& counts) {
  if (--counts.maximumPlayers < kFewestHostPlayers) counts.maximumPlayers = kMostHostPlayers;
  // With 5 players and 4 bots, lowering to 4 players leaves 3 bots. The wrap from 2 to 12 keeps
  // the bots as they are.
  if (counts.bots >= counts.maximumPlayers) counts.bots = static_cast<int8_t>(counts.maximumPlayers - 1);
}

void RaiseHostBots(HostCounts& counts) {
  if (++counts.bots > counts.maximumPlayers - 1) counts.bots = 0;
}

void LowerHostBots(HostCounts& counts) {
  if (--counts.bots < 0) counts.bots = static_cast<int8_t>(counts.maximumPlayers - 1);
}

int8_t StepPracticeBots(int8_t bots, int step) {
  return static_cast<int8_t>(WrapChoice(bots, step, kMostPracticeBots + 1));
}

int8_t StepBotSkill(int8_t skill, int step) {
  const int next = skill + step;
  if (next < 0) return 0;
  if (next > kMostBotSkill) return kMostBotSkill;
  return static_cast<int8_t>(next);
}

// Limits of 0 to 99 give single digits: 25 becomes 2 and 5.
PracticeLimits SplitPracticeLimits(int16_t fragLimit, int16_t timeLimit) {
  return PracticeLimits{static_cast<int16_t>(fragLimit / 10), static_cast<int16_t>(fragLimit % 10),
                        static_cast<int16_t>(timeLimit / 10), static_cast<int16_t>(timeLimit % 10)};
}

void StepLimitDigit(PracticeLimits& limits, LimitDigit digit, int step, bool lastManStanding) {
  switch (digit) {
    case LimitDigit::FragTens: limits.fragTens = WrapDigit(limits.fragTens, step); break;
    case LimitDigit::FragUnits:
      // The limit before the step decides: 9 steps up to 1, but 19 steps up to 10.
      if (lastManStanding && limits.FragLimit() < kDigits)
        limits.fragUnits = StepNonZeroUnits(limits.fragUnits, step);
      else
        limits.fragUnits = WrapDigit(limits.fragUnits, step);
      break;
    case LimitDigit::TimeTens:
      if (!lastManStanding) limits.timeTens = WrapDigit(limits.timeTens, step);
      break;
    case LimitDigit::TimeUnits:
      if (!lastManStanding) limits.timeUnits = WrapDigit(limits.timeUnits, step);
      break;
  }
}

void ChooseLastManStanding(PracticeLimits& limits) {
  // Only a limit of 0 changes; 20 stays 20.
  if (limits.FragLimit() == 0) limits.fragUnits = 1;
  limits.timeTens = limits.timeUnits = 0;
}

int WrapChoice(int value, int step, int count) {
  // A step past an end lands on the opposite end whatever its size, with no remainder carried
  // over.
  const int next = value + step;
  if (next >= count) return 0;
  if (next < 0) return count - 1;
  return next;
}
