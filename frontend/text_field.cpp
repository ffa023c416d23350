/*
 * Edits and draws menu text fields whose input arrives through two slots, a typed byte and an
 * erase flag. Each frame RunTextField applies the pending input to an active field or discards it
 * for an inactive one, places the caret after the visible characters and draws the text.
 */
#include "frontend/text_field.h"

#include <cstring>

#include "base/frame_clock.h"
#include "frontend/menu_font.h"

namespace {

bool Accepts(const TextField& field, uint8_t c) {
  if (c < 32 || c > 126) return false;
  return !field.digitsAndDotsOnly || c == '.' || (c >= '0' && c <= '9');
}

}  // namespace

bool IsColourEscape(const char* s) {
  if (s[0] != '\\') return false;
  switch (s[1]) {
    case 'R':
    case 'r':
    case 'B':
    case 'b':
    case 'G':
    case 'g':
    case 'W':
    case 'w': return true;
    default: return false;
  }
}

void KeepTerminated(char* text, size_t size) {
  if (size > 0 && strnlen(text, size) == size) text[size - 1] = '\0';
}

size_t VisibleTextLength(const char* text) {
  size_t n = 0;
  for (const char* s = text; *s; ++s) {
    // "\Rab" counts as 2; a backslash before any other character, or at the end, counts as a
    // character itself.
    if (IsColourEscape(s)) {
      ++s;
      continue;
    }
    ++n;
  }
  return n;
}

// A text longer than its maximum (read from a damaged file) takes no more characters either.
void EditTextField(const TextField& field) {
  const uint8_t c = *field.typed;
  if (c != 0) {
    const size_t length = std::strlen(field.text);
    if (Accepts(field, c) && length < field.maxLength) {
      field.text[length] = static_cast<char>(c);
      // The character has overwritten the old zero; the length check keeps the new one at index
      // maxLength or below.
      field.text[length + 1] = '\0';
    }
    *field.typed = 0;
  }
  // Erasing comes second, so a character typed in the same frame is the one removed.
  if (*field.erase == 1) {
    const size_t length = std::strlen(field.text);
    if (length > 0) field.text[length - 1] = '\0';
    *field.erase = 0;
  }
}

void ClearTextFieldInput(const TextField& field) {
  *field.typed = 0;
  *field.erase = 0;
}

float RunTextField(const TextField& field, bool active, const TextFieldCaret& caret, const TextFieldLook& look) {
  constexpr double kBlinkSeconds = 0.5;
  if (active) EditTextField(field);
  // Measured after the edit, so the caret moves in the same frame.
  const float caretX = look.caretBase + look.caretAdvance * static_cast<float>(VisibleTextLength(field.text));
  if (active) {
    if (caret.nextBlink < GameTime) {
      caret.visible = caret.visible ? 0 : 1;
      caret.nextBlink = GameTime + kBlinkSeconds;
    }
    if (caret.visible) DrawMenuText("|", caretX, look.textY, kMenuTextSmall, kMenuTextWhite);
  } else {
    ClearTextFieldInput(field);
  }
  DrawMenuText(field.text, look.textX, look.textY, look.style, look.colour);
  return caretX;
}
