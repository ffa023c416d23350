/*
 * Keeps the match's messages in a ring of lines that rise and drop off the top, and runs the chat
 * input box below them. Draw is the frame step: it slides the input box, handles the typed
 * character and Enter, then draws the lines and scrolls them. Both messages and the text being
 * typed go through AddText, whose mode decides whether the wrapped lines are stored or drawn at
 * once. Sent chat and taunts share SendChatLine, which routes the text by the application's state.
 */
#include "frontend/chat_console.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "base/frame_clock.h"
#include "base/log_line.h"
#include "engine/veldrakon.h"
#include "frontend/console_wrap.h"
#include "frontend/game_font.h"
#include "game/game.h"
#include "game/mechs/mech.h"
#include "game/protocol/dispatchers.h"
#include "game/protocol/match_network.h"
#include "net/message_framing.h"

ChatConsole TheChatConsole;

namespace {

constexpr float kLineX = 67;
constexpr float kInputBottomY = 701;
constexpr float kFirstLineY = 202;
constexpr float kRisenLineY = 222;
constexpr float kVanishY = 33;
constexpr double kScrollPixelsPerSecond = 50;
constexpr double kTauntIntervalSeconds = 5;
constexpr int kInputSlidePixels = 8;
constexpr int kInputLinesWide = 7;
constexpr int kNearlyHiddenX = 97;
constexpr int kInputEdgeRestX = 67, kInputEdgeOpenX = 348;
constexpr char kBackspace = 8;
constexpr char kFirstTyped = 32, kLastTyped = 126;

char Upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

}  // namespace

void ChatConsole::MeasureFont(___VKSPRITE___* font) {
  if (font == nullptr) return;
  const auto glyph = static_cast<unsigned short>(game_font::kWhiteBase + game_font::kMeasureGlyph);
  // The lower bound of 1 matters because charWidth is used as a divisor; the upper bound fits the
  // uint8_t. Without a font the previous sizes stay.
  charWidth = static_cast<uint8_t>(std::clamp<long>(font->GetWidth(glyph), 1, 255));
  lineHeight = static_cast<uint8_t>(std::clamp<long>(font->GetHeight(glyph), 1, 255));
}

void ChatConsole::AddText(const char* text, int8_t mode) {
  // Every message also goes to the program's log, where headless runs read what happened.
  if (mode == kAppendTextMode) LogLine(text);
  // At 8 pixels a character this gives 274 / 8 + 1 = 35 characters a line.
  const int limit = (kInputWidthPixels - charWidth) / charWidth + 1;
  int index = 0;
  const int lines = WrapConsoleText(text, limit, [&](const char* line) {
    if (mode == kDrawTextMode)
      ::DrawGameText(line, kLineX, inputTop + static_cast<float>(index * lineHeight), inputFont);
    else if (mode == kAppendTextMode)
      AppendLine(line);
    ++index;
  });
  // The box grows upwards from a fixed bottom: with 14-pixel lines one line puts its top at 687,
  // three lines at 659.
  inputTarget = kInputBottomY - lineHeight - static_cast<float>(lineHeight * (lines - 1));
}

void ChatConsole::AppendLine(const char* text) {
  // When all 51 places are taken the new line is dropped, not the oldest.
  if (lineCount_ >= kMaxLines) return;
  MeasureFont(inputFont);
  ConsoleLine& line = lines_[static_cast<size_t>((lineHead_ + lineCount_) % kMaxLines)];
  // The previous line is looked up before the count rises; afterwards the same index would give
  // the new line itself.
  const ConsoleLine* last = lineCount_ > 0 ? &Line(lineCount_ - 1) : nullptr;
  ++lineCount_;
  std::snprintf(line.text, sizeof line.text, "%s", text);
  line.x = kLineX;
  // With 14-pixel lines the first line starts at 202 + 14 = 216. A later one goes one line height
  // below the last, or at 222 once the last has risen to 202 or above.
  if (last == nullptr)
    line.y = kFirstLineY + static_cast<float>(lineHeight * lineCount_);
  else
    line.y = last->y <= kFirstLineY ? kRisenLineY : last->y + lineHeight;
}

void ChatConsole::PopMessage() {
  if (lineCount_ == 0) return;
  --lineCount_;
  // Dropping the oldest line only moves the head, wrapping from 50 to 0; no text is copied.
  lineHead_ = lineCount_ == 0 ? 0 : (lineHead_ + 1) % kMaxLines;
}

void ChatConsole::ScrollMessages() {
  // Dividing by the frame rate keeps the speed at 50 pixels a second: a line starting at 216
  // passes 33 after about 3.7 seconds.
  const auto rise = static_cast<float>(kScrollPixelsPerSecond / FrameRate);
  for (int i = 0; i < lineCount_; ++i) lines_[static_cast<size_t>((lineHead_ + i) % kMaxLines)].y -= rise;
  if (lineCount_ > 0 && Line(0).y < kVanishY) PopMessage();
}

void ChatConsole::ToggleChatInput() {
  chatInputOpen = chatInputOpen == 0 ? 1 : 0;
  inputText[0] = '\0';
  inputLength = 0;
  // An Enter pressed while the input was closed sends nothing once it opens.
  enterFlag = 0;
}

// A client's line comes back through the host, so only the host and practice show it at once.
void ChatConsole::SendChatLine(const char* text) {
  // There is no game to send through until Init has stored one.
  if (game_ == nullptr) return;
  const uint32_t state = game_->AppState;
  if (state == kAppStateClient) {
    if (NetClient* client = MatchClient())
      ClientSendMessage(*client, GameMessageId::Chat, text, static_cast<uint32_t>(std::strlen(text) + 1));
    return;
  }
  if (state != kAppStateHost && state != kAppStatePractice) return;
  NetServer* server = MatchServer();
  // The host sends under its own mech's playerId, or kLocalPlayerId while it has no mech. Practice
  // sends nothing and goes straight to the local line.
  if (state == kAppStateHost && server != nullptr)
    ServerSendText(*server, text, game_->localMech != nullptr ? game_->localMech->playerId : kLocalPlayerId);
  AddText(ChatLine(game_->playerName, text).c_str(), kAppendTextMode);
}

void ChatConsole::SendTaunt(int32_t taunt) {
  // A taunt at 20 seconds holds back further ones until 25.
  if (GameTime < nextTauntTime) return;
  nextTauntTime = GameTime + kTauntIntervalSeconds;
  if (taunt < 1 || taunt > 4) return;
  const char* text = taunts[taunt - 1];
  if (text[0] != '\0') SendChatLine(text);
}

void ChatConsole::HandleChatInput() {
  MeasureFont(inputFont);
  const int edgeX = std::max(kInputEdgeRestX, kInputEdgeOpenX - inputHide);
  // The box discards input while nearly shut. Opening from 282 hidden pixels at 8 a frame, the
  // edge reaches 90 after three frames and 98 after four, so typing counts from the fourth.
  if (edgeX < kNearlyHiddenX) {
    pendingChar = 0;
    inputLength = 0;
    inputText[0] = '\0';
  }
  if (chatInputOpen != 0) {
    // Enter closes the input even when nothing was typed; only a non-empty text is sent.
    if (enterFlag != 0) {
      if (inputLength > 0) {
        inputText[inputLength] = '\0';
        SendChatLine(inputText);
        inputText[0] = '\0';
        inputTarget += lineHeight;
      }
      chatInputOpen = 0;
      enterFlag = 0;
      inputLength = 0;
    }
    // The buffer bounds the text whatever the font's glyph width.
    const int maxLength = std::min<int>(kInputWidthPixels / charWidth * kInputLinesWide, kInputBytes - 1);
    // The length limit is 35 * 7 = 245 at 8 pixels a character. At 7 pixels it would be 280, so
    // the buffer's 255 applies, leaving a byte for the terminator.
    if (pendingChar == kBackspace) {
      if (inputLength > 0) inputText[--inputLength] = '\0';
    } else if (pendingChar >= kFirstTyped && pendingChar <= kLastTyped && inputLength < maxLength) {
      inputText[inputLength++] = Upper(pendingChar);
      inputText[inputLength] = '\0';
    }
    // The character is used up here, so it is not typed again on the next frame.
    pendingChar = 0;
    AddText(inputText, kDrawTextMode);
  }
  // The box moves one pixel a frame, and the min and max stop it exactly on its target.
  if (inputTop < inputTarget)
    inputTop = std::min(inputTop + 1, inputTarget);
  else if (inputTop > inputTarget)
    inputTop = std::max(inputTop - 1, inputTarget);
}

void ChatConsole::SlideInput() {
  if (chatInputOpen != 0)
    inputHide = std::max(0, inputHide - kInputSlidePixels);
  else
    inputHide = std::min(kInputWidthPixels, inputHide + kInputSlidePixels);
}

void ChatConsole::DrawLines() {
  if (lineCount_ == 1) {
    ::DrawGameText(Line(0).text, Line(0).x, Line(0).y, linesFont);
  } else {
    // Lines are stored from top to bottom, so the first one below the window ends the loop; those
    // after it wait until scrolling brings them up.
    const auto lowest = static_cast<float>(topEdgeY + borderFillHeight);
    for (int i = 0; i < lineCount_ && Line(i).y <= lowest; ++i)
      ::DrawGameText(Line(i).text, Line(i).x, Line(i).y, linesFont);
  }
  ScrollMessages();
}

void ChatConsole::Draw() {
  SlideInput();
  HandleChatInput();
  DrawLines();
}

// The leading :: is needed because the member of the same name hides the free function.
void ChatConsole::DrawGameText(float x, float y, const char* text) { ::DrawGameText(text, x, y, inputFont); }

float ChatConsole::GameFontFrameWidth(int frame) const {
  if (inputFont == nullptr) return 0;
  return static_cast<float>(inputFont->GetWidth(static_cast<unsigned short>(frame)));
}

void ChatConsole::DrawCentredText(const char* text, float x, float y, int8_t visibleLength) {
  ::DrawCentredText(text, x, y, visibleLength, nameTagFont);
}
