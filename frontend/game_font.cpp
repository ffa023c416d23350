/*
 * Draws text from sprite fonts by turning each byte into a frame number. DrawGameText adds the
 * glyph to the base of the current colour set, while DrawGameTextCentred uses the glyph number
 * directly, because the name-tag font has a single set. DrawCentredText works out the left edge
 * and hands over to DrawGameTextCentred.
 */
#include "frontend/game_font.h"

#include <cmath>
#include <cstring>

#include "engine/veldrakon.h"
#include "frontend/text_field.h"

namespace {

constexpr float kScreenCentreX = 512;
constexpr float kNameTagDropPixels = 27;

float FrameWidth(___VKSPRITE___* font, unsigned short frame) {
  // At least 1, so the pen still moves on when a frame reports no width.
  const long w = font->GetWidth(frame);
  return static_cast<float>(w < 1 ? 1 : w);
}

void BltAt(___VKSPRITE___* font, float x, float y, unsigned short frame) {
  font->Blt(static_cast<int>(std::trunc(x)), static_cast<int>(std::trunc(y)), frame);
}

}  // namespace

namespace game_font {

int Glyph(unsigned char c) {
  if (c >= 'a' && c <= 'z') c = static_cast<unsigned char>(c - 'a' + 'A');
  if (c >= 33 && c <= 96) return c - 33;
  if (c >= 123 && c <= 126) return 64 + (c - 123);
  return kBlankGlyph;
}

unsigned short ColourBase(const char* s) {
  // No set starts at frame 0, so 0 can stand for no colour code.
  if (!IsColourEscape(s)) return 0;
  switch (s[1]) {
    case 'R':
    case 'r': return kRedBase;
    case 'B':
    case 'b': return kBlueBase;
    case 'G':
    case 'g': return kGreenBase;
    default: return kWhiteBase;
  }
}

}  // namespace game_font

uint32_t DrawGameText(const char* text, float x, float y, ___VKSPRITE___* font) {
  using namespace game_font;
  // Without a font the text is still walked, so the returned index is the same.
  const float advance = font != nullptr ? FrameWidth(font, kAdvanceFrame) : 1;
  unsigned short base = kWhiteBase;
  uint32_t i = 0;
  for (; text[i] != '\0'; ++i) {
    // For \Rab the code selects base 116 and takes no width; a and b then draw frames 148 and 149,
    // and the result is 4.
    if (const unsigned short colour = ColourBase(text + i)) {
      base = colour;
      ++i;
      continue;
    }
    const auto c = static_cast<unsigned char>(text[i]);
    const int glyph = Glyph(c);
    const unsigned short frame =
        c == ' ' || glyph == kBlankGlyph ? kSpaceFrame : static_cast<unsigned short>(base + glyph);
    if (font != nullptr) BltAt(font, x, y, frame);
    x += advance;
  }
  return i;
}

void DrawGameTextCentred(const char* text, float x, float y, ___VKSPRITE___* font, uint8_t centred) {
  using namespace game_font;
  if (font == nullptr) return;
  if (centred != 0) x = kScreenCentreX - static_cast<float>(std::strlen(text)) * FrameWidth(font, kMeasureGlyph) / 2;
  const float advance = FrameWidth(font, kNameTagAdvanceFrame);
  for (const char* s = text; *s != '\0'; ++s) {
    if (IsColourEscape(s)) {
      ++s;
      continue;
    }
    BltAt(font, x, y, static_cast<unsigned short>(Glyph(static_cast<unsigned char>(*s))));
    x += advance;
  }
}

void DrawCentredText(const char* text, float x, float y, int8_t visibleLength, ___VKSPRITE___* nameTagFont) {
  if (nameTagFont == nullptr) return;
  // Whole-number arithmetic: a width of 9 and 5 characters give 45 / 2 = 22.
  const long half = nameTagFont->GetWidth(game_font::kNameTagHalfFrame) * visibleLength / 2;
  DrawGameTextCentred(text, x - static_cast<float>(half), y - kNameTagDropPixels, nameTagFont, 0);
}
