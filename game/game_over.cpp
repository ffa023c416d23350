// The end of a practice match: the time limit, the banner over the still running match, and
// the restart once the banner has run.
#include <cstdio>
#include <cstring>

#include "base/frame_clock.h"
#include "game/game.h"
#include "game/maps/map_objects.h"
#include "game/mechs/mech.h"
#include "game/sound_cues.h"
#include "sound/sound_ids.h"

namespace {

// Measured in GameTime, so the match clock keeps running behind the banner.
constexpr double kBannerSeconds = 10;
constexpr float kBannerY = 96;
constexpr float kScreenCentreX = 512;
constexpr int kBannerWidthFrame = 119;
// A backslash and a letter form a colour code, which takes two characters of the string but no
// room on the screen.
constexpr char kWinsText[] = "%s wins!";
constexpr char kDrawText[] = "\\RDRAW!";
constexpr char kRedWinsText[] = "\\RRed\\W Team Wins!";
constexpr char kBlueWinsText[] = "\\BBlue\\W Team Wins!";

}  // namespace

// In Capture The Orb red is tested first. With a limit of 5, red at 3 and blue at 5 gives the blue
// line, and neither side at 5 gives a draw. Other game types name the winner, or a draw when there
// is none.
void Game::BannerText(char* text, size_t size) const {
  if (matchSettings.gameType == kGameTypeCaptureTheOrb) {
    const uint32_t limit = matchSettings.scoreLimit;
    const char* line = teamScore[kRedScore] >= limit   ? kRedWinsText
                       : teamScore[kBlueScore] < limit ? kDrawText
                                                       : kBlueWinsText;
    std::snprintf(text, size, "%s", line);
  } else if (winner != nullptr) {
    std::snprintf(text, size, kWinsText, winner->name);
  } else {
    std::snprintf(text, size, "%s", kDrawText);
  }
}

// Returns true once, on the call that finds the banner's time over; until then it redraws the text
// on each call. A host is turned away at the top.
bool Game::ShowGameOver() {
  if (AppState == kAppStateHost) return false;
  // A bannerEnd of zero means that no banner is up, so CheckWin runs once for the time limit and
  // not on every frame of the banner.
  if (timeLimitSeconds != 0 && timeLimitSeconds < GameTime && bannerEnd == 0) {
    matchOver = 1;
    CheckWin();
  }
  if (matchOver == 0) return false;
  if (bannerEnd == 0) {
    bannerEnd = GameTime + kBannerSeconds;
    if (screens.console != nullptr) screens.console->SetScoreboard(1);
    PlayNow(*this, kSoundClapping);
  }
  char text[64];
  BannerText(text, sizeof text);
  if (screens.console != nullptr) {
    const float frameWidth = screens.console->GameFontFrameWidth(kBannerWidthFrame);
    // The 2 takes one colour code off the length. The draw text has 7 characters, so 5 count and
    // the line starts 2.5 frame widths left of 512.
    const float x = kScreenCentreX - static_cast<float>(std::strlen(text) - 2) * frameWidth * 0.5f;
    screens.console->DrawGameText(x, kBannerY, text);
  }
  // A banner begun at 600 seconds ends at 610, and the call returns true at the first GameTime
  // past that.
  if (bannerEnd >= GameTime) return false;
  if (screens.console != nullptr) screens.console->SetScoreboard(0);
  RestartRound = 1;
  matchOver = 0;
  bannerEnd = 0;
  winner = nullptr;
  return true;
}
