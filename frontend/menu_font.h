// The menu font: one 515-frame sprite of large, medium, small coloured and tiny glyphs, and the
// menus' text drawing in its four styles.
#pragma once
#include <functional>

class VELDRAKON;
class ___VKSPRITE___;

enum MenuTextStyle : short {
  kMenuTextLarge = 1,
  kMenuTextMedium = 2,
  kMenuTextSmall = 3,
  kMenuTextTiny = 4,
};

// The small style's colours; the escapes \R, \B, \G and \W switch between them.
enum MenuTextColour : long {
  kMenuTextRed = 1,
  kMenuTextBlue = 2,
  kMenuTextGreen = 3,
  kMenuTextWhite = 4,
};

// Texture groups of the font: the plain file and the same file brightened for lit glyphs.
constexpr long kMenuFontGroup = 2;
constexpr long kMenuFontLitGroup = 4201;

// Called once per drawn character with its frame and its x offset from the text's start.
using MenuGlyphSink = std::function<void(unsigned short frame, float offset)>;
// Walks the frames a text draws in a style (nothing for a style outside 1-4).
void WalkMenuText(const char* text, short style, long colour, const MenuGlyphSink& sink);
// The same for the lit large glyphs of a hovered button.
void WalkMenuTextLit(const char* text, const MenuGlyphSink& sink);

extern ___VKSPRITE___* MenuFontSprite;
// Creates the font sprite on the sprite layer and binds its 515 frames.
void CreateMenuFontSprite(VELDRAKON& engine);
// Queues one blit per drawn character (nothing before the font sprite exists). Always 1.
long DrawMenuText(const char* text, float x, float y, short style, long colour);
void DrawMenuTextLit(const char* text, float x, float y);
