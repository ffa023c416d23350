// The console's frames: the message window folding open and shut, the input box sliding in
// from the left, and then the scoreboard or the leave dialog.
#include <algorithm>

#include "engine/veldrakon.h"
#include "frontend/chat_console.h"
#include "frontend/console_pieces.h"

using namespace console_pieces;

namespace {

// Animates and draws the console's frames, one step per call of DrawOverlays. That call first
// moves the fold state on, then draws the window unless it is fully folded, the input box unless
// it is fully hidden, and at most one of scoreboard and leave dialog. The fold runs in two stages:
// foldA brings the top and bottom edges together, then foldB closes the width, and opening undoes
// them in reverse order.
constexpr int kInputEdgeOpenX = 348, kInputEdgeRestX = 67;
constexpr float kInputBoxBottomY = 706;
constexpr float kInputBoxTopMargin = 4;
constexpr float kInputFillHeight = 141;
constexpr float kInputBottomEdgeY = 702;

void BltClipped(___VKSPRITE___* s, float x, float y, float top, float left, float bottom, float right) {
  if (s == nullptr) return;
  s->SetClip(top, left, bottom, right);
  s->Blt(x, y, 0);
}

}  // namespace

void ChatConsole::FoldWindow() {
  if (lineCount_ == 0) {
    if (foldA < kFoldAClosed) {
      foldA = static_cast<uint16_t>(foldA + kFoldInStep);
      topEdgeY += kFoldInStep;
      bottomEdgeY -= kFoldInStep;
      // The last step overshoots, 64 + 4 = 68 against 67, so the fold and both edges are set to
      // their exact end positions; otherwise repeated folding would let the edges drift.
      if (foldA >= kFoldAClosed) {
        foldA = kFoldAClosed;
        topEdgeY = kTopEdgeFoldedY;
        bottomEdgeY = kBottomEdgeFoldedY;
      }
    } else if (foldB < kFoldBClosed) {
      foldB = static_cast<uint16_t>(std::min(kFoldBClosed, foldB + kFoldInStep));
    }
    return;
  }
  if (foldB > 0) {
    foldB = static_cast<uint16_t>(std::max(0, foldB - kUnfoldStep));
  } else if (foldA > 0) {
    // Kept signed because foldA is unsigned: from 3 the step gives -5, which must end at 0 and not
    // wrap.
    const int next = foldA - kUnfoldStep;
    topEdgeY -= kUnfoldStep;
    bottomEdgeY += kUnfoldStep;
    if (next < 1) {
      foldA = 0;
      topEdgeY = kTopEdgeOpenY;
      bottomEdgeY = kBottomEdgeOpenY;
    } else {
      foldA = static_cast<uint16_t>(next);
    }
  }
}

void ChatConsole::DrawWindow() {
  const auto a = static_cast<float>(foldA), b = static_cast<float>(foldB);
  const auto& p = windowPieces;
  BltClipped(p[kFill], kWindowX, kWindowY, a + 4, b + 4, a + 11, b);
  BltClipped(p[kTop], kEdgeX, static_cast<float>(topEdgeY), 0, b - 4, 0, b);
  BltClipped(p[kBottom], kEdgeX, static_cast<float>(bottomEdgeY), 0, b - 4, 0, b);
  BltClipped(p[kLeft], kWindowX, kWindowY, a, b, a, b);
  BltClipped(p[kRight], kRightEdgeX, kWindowY, a, b, a, b);
}

// The box grows upward with the input's lines; it is hidden from the right while it slides.
void ChatConsole::DrawInputBox() {
  const auto hide = static_cast<float>(inputHide);
  const float boxTop = inputTop - kInputBoxTopMargin;
  const float fillY = kInputBoxBottomY - kInputFillHeight;
  // The fill starts at 706 - 141 = 565. With inputTop at 680 the box top is 676, so 111 px are cut
  // and 30 remain.
  const float topInset = std::max(0.0f, boxTop - fillY);
  const auto edgeX = static_cast<float>(std::max(kInputEdgeRestX, kInputEdgeOpenX - inputHide));
  const auto& p = inputPieces;
  BltClipped(p[kFill], kWindowX, fillY, topInset, 0, 0, hide);
  BltClipped(p[kTop], kEdgeX, boxTop, 0, 0, 0, hide);
  BltClipped(p[kBottom], kEdgeX, kInputBottomEdgeY, 0, 0, 0, hide);
  BltClipped(p[kLeft], kWindowX, fillY, topInset, 0, 0, 0);
  BltClipped(p[kRight], edgeX, fillY, topInset, 0, 0, 0);
}

void ChatConsole::DrawOverlays() {
  FoldWindow();
  if (foldB < kFoldBClosed) DrawWindow();
  if (inputHide < kInputWidthPixels) DrawInputBox();
  if (scoreboardShown != 0)
    DrawScoreboard();
  else if (returnToMenuDialog != 0)
    ReturnToMenuDialog();
}
