// ChatConsole: the chat lines, the chat input and the scoreboard of a match. The shell sets
// its input fields; nothing of it is drawn, and its lines go to the log.
#pragma once
#include <cstdint>

#include "game/screens.h"

class ChatConsole final : public ConsoleScreen {
public:
  // -1 toggles, 0 hides, 1 shows.
  void SetScoreboard(int show) override;
  void ToggleChatInput() override;
  void HandleChatInput();
  using ConsoleScreen::AddText;
  void AddText(const char* text) override;

  bool IsScoreboardShown() const { return scoreboard_; }
  bool IsChatInputOpen() const override { return chatInput_; }

  uint32_t enterFlag = 0;           // Enter pressed since the last frame
  char pendingChar = 0;             // the last typed character
  uint32_t returnToMenuDialog = 0;  // the return-to-menu dialog is showing
  char taunts[4][31] = {};          // the player's taunts, copied from the settings

private:
  bool scoreboard_ = false;
  bool chatInput_ = false;
};

extern ChatConsole TheChatConsole;
