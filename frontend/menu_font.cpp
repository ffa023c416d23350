/*
 * Turns text into frame numbers and x offsets and blits them from one shared font sprite.
 * WalkMenuText picks a walker by style, WalkMenuTextLit handles the lit large glyphs, and both
 * hand each glyph to a sink instead of drawing it. The two draw functions pass a sink that blits
 * at the text's position. CreateMenuFontSprite has to succeed first, since the draw functions
 * return at once while the sprite is null.
 */
#include "frontend/menu_font.h"

#include "engine/veldrakon.h"

___VKSPRITE___* MenuFontSprite = nullptr;

namespace {

constexpr long kFontSpriteLayer = 1;
constexpr unsigned long kFontSpriteCaps = 1;
constexpr int kFontFrames = 515;

// One run of frames bound to one palette's textures from 0.
struct FontRun {
  long group, palette;
  int firstFrame, frames;
};
// Each run starts where the one before it ends, and the last ends at 488 + 27 = 515, the sprite's
// frame count. A change to one run's length moves every later start and the frame constants below.
constexpr FontRun kFontRuns[] = {
    {kMenuFontGroup, 0, 0, 26},   {kMenuFontGroup, 1, 26, 27},     {kMenuFontGroup, 2, 53, 26},
    {kMenuFontGroup, 3, 79, 27},  {kMenuFontGroup, 4, 106, 11},    {kMenuFontGroup, 5, 117, 276},
    {kMenuFontGroup, 6, 393, 69}, {kMenuFontLitGroup, 0, 462, 26}, {kMenuFontLitGroup, 1, 488, 27},
};

constexpr unsigned short kLargeBlank = 52, kMediumBlank = 105, kSmallBlank = 254, kTinyBlank = 461;
constexpr unsigned short kLitBlank = 514;
// Indexed by colour - 1. The sets are 69 frames apart in the order red, blue, white, green, so
// green's 324 stands before white's 255 here.
constexpr unsigned short kSmallSetFirst[] = {117, 186, 324, 255};  // red, blue, green, white
constexpr unsigned short kTinyFirst = 393;
constexpr float kLargeAdvance = 40, kLargeSpaceAdvance = 30, kMediumLetterAdvance = 22, kMediumOtherAdvance = 20;
constexpr float kSmallAdvance = 14, kTinyAdvance = 7;

char Upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }
bool IsUpper(int c) { return c >= 'A' && c <= 'Z'; }
bool IsLower(int c) { return c >= 'a' && c <= 'z'; }
bool IsDigit(int c) { return c >= '0' && c <= '9'; }

// The index of a character in a set of small or tiny glyphs, or -1 when the set has none
// (texts from peers may hold any byte).
int SmallGlyph(int c) {
  if (c <= ' ' || c > '~') return -1;
  // Callers upper-case first, so 'a' to 'z' never arrive and the second branch closes their gap:
  // '`' gives 96 - 33 = 63, '{' gives 123 - 59 = 64 and '~' gives 67.
  return c <= 'z' ? c - 33 : c - 59;
}

unsigned short SmallSetFirst(long colour) {
  if (colour >= kMenuTextRed && colour <= kMenuTextGreen) return kSmallSetFirst[colour - 1];
  // A colour outside 1 to 4, such as 0, falls back to the green set.
  return colour == kMenuTextWhite ? kSmallSetFirst[3] : kSmallSetFirst[2];
}

// Returns 0 when the letter names no colour, which cannot clash with a colour because those start
// at 1.
long EscapeColour(char follower) {
  switch (Upper(follower)) {
    case 'B': return kMenuTextBlue;
    case 'W': return kMenuTextWhite;
    case 'G': return kMenuTextGreen;
    case 'R': return kMenuTextRed;
    default: return 0;
  }
}

void WalkLarge(const unsigned char* s, const MenuGlyphSink& sink) {
  float x = 0;
  for (; *s; ++s) {
    const int c = *s;
    if (c == ' ') {
      sink(kLargeBlank, x);
      x += kLargeSpaceAdvance;
      continue;
    }
    // 'A' gives 65 - 65 = 0 and 'a' gives 97 - 71 = 26, the starts of the first two runs. Other
    // characters draw the blank but take the full 40 px, unlike a space.
    sink(IsUpper(c)   ? static_cast<unsigned short>(c - 65)
         : IsLower(c) ? static_cast<unsigned short>(c - 71)
                      : kLargeBlank,
         x);
    x += kLargeAdvance;
  }
}

void WalkMedium(const unsigned char* s, const MenuGlyphSink& sink) {
  float x = 0;
  for (; *s; ++s) {
    const int c = *s;
    if (IsUpper(c) || IsLower(c)) {
      // 'A' gives 65 - 12 = 53 and 'a' gives 97 - 18 = 79.
      sink(static_cast<unsigned short>(IsUpper(c) ? c - 12 : c - 18), x);
      x += kMediumLetterAdvance;
      continue;
    }
    // Digits follow the letters' blank: '0' gives 48 + 58 = 106 and '9' gives 115, with the full
    // stop at 116.
    sink(c == '.' ? 116 : IsDigit(c) ? static_cast<unsigned short>(c + 58) : kMediumBlank, x);
    x += kMediumOtherAdvance;
  }
}

void WalkSmall(const unsigned char* s, long colour, const MenuGlyphSink& sink) {
  float x = 0;
  for (; *s; ++s) {
    const char c = Upper(static_cast<char>(*s));
    // A colour escape draws nothing and takes no width, so "\RAB" puts a red A at 0 and B at 14.
    // At the end of the text s[1] is the terminating zero, which is no colour, so a last backslash
    // is drawn as a glyph.
    if (c == '\\' && EscapeColour(static_cast<char>(s[1])) != 0) {
      colour = EscapeColour(static_cast<char>(s[1]));
      ++s;
      continue;
    }
    const int g = SmallGlyph(static_cast<unsigned char>(c));
    sink(g < 0 ? kSmallBlank : static_cast<unsigned short>(SmallSetFirst(colour) + g), x);
    x += kSmallAdvance;
  }
}

void WalkTiny(const unsigned char* s, const MenuGlyphSink& sink) {
  float x = 0;
  for (; *s; ++s) {
    const int g = SmallGlyph(static_cast<unsigned char>(Upper(static_cast<char>(*s))));
    sink(g < 0 ? kTinyBlank : static_cast<unsigned short>(kTinyFirst + g), x);
    x += kTinyAdvance;
  }
}

}  // namespace

// A character a style has no glyph for draws that style's blank rather than a frame of
// another style or one beyond the sprite.
void WalkMenuText(const char* text, short style, long colour, const MenuGlyphSink& sink) {
  if (!text) return;
  const auto* s = reinterpret_cast<const unsigned char*>(text);
  switch (style) {
    case kMenuTextLarge: WalkLarge(s, sink); break;
    case kMenuTextMedium: WalkMedium(s, sink); break;
    case kMenuTextSmall: WalkSmall(s, colour, sink); break;
    case kMenuTextTiny: WalkTiny(s, sink); break;
    default: break;
  }
}

void WalkMenuTextLit(const char* text, const MenuGlyphSink& sink) {
  if (!text) return;
  float x = 0;
  for (const auto* s = reinterpret_cast<const unsigned char*>(text); *s; ++s) {
    const int c = *s;
    if (c == ' ') {
      sink(kLitBlank, x);
      x += kLargeSpaceAdvance;
      continue;
    }
    // The large letters again, 462 frames further on: 'A' gives 65 + 397 = 462 and 'a' gives 97 +
    // 391 = 488.
    sink(IsUpper(c)   ? static_cast<unsigned short>(c + 397)
         : IsLower(c) ? static_cast<unsigned short>(c + 391)
                      : kLitBlank,
         x);
    x += kLargeAdvance;
  }
}

void CreateMenuFontSprite(VELDRAKON& engine) {
  if (engine.CreateSpriteBase(MenuFontSprite, kFontSpriteLayer, 0, kFontFrames, kFontSpriteCaps) != kVkOk) {
    MenuFontSprite = nullptr;
    return;
  }
  MenuFontSprite->SetMapMode(SpriteMapMode::Ideal);
  for (const FontRun& run : kFontRuns)
    for (int i = 0; i < run.frames; ++i)
      MenuFontSprite->BindFrame(static_cast<short>(run.firstFrame + i), run.group, run.palette, i);
}

long DrawMenuText(const char* text, float x, float y, short style, long colour) {
  if (!MenuFontSprite) return 1;
  WalkMenuText(text, style, colour,
               [x, y](unsigned short frame, float offset) { MenuFontSprite->Blt(x + offset, y, frame); });
  return 1;
}

void DrawMenuTextLit(const char* text, float x, float y) {
  if (!MenuFontSprite) return;
  WalkMenuTextLit(text, [x, y](unsigned short frame, float offset) { MenuFontSprite->Blt(x + offset, y, frame); });
}
