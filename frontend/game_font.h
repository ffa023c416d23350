// The game font: four coloured sets of 69 small glyphs in one 462-frame sprite, and the 69
// name-tag glyphs, drawn with the colour codes \R, \B, \G and \W.
#pragma once
#include <cstdint>

class ___VKSPRITE___;

namespace game_font {

// The first frame of each coloured set in a console font sprite.
constexpr unsigned short kRedBase = 116, kBlueBase = 185, kWhiteBase = 254, kGreenBase = 323;
constexpr unsigned short kSpaceFrame = 253;
constexpr int kFontFrames = 462;
constexpr int kBoundFrames = 276;
constexpr int kNameTagFrames = 69;
// A set's blank glyph, drawn for a space and for every byte the set has no glyph for.
constexpr int kBlankGlyph = 68;
// Whose width the console and name tags measure: 'W' in a set, the name tags' advance.
constexpr int kMeasureGlyph = 'W' - 33;
constexpr unsigned short kNameTagAdvanceFrame = 3;
constexpr unsigned short kNameTagHalfFrame = 2;
constexpr unsigned short kAdvanceFrame = 118;

// The glyph of a byte in a set, upper-cased: "!" to "`" are 0-63, "{" to "~" 64-67, and
// anything else (peers' texts may hold any byte) the blank.
int Glyph(unsigned char c);
// The set base a colour code at s selects (a backslash and B, G, R or W in either case), or 0.
unsigned short ColourBase(const char* s);

}  // namespace game_font

// Draws a text with colour codes, white to begin with; returns the index where it stopped.
uint32_t DrawGameText(const char* text, float x, float y, ___VKSPRITE___* font);
// A name-tag text; centred, it is centred on x 512 by its length. Colour codes draw nothing.
void DrawGameTextCentred(const char* text, float x, float y, ___VKSPRITE___* font, uint8_t centred);
// Draws a name tag centred on x by its visible length, 27 px below y, in the name-tag font.
void DrawCentredText(const char* text, float x, float y, int8_t visibleLength, ___VKSPRITE___* nameTagFont);
