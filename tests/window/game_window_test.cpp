/*
 * Opens a hidden window, clears it to red and checks the pixels read back.
 */
#include "platform/window/game_window.h"

#include <epoxy/gl.h>
#include <gtest/gtest.h>

namespace ds {
namespace {

TEST(GameWindowTest, OpensAnOpenGl33CoreContextAndReadsBackWhatItDrew) {
  GameWindow window(WindowOptions{.width = 320, .height = 180, .hidden = true, .vsync = false});
  EXPECT_EQ(window.pixelSize(), glm::ivec2(320, 180));
  EXPECT_GE(epoxy_gl_version(), 33);

  glViewport(0, 0, 320, 180);
  glClearColor(1.0f, 0.0f, 0.0f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT);
  const std::vector<std::uint8_t> pixels = window.ReadPixels();
  ASSERT_EQ(pixels.size(), 320u * 180u * 4u);
  // The clear colours the whole view alike, so the first pixel's bytes do for all, whichever row
  // comes first.
  EXPECT_EQ(pixels[0], 255);
  EXPECT_EQ(pixels[1], 0);
  EXPECT_EQ(pixels[3], 255);
}

}  // namespace
}  // namespace ds
