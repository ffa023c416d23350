/*
 * Matches key presses against a table of code words and runs a code's effect when its last letter
 * arrives. HandleTypedCode keeps a separate position per code in typedCodes, so one key can
 * advance several codes at once. A finished code must still pass its allowed test for the current
 * state. The effects then change GameSpeedPercent or rewrite tiles and texture gamma through the
 * engine.
 */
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
constexpr int kMosaicTries = 500;
constexpr int kMosaicFrameMsBase = 100, kMosaicFrameMsSpread = 750;
constexpr int kGammaBase = 50, kGammaSpread = 100;

bool InPractice(const Game& g) { return g.AppState == kAppStatePractice; }
bool InMatch(const Game& g) {
  return g.AppState != kAppStatePregame && g.AppState != kAppStateSplash && g.AppState != kAppStateMenu;
}
bool InNetworkMatch(const Game& g) { return g.AppState == kAppStateHost || g.AppState == kAppStateClient; }

// The speed codes chime only when the speed moved.
void Faster(Game& g) {
  if (GameSpeedPercent >= kMaxGameSpeedPercent) return;
  // A step that would pass the limit lands on it: from 10 below the maximum the speed rises by 10,
  // not 25.
  GameSpeedPercent = std::min(GameSpeedPercent + kSpeedStepPercent, kMaxGameSpeedPercent);
  PlayNow(g, kSoundMenuBeginGame);
}

void Slower(Game& g) {
  if (GameSpeedPercent <= kMinGameSpeedPercent) return;
  GameSpeedPercent = std::max(GameSpeedPercent - kSpeedStepPercent, kMinGameSpeedPercent);
  PlayNow(g, kSoundMenuBeginGame);
}

// A negative result from GetTile counts as empty too, so the caller may use *tile only when this
// returns false.
bool EmptyAt(VELDRAKON& e, long layer, long x, long y, tag_TILEDESC* tile) {
  return e.GetTile(layer, x, y, tile, 0) < 0 || tile->empty != 0;
}

// Each tile of every real tile map takes a random other tile as a timed second frame.
void MosaicTiles(Game& g) {
  VELDRAKON& e = g.engine;
  for (long layer = 0; layer < e.GetNumLayers(); ++layer) {
    const long width = e.GetTileMapWidth(layer), height = e.GetTileMapHeight(layer);
    // This also keeps width and height from being zero as divisors of std::rand() below.
    if (width <= 1 || height <= 1) continue;
    for (long y = 0; y < height; ++y) {
      for (long x = 0; x < width; ++x) {
        tag_TILEDESC tile{};
        if (EmptyAt(e, layer, x, y, &tile)) continue;
        // A tile that already has several frames skips this write and only receives the random one
        // below.
        if (tile.numFrames == 1) {
          tile.timed = 1;
          tile.animated = 0;
          e.SetTile(layer, x, y, &tile);
        }
        // Random picks can hit empty cells; the cap ends the search on a sparse map, and the tile
        // then gets no random frame.
        for (int tries = 0; tries < kMosaicTries; ++tries) {
          tag_TILEDESC other{};
          if (EmptyAt(e, layer, std::rand() % width, std::rand() % height, &other)) continue;
          other.animated = 1;
          other.timed = 1;
          // Gives 100 to 849 milliseconds.
          other.frameTime = std::rand() % kMosaicFrameMsSpread + kMosaicFrameMsBase;
          e.SetTile(layer, x, y, &other);
          break;
        }
      }
    }
  }
}

// Every texture group takes its own random tint.
void WildPainter(Game& g) {
  VELDRAKON& e = g.engine;
  for (long group = e.EnumerateGroups(1); group != kVkAllGroups; group = e.EnumerateGroups(0)) {
    // The divisor runs from 50 to 149, so each channel's gamma lies between about 0.67 and 2.0.
    const double red = 100.0 / (std::rand() % kGammaSpread + kGammaBase);
    const double green = 100.0 / (std::rand() % kGammaSpread + kGammaBase);
    const double blue = 100.0 / (std::rand() % kGammaSpread + kGammaBase);
    e.SetTexGamma(red, green, blue, group, kAllPalettes);
  }
}

struct TypedCode {
  std::string_view letters;
  bool (*allowed)(const Game&);
  void (*effect)(Game&);
  bool chimesAfter;  // the speed codes chime themselves, only when the speed moved
};

// A row's position fixes which typedCodes slot it uses. With fewer rows than kTypedCodes the last
// entry would have empty letters, and HandleTypedCode could not read letters[0]. Letters are upper
// case because the virtual-key codes of A to Z equal their upper-case ASCII values.
constexpr std::array<TypedCode, kTypedCodes> kCodes = {{
    {"GOQUICK", InPractice, Faster, false},
    {"GOCRAWL", InPractice, Slower, false},
    {"MADMOSAICS", InMatch, MosaicTiles, true},
    {"WILDPAINTER", InMatch, WildPainter, true},
    {"GREETINGSTRAVELLERPLEASEGRANTMEAQUICKLINKTODAYTHANKS", InNetworkMatch, Faster, false},
}};

}  // namespace

void Game::HandleTypedCode(int virtualKey) {
  for (size_t k = 0; k < kCodes.size(); ++k) {
    const TypedCode& code = kCodes[k];
    uint8_t& at = typedCodes[k];
    if (virtualKey == code.letters[at]) {
      if (++at < code.letters.size()) continue;
      // The reset comes before the state test, so a code finished in the wrong state has to be
      // typed again from its first letter.
      at = 0;
      if (!code.allowed(*this)) continue;
      code.effect(*this);
      if (code.chimesAfter) PlayNow(*this, kSoundMenuBeginGame);
    } else {
      // The wrong key may itself begin the code: after G, O, G the position for GOQUICK is 1, not
      // 0.
      at = virtualKey == code.letters[0] ? 1 : 0;
    }
  }
}
