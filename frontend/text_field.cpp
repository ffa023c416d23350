#include "frontend/text_field.h"

#include <cstring>

namespace {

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

bool Accepts(const TextField& field, uint8_t c) {
  if (c < 32 || c > 126) return false;
  return !field.digitsAndDotsOnly || c == '.' || (c >= '0' && c <= '9');
}

}  // namespace

size_t VisibleTextLength(const char* text) {
  size_t n = 0;
  for (const char* s = text; *s; ++s) {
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
      field.text[length + 1] = '\0';
    }
    *field.typed = 0;
  }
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
