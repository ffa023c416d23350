// The scoreboard: the match's mechs by score on a board in the middle of the screen.
#include "frontend/scoreboard.h"

#include <cstdio>

#include "engine/veldrakon.h"
#include "frontend/chat_console.h"
#include "frontend/console_pieces.h"
#include "frontend/game_font.h"
#include "game/game.h"
#include "game/maps/map_objects.h"
#include "game/mechs/mech.h"

using namespace console_pieces;

namespace {

// Screen coordinates here are on the 1024 x 768 screen.
constexpr float kCentreX = 512, kCentreY = 383;
constexpr float kClipCentreY = 382;
// Rows 0 to 3 lie above the first mech and two more stay free below the last, which makes six.
constexpr int kBoardRowsBeyondPlayers = 6;
constexpr float kBoardRightInset = 85;
constexpr float kBoardLeftX = 89, kBoardRightX = 935;
// Three tiles of 282 cover exactly the 846 pixels from 89 to 935.
constexpr float kTilePixels = 141, kTileWidthPixels = 282;
constexpr int kTileRowsEachSide = 3;
constexpr float kEdgePixels = 4;
constexpr float kNameX = 120, kScoreX = 520, kTimeX = 660, kPingX = 800;
constexpr int kBannerRow = 1, kHeaderRow = 3, kFirstPlayerRow = 4;

struct Banner {
  const char* text;
  int length;
};
// Indexed by the game type, so the order must follow its values; length must match the text
// because it centres the banner.
constexpr Banner kBanners[] = {{"-Deathmatch-", 12}, {"-Last Man Standing-", 19}, {"-Capture The Orb-", 17}};

// Stops at the first object that is no mech, so the mechs must stand at the head of the list.
// DrawScoreboard walks it by the same test, which keeps the board's height and its rows in
// agreement.
int CountMechs(const ObjectList& objects) {
  int n = 0;
  for (const GameObject* o = objects.Head(); o != nullptr && o->kind == kKindMech; o = o->list.next) ++n;
  return n;
}

void DrawBoard(___VKSPRITE___* s, float top, float bottom) {
  if (s == nullptr) return;
  s->SetClip(0.0f, 0.0f, 0.0f, 0.0f);
  // Six tile rows start at y = -40, 101, 242, 383, 524 and 665 and so span the whole screen
  // height; the layer's clip, set before this call, limits them to the board.
  for (int row = -kTileRowsEachSide; row < kTileRowsEachSide; ++row) {
    const float y = kCentreY + kTilePixels * static_cast<float>(row);
    for (float x = kBoardLeftX; x < kBoardRightX; x += kTileWidthPixels) s->Blt(x, y, kDialogFill);
    s->Blt(kBoardLeftX, y, kDialogVertical);
    s->Blt(kBoardRightX - kEdgePixels, y, static_cast<unsigned short>(kDialogVertical + 1));
  }
  for (float x = kBoardLeftX; x < kBoardRightX; x += kTileWidthPixels) {
    s->Blt(x, top, kDialogHorizontal);
    s->Blt(x, bottom - kEdgePixels, static_cast<unsigned short>(kDialogHorizontal + 1));
  }
}

}  // namespace

// The longest result, a colour code with ten digits, needs 13 bytes with its zero, so the caller's
// 16 suffice. A negative score gets no colour code.
void FormatScore(char* out, size_t size, int score) {
  const char* format = score < 10 ? "%d" : score < 20 ? "\\g%d" : score < 30 ? "\\b%d" : "\\r%d";
  std::snprintf(out, size, format, score);
}

uint32_t ChatConsole::SetScoreboard(uint32_t show) {
  if (show == 0) {
    scoreboardShown = 0;
  } else if (show == 1) {
    scoreboardShown = 1;
    return 0;
  } else {
    // Any value but 0 and 1 toggles the board, and the result is then its new state.
    scoreboardShown = scoreboardShown == 0 ? 1 : 0;
  }
  return scoreboardShown;
}

void ChatConsole::DrawScoreboard() {
  if (game_ == nullptr) return;
  game_->SortPlayersByScore();
  MeasureFont(overlayFont);
  const auto h = static_cast<float>(lineHeight), w = static_cast<float>(charWidth);
  const int players = CountMechs(game_->objectList);
  // With a line height of 16 and 4 mechs, 8 * 10 = 80 gives an inset of 302 and a bottom edge of
  // 466. The halving comes first, so an odd height of 15 counts as 7.
  const float inset = kClipCentreY - static_cast<float>(lineHeight / 2 * (players + kBoardRowsBeyondPlayers));
  game_->engine.ClipLayer(game_->layerSet[LayerSet::kScoreboard], inset, 0.0f, inset, kBoardRightInset);
  DrawBoard(dialogSprite, inset, 768 - inset);
  const uint32_t type = game_->matchSettings.gameType;
  const Banner& banner = kBanners[type <= kGameCaptureTheOrbType ? type : kGameDeathmatch];
  const auto row = [&](int r) { return inset + h * static_cast<float>(r); };
  ::DrawGameText(banner.text, kCentreX - static_cast<float>(banner.length) * w / 2, row(kBannerRow), overlayFont);
  ::DrawGameText("Name", kNameX, row(kHeaderRow), overlayFont);
  ::DrawGameText("Score", kScoreX, row(kHeaderRow), overlayFont);
  ::DrawGameText("Time", kTimeX, row(kHeaderRow), overlayFont);
  ::DrawGameText("Ping", kPingX, row(kHeaderRow), overlayFont);
  int r = kFirstPlayerRow;
  for (const GameObject* o = game_->objectList.Head(); o != nullptr && o->kind == kKindMech; o = o->list.next, ++r) {
    const auto& mech = static_cast<const Mech&>(*o);
    char score[16];
    FormatScore(score, sizeof score, mech.score);
    ::DrawGameText(mech.name, kNameX, row(r), overlayFont);
    ::DrawGameText(score, kScoreX, row(r), overlayFont);
    ::DrawGameText("TIME", kTimeX, row(r), overlayFont);
    ::DrawGameText("PING", kPingX, row(r), overlayFont);
  }
}
