#pragma once
// Tests that draw with the real OpenGL device on SDL's offscreen driver and read the target back.
// They skip where no OpenGL 3.3 context can be made.
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/backend.h"
#include "platform/headless/headless.h"
#include "platform/window.h"
#include "support/gl_driver.h"

class GlPixelTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { KeepGlDriverLoaded(); }
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    SelectKitBackend(KitBackend::Sdl);
    headless::Reset();
    SetScreenMode(640, 480, 32, 60);
    ChangeWindowMode(1);
    if (StartupKit() != 0) {
      ShutdownKit();
      SelectKitBackend(KitBackend::Headless);
      GTEST_SKIP() << "no OpenGL 3.3 context here";
    }
  }
  void TearDown() override {
    ShutdownKit();
    SelectKitBackend(KitBackend::Headless);
  }
};
