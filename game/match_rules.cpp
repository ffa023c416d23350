// Kills and their scoring by game type, their console texts, and the win check of a match.
#include <algorithm>
#include <cstdio>
#include <vector>

#include "game/bots/bot_events.h"
#include "game/game.h"
#include "game/kill_texts.h"
#include "game/maps/map_objects.h"
#include "game/mechs/mech.h"

namespace {

constexpr size_t kConsoleLineBytes = 128;

// Collects the mechs in list order. The walk stops at the first object of another kind, so it
// relies on the mechs standing together at the head of the list. The copied pointers let callers
// change the list while they go through the result.
std::vector<Mech*> Mechs(const ObjectList& objects) {
  std::vector<Mech*> mechs;
  for (GameObject* o = objects.Head(); o != nullptr && o->kind == kKindMech; o = o->list.next)
    mechs.push_back(static_cast<Mech*>(o));
  return mechs;
}

// A life lost in Last Man Standing; the last one puts the mech out of the match.
void LoseLife(Mech& mech) {
  // score counts the lives left in this game type: starting from 3, the third call reaches 0 and
  // eliminates the mech.
  --mech.score;
  if (mech.score < 1) mech.eliminated = 1;
}

}  // namespace

// Null when no mech has the id, for example after the player has left; OnKill then treats the
// death like a suicide.
Mech* Game::FindPlayer(uint32_t id) const {
  for (Mech* mech : Mechs(objectList))
    if (mech->playerId == id) return mech;
  return nullptr;
}

void Game::OnKill(GameObject* victimObject, uint32_t killerId, uint32_t kind) {
  // Only a player's mech scores; any other object a blast ends does not.
  auto* victim = dynamic_cast<Mech*>(victimObject);
  if (victim == nullptr) return;
  Mech* killer = FindPlayer(killerId);
  const uint32_t type = matchSettings.gameType;
  if (killer != nullptr && killer != victim) {
    // A spawn kill earns no point, yet its text and bot events are still posted. In Last Man
    // Standing the victim loses a life whatever the kind, and in Capture The Orb a kill changes no
    // score.
    if (type == kGameDeathmatch && kind != kKindSpawnKill) ++killer->score;
    if (type == kGameLastManStanding) LoseLife(*victim);
    PostKillMessage(*victim, *killer, kind);
    if (victim->IsBot()) PostBotEvent(*victim, kBotEventKilled, killer, kind);
    if (killer->IsBot()) PostBotEvent(*killer, kBotEventKilledOther, victim, kind);
  } else {
    ConsoleText(kSuicideText, victim->name, nullptr);
    // A suicide costs a point, and the score may go below zero.
    if (type == kGameDeathmatch) --victim->score;
    if (type == kGameLastManStanding) LoseLife(*victim);
  }
  // Must follow the score changes, since the win check reads them.
  CheckWin();
}

void Game::PostKillMessage(const Mech& victim, const Mech& killer, uint32_t kind) {
  ConsoleText(KillText(kind), killer.name, victim.name);
}

// Only prints the death; scores and lives stay untouched. The left-game kind is tested first, so
// the killer does not matter for it.
void Game::PostDeathMessage(uint32_t victimId, uint32_t killerId, uint32_t kind) {
  const Mech* victim = FindPlayer(victimId);
  if (victim == nullptr) return;
  const Mech* killer = FindPlayer(killerId);
  if (kind == kKindLeftGame)
    ConsoleText(kLeftGameText, victim->name, nullptr);
  else if (killer != nullptr && killer != victim)
    PostKillMessage(*victim, *killer, kind);
  else
    ConsoleText(kSuicideText, victim->name, nullptr);
}

void Game::ConsoleText(const char* format, const char* first, const char* second) {
  if (screens.console == nullptr) return;
  char line[kConsoleLineBytes];
  // A longer text is cut to 127 characters and its terminator. second is null for the texts with
  // one name, so their format must not use a second argument.
  std::snprintf(line, sizeof line, format, first, second);
  screens.console->AddText(line, ConsoleScreen::kAppendTextMode);
}

void Game::CheckWin() {
  // A hosted match runs until the host leaves.
  if (AppState == kAppStateHost) return;
  const std::vector<Mech*> mechs = Mechs(objectList);
  const uint32_t limit = matchSettings.scoreLimit;
  switch (matchSettings.gameType) {
    case kGameDeathmatch: {
      if (limit == 0) return;
      // The cast keeps the comparison signed; otherwise a negative score would count as huge and
      // end the match. With no mechs none_of is true and the method returns, so the best score
      // below always exists.
      if (std::none_of(mechs.begin(), mechs.end(), [&](const Mech* m) { return m->score >= static_cast<int>(limit); }))
        return;
      matchOver = 1;
      const auto best = std::max_element(mechs.begin(), mechs.end(),
                                         [](const Mech* a, const Mech* b) { return a->score < b->score; });
      // With a limit of 10, scores of 10, 10 and 7 end the match without a winner and eliminate
      // nobody, while 12, 10 and 7 give it to the first.
      const bool tie =
          std::count_if(mechs.begin(), mechs.end(), [&](const Mech* m) { return m->score == (*best)->score; }) > 1;
      winner = tie ? nullptr : *best;
      if (winner == nullptr) return;
      // The mark makes RespawnLocalMech turn a local loser into a spectator instead of spawning
      // the mech again.
      for (Mech* m : mechs)
        if (m != winner) m->eliminated = 1;
      followed = winner;
      return;
    }
    case kGameLastManStanding: {
      std::vector<Mech*> left;
      for (Mech* m : mechs)
        if (m->eliminated == 0) left.push_back(m);
      // One mech left wins. None left, when the last ones are eliminated together, ends the match
      // with a null winner.
      if (left.size() > 1) return;
      matchOver = 1;
      winner = followed = left.empty() ? nullptr : left.front();
      return;
    }
    case kGameTypeCaptureTheOrb:
      if (limit != 0 && (teamScore[kRedScore] >= limit || teamScore[kBlueScore] >= limit)) matchOver = 1;
      return;
    default: return;
  }
}

void Game::SortPlayersByScore() {
  std::vector<Mech*> mechs = Mechs(objectList);
  // The stable sort keeps equal scores in their present order: A 5, B 9, C 5 becomes B, A, C,
  // which is then inserted as C, A, B.
  std::stable_sort(mechs.begin(), mechs.end(), [](const Mech* a, const Mech* b) { return a->score > b->score; });
  for (Mech* m : mechs) objectList.Remove(m, kMainChain);
  // The list puts the newest of a kind first, so the last place goes in first.
  for (auto m = mechs.rbegin(); m != mechs.rend(); ++m) objectList.Insert(*m, kMainChain);
}
