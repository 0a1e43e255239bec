// Draws the OpenGL device leaves out because they would change no pixel: quads whose colour and
// alpha are all zero are not sent, and draws under SetRasterisingSkipped make no pixels. The target
// drawn so is compared pixel by pixel with the same draws sent in full.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/drawing.h"
#include "platform/drawing_test_files.h"
#include "platform/render_backend.h"
#include "platform/sdl/gl_target.h"
#include "platform/window.h"
#include "support/gl_pixel_test.h"
#include "support/temp_dir.h"

namespace {

class UnchangedPixelsTest : public GlPixelTest {
 protected:
  static void Paint_varied_target() {
    SetBlendState(kBlendNone, 0);
    for (int y = 0; y < 120; y += 4)
      for (int x = 0; x < 160; x += 4) DrawRectangle(x, y, x + 4, y + 4, MakeColorValue(x * 3 % 256, y * 2, (x + y) % 256), 1);
  }
  static std::vector<uint8_t> Target() {
    std::vector<uint8_t> rgba;
    EXPECT_TRUE(ReadTargetPixels(0, 0, 160, 120, rgba));
    return rgba;
  }
  TempDir dir_;
};

// Each case: blend, parameter and tint of a sprite; zero when its colour and alpha fold to nothing.
struct Sprite_case {
  int mode, param, tint;
  bool zero;
};
constexpr Sprite_case kSprites[] = {
    {kBlendAdd, 255, 0, true},   {kBlendAlpha, 200, 0, false}, {kBlendAdd, 0, 255, true},
    {kBlendAdd, 180, 255, false}, {kBlendAlpha, 0, 255, true},  {kBlendNone, 0, 0, false},
};

TEST_F(UnchangedPixelsTest, QuadsOfZeroColourAndAlphaAreNotSentAndChangeNoPixel) {
  const int ball = LoadImageHandle(dir_.Write("ball.png", EncodePng(16, 16, PixelsOf(16, 16, [](int x, int y) {
                                                 const int d = (x - 8) * (x - 8) + (y - 8) * (y - 8);
                                                 return d < 49 ? 0xFFF0A040u : d < 64 ? 0x80FFFFFFu : 0u;
                                               }))));
  // Drawn as sprites (the zero ones left out by the device), then as triangle lists, which the
  // device sends whatever their colour.
  std::vector<uint8_t> pictures[2];
  SetSamplingMode(kSampleNearest);  // the two triangulations then sample the same texels
  for (bool as_sprites : {true, false}) {
    Paint_varied_target();
    FlushDrawBatch();
    ResetGlDrawCallCount();
    for (int i = 0; i < 60; ++i) {
      const Sprite_case& c = kSprites[i % std::size(kSprites)];
      SetBlendState(c.mode, c.param);
      SetDrawTint(c.tint, c.tint, c.tint);
      const float x = float(10 + (i * 37) % 140), y = float(10 + (i * 53) % 100);
      if (as_sprites) {
        DrawImageRotatedF(x, y, 1.0, 0.0, ball, 1);
      } else {
        Vertex2D v[4];
        const float xs[4] = {x - 8, x + 8, x - 8, x + 8}, ys[4] = {y - 8, y - 8, y + 8, y + 8};
        for (int k = 0; k < 4; ++k) {
          v[k].x = xs[k];
          v[k].y = ys[k];
          v[k].u = k % 2 ? 1.0f : 0.0f;
          v[k].v = k / 2 ? 1.0f : 0.0f;
        }
        DrawPrimitiveList(v, 4, kPrimitiveTriangleStrip, ball, 1);
      }
    }
    SetDrawTint(255, 255, 255);
    SetBlendState(kBlendNone, 0);
    pictures[as_sprites] = Target();
  }
  SetSamplingMode(kSampleBilinear);
  EXPECT_EQ(pictures[0], pictures[1]);

  // A batch of zero quads alone reaches the device as nothing at all.
  FlushDrawBatch();
  ResetGlDrawCallCount();
  SetBlendState(kBlendAdd, 255);
  SetDrawTint(0, 0, 0);
  for (int i = 0; i < 29; ++i) DrawImageRotatedF(float(20 + i), 20.0f, 1.0, 0.0, ball, 1);
  FlushDrawBatch();
  EXPECT_EQ(GlDrawCallCount(), 0);
  SetDrawTint(255, 255, 255);
  SetBlendState(kBlendNone, 0);
}

TEST_F(UnchangedPixelsTest, SkippedDrawsMakeNoPixelsInsideTheirRectangleAndOthersStillDo) {
  // A device told to rasterise every draw (for reference pictures) draws the skipped one too.
  for (bool rasterise_all : {false, true}) {
    SetGlRasterisesSkippedDraws(rasterise_all);
    Paint_varied_target();
    const std::vector<uint8_t> before = Target();
    ResetGlSkippedDrawCallCount();
    SetRasterisingSkipped(true, 0, 0, 80, 120);
    SetClipRect(0, 0, 80, 120);
    DrawRectangle(0, 0, 160, 120, MakeColorValue(255, 0, 0), 1);  // within: skipped
    SetClipRect(80, 0, 160, 120);
    DrawRectangle(0, 0, 160, 120, MakeColorValue(0, 255, 0), 1);  // outside: drawn
    SetClipRect(0, 0, kScreenWidth, kScreenHeight);
    SetRasterisingSkipped(false);
    const std::vector<uint8_t> after = Target();
    EXPECT_EQ(GlSkippedDrawCallCount(), rasterise_all ? 0 : 1);
    for (int y : {0, 60, 119}) {
      for (int x : {0, 40, 79}) {
        const size_t i = (size_t(y) * 160 + x) * 4;
        if (rasterise_all)
          EXPECT_EQ(after[i], 255) << x << "," << y << " drawn";
        else
          EXPECT_TRUE(std::equal(&after[i], &after[i] + 4, &before[i])) << x << "," << y << " kept";
      }
      const size_t i = (size_t(y) * 160 + 120) * 4;
      EXPECT_EQ(after[i + 1], 255) << "right half drawn at row " << y;
    }
  }
  SetGlRasterisesSkippedDraws(false);
}

}  // namespace
