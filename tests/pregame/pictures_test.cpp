// The settings dialog's own pictures: each at its size and a picture, not a plain field; the
// title buttons show their signs.
#include "pregame/pregame_pictures.h"

#include <gtest/gtest.h>

#include <set>

namespace {

TEST(PregamePictures, EachIsDrawnAtItsSizeWithItsOwnColours) {
  struct Case {
    int id, width, height;
    size_t leastColours;
  };
  const Case kCases[] = {{102, 184, 169, 4}, {104, 155, 15, 100}, {111, 13, 11, 3}, {112, 13, 11, 3},
                         {113, 350, 335, 20}, {114, 360, 67, 10}, {118, 363, 108, 20}};
  for (const Case& c : kCases) {
    const std::vector<uint32_t> p = DrawPregamePicture(c.id, c.width, c.height);
    ASSERT_EQ(p.size(), static_cast<size_t>(c.width) * c.height) << c.id;
    const std::set<uint32_t> colours(p.begin(), p.end());
    EXPECT_GE(colours.size(), c.leastColours) << c.id;
    for (uint32_t v : p) ASSERT_EQ(v >> 24, 0u) << c.id;  // rows of 0x00RRGGBB
  }
}

// White marks on the buttons' faces: a bar along the minimise button's foot, a cross through
// the close button's middle.
TEST(PregamePictures, TheTitleButtonsShowTheirSigns) {
  const std::vector<uint32_t> minimise = DrawPregamePicture(111, 13, 11);
  const std::vector<uint32_t> close = DrawPregamePicture(112, 13, 11);
  auto at = [](const std::vector<uint32_t>& p, int x, int y) { return p[static_cast<size_t>(y) * 13 + x]; };
  EXPECT_EQ(at(minimise, 6, 8), 0xFFFFFFu);
  EXPECT_NE(at(minimise, 6, 4), 0xFFFFFFu);
  EXPECT_EQ(at(close, 6, 5), 0xFFFFFFu);
  EXPECT_NE(at(close, 6, 1), 0xFFFFFFu);
}

TEST(PregamePictures, AnUnknownIdIsAPlainPanelOfItsSize) {
  EXPECT_EQ(DrawPregamePicture(999, 7, 5).size(), 35u);
  EXPECT_TRUE(DrawPregamePicture(999, 0, 0).empty());
}

}  // namespace
