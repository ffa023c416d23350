#include "frontend/chat_console.h"

#include "pregame/log_window.h"

// Does the least its callers need until the console piece lands: keeps the shown state.
void ChatConsole::SetScoreboard(int show) { scoreboard_ = show < 0 ? !scoreboard_ : show != 0; }

// Does the least its callers need until the console piece lands: keeps the open state.
void ChatConsole::ToggleChatInput() { chatInput_ = !chatInput_; }

// Does the least its callers need until the console piece lands: the character is dropped.
void ChatConsole::HandleChatInput() { pendingChar = 0; }

// Does the least its callers need until the console piece lands: the line goes to the log.
void ChatConsole::AddText(const char* text) { LogLine(text); }
