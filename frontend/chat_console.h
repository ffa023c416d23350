// ChatConsole: the match's text overlay: the message window where kills, joins and chat
// scroll away, the chat input box, the taunts, the scoreboard and the leave dialog, all on
// the console layers of the ideal screen.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>

#include "game/screens.h"

class ___VKSPRITE___;
class VELDRAKON;

// One line of the message window, its text beginning with a colour code.
struct ConsoleLine {
  static constexpr size_t kTextBytes = 256;
  float x = 0, y = 0;
  char text[kTextBytes] = {};
};

class ChatConsole final : public ConsoleScreen {
public:
  static constexpr int kMaxLines = 51;
  static constexpr size_t kInputBytes = 256;
  static constexpr int kInputWidthPixels = 282;

  void Init(Game& game, ProgressCallback callback) override;
  void EndMatch() override;
  using ConsoleScreen::AddText;
  // Word-wraps a text into lines of the input box's width: drawn now (mode 1) or appended.
  void AddText(const char* text, int8_t mode) override;
  void AppendLine(const char* text);
  void PopMessage();
  void ScrollMessages();
  void HandleChatInput();
  void ToggleChatInput() override;
  uint32_t SetScoreboard(uint32_t show) override;
  void SendTaunt(int32_t taunt) override;
  void SendTaunt1() { SendTaunt(1); }
  void SendTaunt2() { SendTaunt(2); }
  void SendTaunt3() { SendTaunt(3); }
  void SendTaunt4() { SendTaunt(4); }
  // Draws the leave dialog and reads its clicks: 1 when "yes" was clicked.
  uint8_t ReturnToMenuDialog();
  void DrawScoreboard();
  void Draw() override;
  void DrawOverlays() override;
  void DrawGameText(float x, float y, const char* text) override;
  float GameFontFrameWidth(int frame) const override;
  void DrawCentredText(const char* text, float x, float y, int8_t visibleLength) override;

  bool IsScoreboardShown() const { return scoreboardShown != 0; }
  bool IsChatInputOpen() const override { return chatInputOpen != 0; }
  int LineCount() const { return lineCount_; }
  // Line i from the oldest.
  const ConsoleLine& Line(int i) const { return lines_[static_cast<size_t>((lineHead_ + i) % kMaxLines)]; }
  // Leaves the console as a new one, its lines gone.
  void Clear() { *this = ChatConsole{}; }

  // Set by the window procedure.
  uint32_t enterFlag = 0;           // the send request: Enter pressed since the last frame
  char pendingChar = 0;             // the typed character (0 none, 8 backspace)
  uint32_t returnToMenuDialog = 0;  // the leave dialog is shown
  char taunts[4][31] = {};          // the player's taunts, copied from the settings

  uint32_t chatInputOpen = 0;
  uint32_t scoreboardShown = 0;
  uint8_t lineHeight = 14;
  uint8_t charWidth = 8;
  float inputTop = 687, inputTarget = 687;
  char inputText[kInputBytes] = {};
  uint8_t inputLength = 0;
  double nextTauntTime = 0;
  int32_t inputHide = kInputWidthPixels;

  // The message window's fold: a closes it from top and bottom, b from the sides.
  uint16_t foldA = 67, foldB = 141;
  int32_t topEdgeY = 129, bottomEdgeY = 200;

  // Sprites of the match (null before Init and between matches).
  std::array<___VKSPRITE___*, 5> windowPieces{};
  std::array<___VKSPRITE___*, 5> inputPieces{};
  ___VKSPRITE___* dialogSprite = nullptr;
  ___VKSPRITE___* linesFont = nullptr;
  ___VKSPRITE___* inputFont = nullptr;
  ___VKSPRITE___* overlayFont = nullptr;
  ___VKSPRITE___* nameTagFont = nullptr;
  long borderFillHeight = 141;

private:
  void MeasureFont(___VKSPRITE___* font);
  void LoadFrames(VELDRAKON& engine, ProgressCallback callback);
  void LoadFonts(VELDRAKON& engine, ProgressCallback callback);
  void SendChatLine(const char* text);
  void SlideInput();
  void FoldWindow();
  void DrawWindow();
  void DrawInputBox();
  void DrawLines();
  bool Clicked(const long area[4]) const;

  Game* game_ = nullptr;
  std::array<ConsoleLine, kMaxLines> lines_{};
  int lineHead_ = 0, lineCount_ = 0;
};

extern ChatConsole TheChatConsole;
