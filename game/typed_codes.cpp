#include "game/typed_codes.h"

#include <algorithm>
#include <cstdlib>
#include <string_view>

#include "base/frame_clock.h"
#include "engine/veldrakon.h"
#include "game/game.h"
#include "game/sound_cues.h"
#include "sound/sound_ids.h"

namespace {

constexpr uint32_t kSpeedStepPercent = 25;
constexpr long kAllPalettes = -1;
constexpr int kGammaBase = 50, kGammaSpread = 100;

bool InPractice(const Game& g) { return g.AppState == kAppStatePractice; }
bool InMatch(const Game& g) {
  return g.AppState != kAppStatePregame && g.AppState != kAppStateSplash && g.AppState != kAppStateMenu;
}
bool InNetworkMatch(const Game& g) { return g.AppState == kAppStateHost || g.AppState == kAppStateClient; }

// The speed codes chime only when the speed moved.
void Faster(Game& g) {
  if (GameSpeedPercent >= kMaxGameSpeedPercent) return;
  GameSpeedPercent = std::min(GameSpeedPercent + kSpeedStepPercent, kMaxGameSpeedPercent);
  PlayNow(g, kSoundMenuBeginGame);
}

void Slower(Game& g) {
  if (GameSpeedPercent <= kMinGameSpeedPercent) return;
  GameSpeedPercent = std::max(GameSpeedPercent - kSpeedStepPercent, kMinGameSpeedPercent);
  PlayNow(g, kSoundMenuBeginGame);
}

// Every texture group takes its own random tint.
void WildPainter(Game& g) {
  VELDRAKON& e = g.engine;
  for (long group = e.EnumerateGroups(1); group != kVkAllGroups; group = e.EnumerateGroups(0)) {
    const double red = 100.0 / (std::rand() % kGammaSpread + kGammaBase);
    const double green = 100.0 / (std::rand() % kGammaSpread + kGammaBase);
    const double blue = 100.0 / (std::rand() % kGammaSpread + kGammaBase);
    e.SetTexGamma(red, green, blue, group, kAllPalettes);
  }
  PlayNow(g, kSoundMenuBeginGame);
}

struct TypedCode {
  std::string_view letters;
  bool (*allowed)(const Game&);
  void (*effect)(Game&);
};

constexpr std::array<TypedCode, kTypedCodes> kCodes = {{
    {"GOQUICK", InPractice, Faster},
    {"GOCRAWL", InPractice, Slower},
    {"WILDPAINTER", InMatch, WildPainter},
    {"GREETINGSTRAVELLERPLEASEGRANTMEAQUICKLINKTODAYTHANKS", InNetworkMatch, Faster},
}};

}  // namespace

void Game::HandleTypedCode(int virtualKey) {
  for (size_t k = 0; k < kCodes.size(); ++k) {
    const TypedCode& code = kCodes[k];
    uint8_t& at = typedCodes[k];
    if (virtualKey == code.letters[at]) {
      if (++at < code.letters.size()) continue;
      at = 0;
      if (code.allowed(*this)) code.effect(*this);
    } else {
      at = virtualKey == code.letters[0] ? 1 : 0;
    }
  }
}
