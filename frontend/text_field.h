// The menus' text fields: the editing rule every field of the screens shares, and the caret.
#pragma once
#include <cstddef>
#include <cstdint>

struct TextField {
  char* text;  // zero-terminated, with room for maxLength characters and the zero
  size_t maxLength;
  uint8_t* typed;          // the menu's typed-character byte this field reads
  uint32_t* erase;         // the menu's erase flag this field reads
  bool digitsAndDotsOnly;  // the address field takes only "0"-"9" and "."
};

// A backslash and one of B, G, R, W in either case: a colour escape.
bool IsColourEscape(const char* s);
// Cuts a text that fills its whole buffer without a zero (read from a damaged file), so that
// editing it stays within the buffer.
void KeepTerminated(char* text, size_t size);

// The length of a text without its colour escapes.
size_t VisibleTextLength(const char* text);

// One frame of an active field: appends the typed character (32-126) while the text is shorter
// than its maximum, and takes the last character off when the erase flag is set; both inputs
// are consumed.
void EditTextField(const TextField& field);
// An inactive field drops what was typed for it.
void ClearTextFieldInput(const TextField& field);

// Where and how a field's text and caret are drawn.
struct TextFieldLook {
  float textX, textY;
  short style;
  long colour;
  float caretBase, caretAdvance;
};

// A field's caret: its blink state and the menu's shared time of the next blink.
struct TextFieldCaret {
  uint32_t& visible;
  double& nextBlink;
};

// One frame of a field on its screen: an active field is edited and its caret blinks every
// half second of game time (drawn while visible), an inactive one drops its input; then the
// text is drawn. Returns the caret's x.
float RunTextField(const TextField& field, bool active, const TextFieldCaret& caret, const TextFieldLook& look);
