// The sound recipe reader refuses numbers that would reach sample counts as nonsense, and the
// renderer draws voices that fall outside the recipe as nothing.
#include "tools/sound/synth.h"

#include <gtest/gtest.h>

namespace {

TEST(SoundRecipe, NumbersThatWouldBreakSampleCountsAreRefused) {
  const char* kRefused[] = {
      "length nan\nvoice sine\n",      "length inf\nvoice sine\n", "length 1e30\nvoice sine\n",
      "rate 1e20\nvoice sine\n",       "rate 0.5\nvoice sine\n",   "voice sine crush=nan\n",
      "voice sine start=-1\n",         "voice sine len=inf\n",     "voice sine freq=nan->220\n",
      "voice sine\necho delay=-inf\n",
  };
  for (const char* text : kRefused) {
    sound::Recipe recipe;
    std::string error;
    EXPECT_FALSE(sound::ParseRecipe(text, &recipe, &error)) << text;
    EXPECT_FALSE(error.empty()) << text;
  }
}

TEST(SoundRecipe, VoicesOutsideTheLengthAndHugeCrushRenderTheRecipesLength) {
  sound::Recipe recipe;
  std::string error;
  ASSERT_TRUE(
      sound::ParseRecipe("length 0.1\nrate 1000\nvoice square crush=1e300 len=1e300\n"
                         "voice saw start=5\necho delay=-0.5 feedback=0.3\n",
                         &recipe, &error))
      << error;
  EXPECT_EQ(recipe.voices[0].crush, 1000000);
  EXPECT_EQ(sound::Render(recipe, 1).size(), 100u);
  recipe.voices[0].start = -3;  // a recipe built in code may carry what the reader refuses
  recipe.voices[1].length = -1;
  EXPECT_EQ(sound::Render(recipe, 1).size(), 100u);
}

}  // namespace
