#pragma once
// OpenGL pixel tests on the loose sample data (made by the tool into the test's working folder),
// with a way to wait for the pictures' background loads and to read the whole target.
#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "platform/drawing.h"
#include "platform/sdl/gl_target.h"
#include "platform/window.h"
#include "support/gl_pixel_test.h"
#include "support/temp_dir.h"

class SampleDataGlTest : public GlPixelTest {
 protected:
  void SetUp() override {
    const std::string tools = GAME_TOOLS_DIR;
    ASSERT_EQ(std::system((tools + "/make_sample_data " + dir_.path() + " > /dev/null").c_str()), 0);
    GlPixelTest::SetUp();
  }
  static void Finish_loads() {
    while (PendingAsyncLoads() > 0) {
      PumpWindowMessages();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }
  static std::vector<uint8_t> Whole_target() {
    std::vector<uint8_t> rgba;
    EXPECT_TRUE(ReadTargetPixels(0, 0, kScreenWidth, kScreenHeight, rgba));
    return rgba;
  }
  // The count of pixels that differ, for a message that says how far apart two pictures are.
  static int Differing(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
    int n = 0;
    for (size_t i = 0; i + 3 < a.size() && i + 3 < b.size(); i += 4)
      n += a[i] != b[i] || a[i + 1] != b[i + 1] || a[i + 2] != b[i + 2] || a[i + 3] != b[i + 3];
    return n;
  }
  // A target of varied colour to draw over: every pixel its own.
  static void Paint_varied_target() {
    ClearDrawTarget();
    SetBlendState(kBlendNone, 0);
    for (int y = 0; y < kScreenHeight; y += 8)
      for (int x = 0; x < kScreenWidth; x += 8)
        DrawRectangle(x, y, x + 8, y + 8, MakeColorValue((x * 7 + y) % 256, (y * 5 + 40) % 256, (x + y * 3) % 256), 1);
  }
  WorkingFolder dir_;
};
