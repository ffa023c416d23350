#include "base/log_line.h"
#include "frontend/chat_console.h"

ChatConsole TheChatConsole;

// Nothing is drawn: only the shown state is kept.
void ChatConsole::SetScoreboard(int show) { scoreboard_ = show < 0 ? !scoreboard_ : show != 0; }

// Nothing is drawn: only the open state is kept.
void ChatConsole::ToggleChatInput() { chatInput_ = !chatInput_; }

// There is no chat line to type into: the character is dropped.
void ChatConsole::HandleChatInput() { pendingChar = 0; }

// There are no chat lines on screen: the line goes to the log.
void ChatConsole::AddText(const char* text) { LogLine(text); }
