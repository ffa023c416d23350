// OpenGL drawn in software is told from a graphics card's by its renderer string.
#include "platform/sdl/present_renderer.h"

#include <gtest/gtest.h>

namespace {

using plat::sdl::IsSoftwareGlRenderer;

TEST(PresentRenderer, MesaSoftwareRasterisersAreSoftware) {
  EXPECT_TRUE(IsSoftwareGlRenderer("llvmpipe (LLVM 15.0.6, 256 bits)"));
  EXPECT_TRUE(IsSoftwareGlRenderer("softpipe"));
  EXPECT_TRUE(IsSoftwareGlRenderer("Mesa X11 Software Rasterizer"));
  EXPECT_TRUE(IsSoftwareGlRenderer("swrast"));
}

TEST(PresentRenderer, GraphicsCardsAndNoStringAreNot) {
  // This card's string names LLVM just as the llvmpipe one does, so matching on that word alone
  // would fail here.
  EXPECT_FALSE(IsSoftwareGlRenderer("AMD Radeon RX 6600 (radeonsi, navi23, LLVM 15.0.6, DRM 3.49)"));
  // "Mesa" also begins a software rasteriser's string above, so it cannot decide either.
  EXPECT_FALSE(IsSoftwareGlRenderer("Mesa Intel(R) UHD Graphics 620 (KBL GT2)"));
  EXPECT_FALSE(IsSoftwareGlRenderer(""));
  // glGetString returns null on an error, so null must give an answer too.
  EXPECT_FALSE(IsSoftwareGlRenderer(nullptr));
}

}  // namespace
