/*
 * Opens a window through the SDL backend on the offscreen driver, runs three clear, present and
 * pump frames, shuts down, and checks that frame calls then fail.
 */
#include "platform/sdl/sdl_window.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/backend.h"
#include "platform/drawing.h"
#include "platform/window.h"
#include "support/gl_driver.h"

namespace {

// The real backend under SDL's offscreen driver: a window with a GL context that presents.
TEST(SdlWindowTest, OpensAndPresentsFramesOffscreen) {
  // With the overwrite flag at 0, a video driver already set in the environment is kept.
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  KeepGlDriverLoaded();
  SelectKitBackend(KitBackend::Sdl);
  SetScreenMode(640, 480, 32, 60);
  ChangeWindowMode(1);
  ASSERT_EQ(StartupKit(), 0);
  EXPECT_EQ(SelectDrawTarget(kBackBuffer), 0);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(ClearDrawTarget(), 0);
    EXPECT_EQ(PresentFrame(), 0);
    EXPECT_EQ(PumpWindowMessages(), 0);
  }
  EXPECT_EQ(ShutdownKit(), 0);
  EXPECT_NE(ClearDrawTarget(), 0) << "after shut-down the frame calls fail";
  // Restores the headless backend so that later tests in the run do not open SDL windows.
  SelectKitBackend(KitBackend::Headless);
}

}  // namespace
