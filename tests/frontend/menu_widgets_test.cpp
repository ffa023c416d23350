// The menu font's glyph choice, the layout helpers, the strict hit test, the text fields' editing
// rule and the address check.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "base/frame_clock.h"
#include "frontend/dotted_quad.h"
#include "frontend/menu_font.h"
#include "frontend/menu_layout.h"
#include "frontend/point_in_rect.h"
#include "frontend/text_field.h"

namespace {

// Checks the menu's small helpers with tables of inputs and expected results. The font walkers
// hand each glyph's frame and x position to a callback, and Walk and WalkLit collect these into
// vectors that can be compared whole. The layout, hit test, text field and address checks call
// their functions directly. The slide and caret tests depend on the globals FrameRate and
// GameTime, so their fixtures put the old values back afterwards. The caret steps share one text
// and one blink state and must run in their order.
struct Glyph {
  unsigned short frame;
  float x;
  // Compares x exactly, which works because the expected positions are sums of whole pixel
  // advances.
  bool operator==(const Glyph&) const = default;
};

std::vector<Glyph> Walk(const char* text, short style, long colour = kMenuTextWhite) {
  std::vector<Glyph> out;
  WalkMenuText(text, style, colour, [&out](unsigned short f, float x) { out.push_back({f, x}); });
  return out;
}

std::vector<Glyph> WalkLit(const char* text) {
  std::vector<Glyph> out;
  WalkMenuTextLit(text, [&out](unsigned short f, float x) { out.push_back({f, x}); });
  return out;
}

struct TextCase {
  const char* name;
  const char* text;
  short style;
  long colour;
  std::vector<Glyph> glyphs;
};

// In style 3 a frame is the colour set's base plus the character code less 33, after lower case is
// turned into capitals, and each glyph takes 14 px. For 'r' in red this is 117 + (82 - 33) = 166.
// Style 1 puts capitals from 0 and lower case from 26, 40 px apart, with frame 52 as a blank of 30
// px. Style 2 advances 22 px for letters and 20 for the rest, and style 4 advances 7.
const TextCase kTextCases[] = {
    // R E D in the red set (from 117), the blank of the blue set, B L U E in the blue set (from 186).
    {"escapes switch colour and take no room",
     "\\Rred \\Bblue",
     3,
     kMenuTextWhite,
     {{166, 0}, {153, 14}, {152, 28}, {254, 42}, {219, 56}, {229, 70}, {238, 84}, {222, 98}}},
    {"escape letters in lower case", "\\ga\\wa", 3, kMenuTextRed, {{324 + 32, 0}, {255 + 32, 14}}},
    {"a backslash before another letter is drawn", "\\x", 3, kMenuTextRed, {{117 + 59, 0}, {117 + 55, 14}}},
    {"a trailing backslash is drawn", "A\\", 3, kMenuTextBlue, {{186 + 32, 0}, {186 + 59, 14}}},
    {"braces and tilde follow the backquote", "`{~", 3, kMenuTextRed, {{117 + 63, 0}, {117 + 64, 14}, {117 + 67, 28}}},
    {"an unknown colour draws green", "!", 3, 9, {{324, 0}}},
    {"bytes outside 32-126 in a peer's text are blanks",
     "A\x01\x7f\xe9",
     3,
     kMenuTextRed,
     {{117 + 32, 0}, {254, 14}, {254, 28}, {254, 42}}},
    {"large capitals, lower case and a narrow space", "Ab c", 1, 0, {{0, 0}, {27, 40}, {52, 80}, {28, 110}}},
    {"large has no digits", "A1", 1, 0, {{0, 0}, {52, 40}}},
    {"medium letters are wider than digits", "Za9.", 2, 0, {{78, 0}, {79, 22}, {115, 44}, {116, 64}}},
    {"medium blanks what it cannot draw", " -", 2, 0, {{105, 0}, {105, 20}}},
    {"tiny upper-cases and blanks spaces", "a ~", 4, 0, {{393 + 32, 0}, {461, 7}, {393 + 67, 14}}},
    {"tiny blanks bytes it has no glyph for", "\xff", 4, 0, {{461, 0}}},
    {"no style draws nothing", "ABC", 5, 0, {}},
    {"an empty text draws nothing", "", 3, 0, {}},
};

TEST(MenuFont, FramesAndAdvancesPerStyle) {
  for (const TextCase& c : kTextCases) EXPECT_EQ(Walk(c.text, c.style, c.colour), c.glyphs) << c.name;
}

TEST(MenuFont, LitGlyphs) {
  // Lit capitals start at 462 and lower case at 488. The space and the digit both give the blank
  // 514, which advances 30 px and not 40, so the last glyph is at 110.
  const std::vector<Glyph> expected = {{462, 0}, {488 + 25, 40}, {514, 80}, {514, 110}};
  EXPECT_EQ(WalkLit("Az 3"), expected);
}

TEST(MenuLayout, TextButtonRects) {
  struct Case {
    const char* text;
    float x, y;
    short style;
    RECT rect;
  };
  // Width is the character count times the style's advance: "Quit" is 4 x 40 = 160, so its right
  // edge is 432 + 160 = 592. Edges are truncated after the width is added, not before: for "OK"
  // the right edge is -10.5 + 28 = 17.5, cut to 17, where adding 28 to the truncated left edge
  // would give 18.
  const Case kCases[] = {
      {"Quit", 432, 504, 1, {432, 504, 592, 534}},
      {"BACK", 640.9f, 560.9f, 2, {640, 560, 728, 580}},  // truncated toward zero
      {"OK", -10.5f, 3, 3, {-10, 3, 17, 15}},
      {"abc", 0, 0, 4, {0, 0, 21, 9}},
  };
  for (const Case& c : kCases) {
    // Filled with other values first, so that an edge the call does not write is noticed.
    RECT r{1, 2, 3, 4};
    ASSERT_TRUE(TextButtonRect(c.text, c.x, c.y, c.style, r)) << c.text;
    EXPECT_EQ(r.left, c.rect.left) << c.text;
    EXPECT_EQ(r.top, c.rect.top) << c.text;
    EXPECT_EQ(r.right, c.rect.right) << c.text;
    EXPECT_EQ(r.bottom, c.rect.bottom) << c.text;
  }
  RECT kept{1, 2, 3, 4};
  // Style 0 has no size, so the call reports false and leaves the caller's rectangle as it was.
  EXPECT_FALSE(TextButtonRect("Quit", 10, 10, 0, kept));
  EXPECT_EQ(kept.left, 1);
  EXPECT_EQ(kept.right, 3);
  const RECT arrow = ArrowButtonRect(100, 200);
  EXPECT_EQ(arrow.right, 118);
  EXPECT_EQ(arrow.bottom, 212);
}

TEST(MenuLayout, CentringAndLines) {
  struct XCase {
    const char* text;
    short style;
    float x;
  };
  // The result is (1024 - width) / 2 with one fixed advance per character, even where drawing uses
  // a narrower one. "Join Game" counts as 9 x 40 = 360, space included, and starts at 332. "Ab.1"
  // counts as 4 x 22 = 88 and starts at 468. An unknown style gives 0.
  const XCase kX[] = {{"Join Game", 1, 332}, {"Practice Session", 1, 192},
                      {"Ab.1", 2, 468},      {"HOSTS", 3, 477},
                      {"1234", 4, 498},      {"Quit", 0, 0}};
  for (const XCase& c : kX) EXPECT_FLOAT_EQ(CenterTextX(c.text, c.style), c.x) << c.text << " " << c.style;

  struct YCase {
    float previous;
    short style;
    int first, upward;
    float y;
  };
  // The first line of style 1 is centred on a height of 768: (768 - 30) / 2 = 369. Later lines go
  // 45 px down or up from the previous one, to 414 or 324. In the rows for styles 2 and 4 the
  // previous y of 100 has no effect, and an unknown style gives 0.
  const YCase kY[] = {{0, 1, 1, 0, 369},   {369, 1, 0, 0, 414}, {369, 1, 0, 1, 324}, {100, 2, 0, 1, 374},
                      {100, 3, 1, 0, 378}, {100, 4, 0, 0, 380}, {100, 7, 1, 0, 0}};
  for (const YCase& c : kY)
    EXPECT_FLOAT_EQ(LayoutTextY(c.previous, c.style, c.first, c.upward), c.y) << c.style << " " << c.previous;
}

class Slide : public testing::Test {
protected:
  // At 100 frames per second a step is speed / 100, so 640 moves 6.4 px and 1200 moves 12 px.
  void SetUp() override { FrameRate = 100; }
  void TearDown() override { FrameRate = saved_; }

private:
  // Taken when the fixture is constructed, which is before SetUp overwrites the global.
  double saved_ = FrameRate;
};

TEST_F(Slide, StepsAndSnaps) {
  struct Case {
    const char* name;
    float target, current;
    long speed, mode;
    float result;
  };
  // A step from 768 toward 234 gives 768 - 6.4 = 761.6. Less than 8 px from the target the
  // position snaps to it, so 241.9 becomes 234, while 242 is exactly 8 px off and still steps to
  // 235.6. A position already past its target for the given direction goes straight to the target.
  const Case kCases[] = {
      {"from below, far", 234, 768, 640, kSlideFromBelow, 761.6f},
      {"from below, within the snap", 234, 241.9f, 640, kSlideFromBelow, 234},
      {"from below, 8 px off still steps", 234, 242, 640, kSlideFromBelow, 235.6f},
      {"from above, far", 279, -265, 640, kSlideFromAbove, -258.6f},
      {"from above, within the snap", 279, 271.5f, 640, kSlideFromAbove, 279},
      {"from the left", 192, -832, 1200, kSlideFromLeft, -820},
      {"from the right", 232, 1257, 1200, kSlideFromRight, 1245},
      {"from the right, already below the target", 232, 100, 1200, kSlideFromRight, 232},
      {"from the left, already beyond the target", 192, 500, 1200, kSlideFromLeft, 192},
      {"no mode moves either way", 50, 10, 1000, 0, 20},
      {"no mode at the target", 50, 50, 1000, 0, 50},
  };
  for (const Case& c : kCases) EXPECT_FLOAT_EQ(SlideToward(c.target, c.current, c.speed, c.mode), c.result) << c.name;
}

TEST(PointInRect, StrictOnEveryEdge) {
  const RECT r{192, 324, 832, 354};
  struct Case {
    long x, y;
    bool inside;
  };
  // Tries each edge and the pixel just inside it: 192 and 193, 832 and 831, 324 and 325, 354 and
  // 353. A point on an edge is outside.
  const Case kCases[] = {{192, 339, false}, {193, 339, true},  {832, 339, false}, {831, 339, true},
                         {500, 324, false}, {500, 325, true},  {500, 354, false}, {500, 353, true},
                         {191, 339, false}, {500, 400, false}, {832, 354, false}};
  for (const Case& c : kCases) EXPECT_EQ(PointInRect(c.x, c.y, r), c.inside) << c.x << ", " << c.y;
  EXPECT_FALSE(PointInRect(0, 0, RECT{}));  // a slot never set is hit by nothing
}

// One frame of input for a field. A typed value of 0 means no key, and a non-zero erase removes
// the last character after the typed one has been added.
struct FieldInput {
  std::string start;
  size_t maxLength;
  bool digitsOnly;
  uint8_t typed;
  uint32_t erase;
  std::string result;
};

TEST(TextField, EditingRule) {
  const FieldInput kCases[] = {
      {"Hexarm", 13, false, 'X', 0, "HexarmX"},
      {"1234567890123", 13, false, 'X', 0, "1234567890123"},  // at the maximum
      // Longer than the maximum, as a damaged settings file may give it: it must not grow.
      {"123456789012345", 13, false, 'X', 0, "123456789012345"},
      {"abc", 13, false, 31, 0, "abc"},
      {"abc", 13, false, 127, 0, "abc"},
      {"abc", 13, false, 'd', 1, "abc"},  // typed, then erased in the same frame
      {"", 13, false, 0, 1, ""},
      {"ab", 13, false, 0, 1, "a"},
      {"10.0", 15, true, '.', 0, "10.0."},
      {"10.0", 15, true, 'a', 0, "10.0"},
      {"10.0", 15, true, '7', 0, "10.07"},
  };
  for (const FieldInput& c : kCases) {
    char text[40] = {};
    // Copies without a terminator. The zeroed buffer supplies it, as the longest start text has 15
    // characters and the buffer 40.
    std::memcpy(text, c.start.data(), c.start.size());
    uint8_t typed = c.typed;
    uint32_t erase = c.erase;
    EditTextField(TextField{text, c.maxLength, &typed, &erase, c.digitsOnly});
    EXPECT_EQ(std::string(text), c.result) << c.start << " + " << int(c.typed);
    // Input is used up even when the field refuses it, so a rejected character does not come back
    // in the next frame.
    EXPECT_EQ(typed, 0) << c.start;
    EXPECT_EQ(erase, 0u) << c.start;
  }
}

TEST(TextField, InactiveFieldDropsItsInput) {
  char text[8] = "ab";
  uint8_t typed = 'c';
  uint32_t erase = 1;
  // The pending key and erase are dropped without touching the text. Otherwise they would land in
  // the field once it became active.
  ClearTextFieldInput(TextField{text, 7, &typed, &erase, false});
  EXPECT_STREQ(text, "ab");
  EXPECT_EQ(typed, 0);
  EXPECT_EQ(erase, 0u);
}

TEST(TextField, VisibleLengthSkipsEscapes) {
  // The text has 12 characters, and the two colour escapes take 2 each, which leaves 8. In the
  // second text neither backslash starts an escape, so all 5 characters count.
  EXPECT_EQ(VisibleTextLength("\\Rred \\Bblue"), 8u);
  EXPECT_EQ(VisibleTextLength("a\\xb\\"), 5u);
}

TEST(DottedQuad, Cases) {
  struct Case {
    const char* text;
    int valid;
  };
  const Case kCases[] = {{"192.168.0.1", 1}, {"192.168.0", 0}, {"1..2.3.4", 0},        {"256.1.1.1", 0},
                         {"1.2.3.4.5", 1},   {".1.2.3", 1},    {"1.2.3.", 1},          {"1.2.3.4a", 0},
                         {"1.2.3.1234", 0},  {"", 0},          {"255.255.255.255", 1}, {"1.2.3.4..", 1}};
  for (const Case& c : kCases) EXPECT_EQ(IsValidDottedQuad(c.text), c.valid) << c.text;
}

}  // namespace

namespace {

class CaretTest : public testing::Test {
protected:
  void TearDown() override { GameTime = saved_; }

private:
  // Holds the global clock from before the test, since the steps below overwrite it.
  double saved_ = GameTime;
};

TEST_F(CaretTest, BlinksEveryHalfSecondWhileActive) {
  struct Step {
    double gameTime;
    bool active;
    uint8_t typed;
    uint32_t visible;
    float caretX;
  };
  // A field in the small style at 553 with 14 px per character, holding "\Rab" (2 visible).
  const Step kSteps[] = {
      {10.0, true, 0, 0, 581},                                // caret time 0 is past: the caret goes off (it starts on)
      {10.2, true, 'c', 0, 595},                              // not yet time; the typed character moves the caret on
      {10.6, true, 0, 1, 595},   {10.6, false, 'd', 1, 595},  // inactive: nothing typed lands and the caret keeps still
      {11.2, true, 0, 0, 595},
  };
  char text[31] = "\\Rab";
  uint8_t typed = 0;
  uint32_t erase = 0, visible = 1;
  // The next change is set half a second after the time of the last one: at 10.0 it becomes 10.5,
  // so 10.2 is too early and 10.6 changes the caret. That moves it to 11.1, which 11.2 has passed.
  double nextBlink = 0;
  const TextFieldLook look{560, 175, 3, 4, 553, 14};
  for (const Step& s : kSteps) {
    GameTime = s.gameTime;
    typed = s.typed;
    // The call updates visible and nextBlink through this pair, so both have to live outside the
    // loop. The returned x is 553 plus 14 for each visible character: 581 for two and 595 for
    // three.
    const float x = RunTextField(TextField{text, 30, &typed, &erase, false}, s.active, {visible, nextBlink}, look);
    EXPECT_EQ(visible, s.visible) << s.gameTime << " " << s.active;
    EXPECT_FLOAT_EQ(x, s.caretX) << s.gameTime << " " << s.active;
    EXPECT_EQ(typed, 0) << s.gameTime;
  }
  // Only the 'c' typed while the field was active is in the text. The 'd' typed while it was
  // inactive is gone.
  EXPECT_STREQ(text, "\\Rabc");
}

}  // namespace
