// The dialog that leaves the match: "return to main menu", yes or no.
#include "engine/veldrakon.h"
#include "frontend/chat_console.h"
#include "frontend/console_pieces.h"
#include "frontend/game_font.h"
#include "game/game.h"
#include "game/input/command_bits.h"
#include "game/mechs/mech.h"

using namespace console_pieces;

namespace {

// A top left corner on the screen, for a sprite piece or a text.
struct Place {
  float x, y;
};
constexpr Place kFills[] = {{230, 243}, {514, 243}, {230, 389}, {514, 389}};
constexpr Place kHorizontalEdges[] = {{230, 243}, {512, 243}, {230, 529}, {512, 529}};
constexpr Place kVerticalEdges[] = {{230, 247}, {230, 388}, {790, 247}, {790, 388}};
constexpr char kQuestion[] = "return to main menu";
constexpr float kQuestionChars = 21;
constexpr float kQuestionY = 305;
constexpr Place kYesText = {332, 423}, kNoText = {628, 423};
// Left, top, right and bottom, in the order Clicked reads them. The area must keep surrounding the
// text at kYesText.
constexpr long kYesArea[4] = {310, 403, 396, 467};
constexpr long kNoArea[4] = {608, 403, 672, 467};

}  // namespace

// Takes the fire command from the spectator's command word while spectating, otherwise from the
// local mech. With neither, the word is 0 and no click is seen. The borders do not count: x 310
// misses the yes area and 311 is inside.
bool ChatConsole::Clicked(const long area[4]) const {
  const uint32_t word = game_->spectating != 0        ? game_->spectatorCommands
                        : game_->localMech != nullptr ? game_->localMech->commands
                                                      : 0;
  if ((word & CommandBits::kPrimaryFire) == 0) return false;
  const long x = game_->input.CursorX(), y = game_->input.CursorY();
  return x > area[0] && x < area[2] && y > area[1] && y < area[3];
}

// Draws the dialog and reads its answer in one pass. Yes sets the game's ReturnToMenu and returns
// 1; no clears returnToMenuDialog and returns 0, as does a pass without a click.
uint8_t ChatConsole::ReturnToMenuDialog() {
  if (game_ == nullptr) return 0;
  game_->engine.ClipLayer(game_->layerSet[LayerSet::kScoreboard], 0, 0, 0, 0);
  // Only the box depends on the sprite; the texts and the answers work without it.
  if (dialogSprite != nullptr) {
    dialogSprite->SetClip(0.0f, 0.0f, 0.0f, 0.0f);
    for (const Place& p : kFills) dialogSprite->Blt(p.x, p.y, kDialogFill);
    for (const Place& p : kHorizontalEdges) dialogSprite->Blt(p.x, p.y, kDialogHorizontal);
    for (const Place& p : kVerticalEdges) dialogSprite->Blt(p.x, p.y, kDialogVertical);
  }
  MeasureFont(overlayFont);
  ::DrawGameText(kQuestion, 512 - static_cast<float>(charWidth) * kQuestionChars / 2, kQuestionY, overlayFont);
  ::DrawGameText("yes", kYesText.x, kYesText.y, overlayFont);
  ::DrawGameText("no", kNoText.x, kNoText.y, overlayFont);
  // The two areas do not overlap, since yes ends at x 396 and no begins at 608, so one click gives
  // one answer.
  if (Clicked(kNoArea)) returnToMenuDialog = 0;
  if (!Clicked(kYesArea)) return 0;
  game_->ReturnToMenu = 1;
  return 1;
}
