// The credits: role headings and names scrolling up until the last line is 100 px above the top.
#include <vector>

#include "base/frame_clock.h"
#include "frontend/menu_font.h"
#include "frontend/menu_layout.h"
#include "frontend/menu_system.h"

namespace {

// Lays out the credits once and scrolls them by a shared offset. Lines() turns the blocks into a
// flat list of texts with fixed base positions, and CreditsScreen draws each at its base y minus
// CreditsScroll, then advances the offset by time. The screen returns the id of the menu to show
// next, and the exits to the main menu reset the offset so that the next visit starts from the
// top.
constexpr char kEscapeChar = 27;
constexpr float kScrollSpeed = 100;  // px/s
constexpr float kTitleY = 900;
constexpr float kFirstHeadingY = 1050;
constexpr float kHeadingGap = 150;  // from the last name line above
constexpr float kFirstNameGap = 40;
constexpr float kNameStep = 30;
constexpr float kEndMargin = 100;

struct CreditsBlock {
  const char* heading;
  std::vector<const char*> names;
};

const std::vector<CreditsBlock>& Blocks() {
  static const std::vector<CreditsBlock> kBlocks = {
      {"Producer", {"Mara Vintersol", "Idris Callow"}},
      {"Designer", {"Tobin Ashgrove"}},
      {"Technical Director", {"Lena Okafor", "Rurik Halden"}},
      {"Product Manager", {"Senna Dalrow", "Piet Amberley"}},
      {"Technical Writer", {"Oona Kestrel", "Bram Tillery"}},
      {"Lead Tester", {"Cass Moreau", "Jory Penhallow"}},
      {"Veldrakon Graphics Engine", {"Rurik Halden"}},
      {"Aurivolant Sound Engine", {"Ilse Marrow"}},
      {"Core Game Engine", {"Lena Okafor", "Dario Venn"}},
      {"Networking", {"Dario Venn"}},
      {"Artificial Intelligence", {"Tamsin Orley"}},
      {"Particle Engine", {"Ilse Marrow"}},
      {"Image Processing", {"Rurik Halden"}},
      {"Menu System", {"Kit Selwyn"}},
      {"Pre Game Menu", {"Kit Selwyn"}},
      {"Tools", {"Bram Tillery", "Noor Haskett", "Efe Lindqvist", "Tamsin Orley"}},
      {"Heads Up Display", {"Noor Haskett"}},
      {"Radar", {"Efe Lindqvist"}},
      {"Mech Models", {"Wren Castellan", "Ode Marchetti"}},
      {"Box Art", {"Wren Castellan"}},
      {"Install Shield", {"Piet Amberley"}},
      {"Special Thanks",
       {"Our families", "The LAN party crews", "Every play tester", "The coffee machine", "Late night pizza",
        "The folks at the foundry", "You, for playing"}},
  };
  return kBlocks;
}

struct Line {
  const char* text;
  short style;
  float y;
};

// Every line with its base y; the last is the empty line the scroll ends on.
const std::vector<Line>& Lines() {
  static const std::vector<Line> kLines = [] {
    std::vector<Line> lines = {{"TEAM OXBELLOW", kMenuTextLarge, kTitleY}};
    // The first heading at 1050 puts its names at 1090 and 1120, and the next heading at 1120 +
    // 150 = 1270. Adding a name therefore moves everything after it down by 30.
    float heading = kFirstHeadingY, lastName = 0;
    for (const CreditsBlock& block : Blocks()) {
      lines.push_back({block.heading, kMenuTextLarge, heading});
      lastName = heading + kFirstNameGap;
      for (size_t i = 0; i < block.names.size(); ++i)
        lines.push_back({block.names[i], kMenuTextMedium, lastName += (i == 0 ? 0 : kNameStep)});
      heading = lastName + kHeadingGap;
    }
    // CreditsEndLineY reads the last element, so this line must stay last. With the present blocks
    // it lies at 5590, and the scroll ends once it passes 5690, after about 57 seconds.
    lines.push_back({"", kMenuTextMedium, lastName + kNameStep});
    return lines;
  }();
  return kLines;
}

}  // namespace

float CreditsEndLineY() { return Lines().back().y; }

uint32_t MenuSystem::CreditsScreen() {
  if (typedChars[0] == kEscapeChar) {
    CreditsScroll = 0;
    return kMenuMainMenu;
  }
  const bool back = BackButton(834, 710);
  for (const Line& line : Lines())
    DrawMenuText(line.text, CenterTextX(line.text, line.style), line.y - CreditsScroll, line.style, 0);
  // Dividing by the frame rate keeps the speed the same on any machine: at 50 frames a second each
  // frame moves 2 px.
  CreditsScroll += static_cast<float>(kScrollSpeed / FrameRate);
  if (CreditsEndLineY() - CreditsScroll < -kEndMargin || back) {
    CreditsScroll = 0;
    return kMenuMainMenu;
  }
  return kMenuCredits;
}
