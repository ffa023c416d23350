// Where the console's frames stand: the message window, the input box and the dialog pieces.
#pragma once

namespace console_pieces {

// The order of a frame's five piece sprites.
constexpr int kTop = 0, kBottom = 1, kLeft = 2, kRight = 3, kFill = 4, kPieces = 5;

// The dialog sprite's frames: two horizontal edges, two vertical edges, the fill.
constexpr unsigned short kDialogHorizontal = 0, kDialogVertical = 2, kDialogFill = 4;
constexpr long kDialogFrames = 5;

// The message window: open it spans x 62-352 and y 63-204.
constexpr int kWindowX = 63, kWindowY = 63;
constexpr int kEdgeX = 66, kRightEdgeX = 348;
constexpr int kTopEdgeOpenY = 63, kBottomEdgeOpenY = 200;
constexpr int kTopEdgeStartY = 129;
constexpr int kTopEdgeFoldedY = 130, kBottomEdgeFoldedY = 134;
constexpr int kFoldAClosed = 67, kFoldBClosed = 141;
constexpr int kFoldInStep = 4, kUnfoldStep = 8;

}  // namespace console_pieces
