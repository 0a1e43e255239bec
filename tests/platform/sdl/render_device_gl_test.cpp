// Pixel tests of the OpenGL device: draws into the 640x480 target are read back and checked.
// They run on SDL's offscreen video driver (Mesa), and skip where no GL 3.3 context can be made.
#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdlib>

#include "platform/backend.h"
#include "platform/drawing.h"
#include "platform/drawing_images.h"
#include "platform/drawing_test_files.h"
#include "platform/headless/headless.h"
#include "platform/kit_log.h"
#include "platform/render_backend.h"
#include "platform/sdl/gl_target.h"
#include "platform/window.h"
#include "support/gl_pixel_test.h"

namespace {

using Rgb = std::array<int, 3>;
// A quarter turn in radians, the angle the rotation cases use for a clockwise 90°.
constexpr double kHalfPi = 1.57079632679489661923;

class DrawingPixelTest : public GlPixelTest {
 protected:
  // Returns before clearing when the base skipped, as then no GL context exists to draw into.
  void SetUp() override {
    GlPixelTest::SetUp();
    if (IsSkipped()) return;
    ClearDrawTarget();
  }

  // A failed or short read gives -1 in every channel, which no expected colour can match.
  static Rgb At(int x, int y) {
    std::vector<uint8_t> p;
    EXPECT_TRUE(ReadTargetPixels(x, y, 1, 1, p));
    return p.size() == 4 ? Rgb{p[0], p[1], p[2]} : Rgb{-1, -1, -1};
  }
  static void ExpectNear(const Rgb& got, const Rgb& want, int tolerance, const std::string& where) {
    for (int c = 0; c < 3; ++c)
      EXPECT_NEAR(got[c], want[c], tolerance) << where << " channel " << c;
  }
  // Writes the PNG into the test's temporary folder and loads it; the handle stays loaded for the
  // rest of the test.
  int LoadPng(const std::string& name, int w, int h, const std::vector<uint8_t>& rgba) {
    return LoadImageHandle(dir_.Write(name, EncodePng(w, h, rgba)));
  }
  // argb holds alpha in its top byte, so 0x80FF0000 is red at alpha 128.
  int SolidImage(const std::string& name, int w, int h, uint32_t argb) {
    return LoadPng(name, w, h, PixelsOf(w, h, [argb](int, int) { return argb; }));
  }
  // Blending is turned off first so the fill replaces the target instead of mixing with it, and it
  // stays off afterwards.
  static void Fill(int r, int g, int b) {
    SetBlendState(kBlendNone, 0);
    DrawRectangle(0, 0, kScreenWidth, kScreenHeight, MakeColorValue(r, g, b), 1);
  }
  TempDir dir_;
};

TEST_F(DrawingPixelTest, BlendModesParametersAndTheImagesAlpha) {
  const int half_red = SolidImage("red.png", 8, 8, 0x80FF0000);  // alpha 128
  struct Case {
    int mode, param, transparent;
    Rgb want;
  };
  // Worked for alpha mode 128 over grey 100: the image's 128/255 ≈ 0.502 times the parameter's
  // 0.502 gives 0.252, so red is 255 × 0.252 + 100 × 0.748 ≈ 139, and green and blue 100 × 0.748 ≈
  // 75; added at 128, red is 100 + 255 × 0.252 ≈ 164.
  const Case cases[] = {
      {kBlendNone, 0, 1, {178, 50, 50}},   // mode 0 ignores the parameter, keeps the image's alpha
      {kBlendNone, 0, 0, {255, 0, 0}},     // opaque draw
      {kBlendAlpha, 255, 1, {178, 50, 50}},
      {kBlendAlpha, 128, 1, {139, 75, 75}},
      {kBlendAlpha, 305, 1, {178, 50, 50}},    // clamped to 255
      {kBlendAlpha, -45, 1, {100, 100, 100}},  // clamped to 0: nothing shows
      {kBlendAdd, 128, 1, {164, 100, 100}},
      {kBlendAdd, 355, 0, {255, 100, 100}},
  };
  for (const Case& c : cases) {
    Fill(100, 100, 100);
    SetBlendState(c.mode, c.param);
    // With the last argument 0 the image's alpha is ignored, which is why the opaque case shows
    // pure red.
    DrawImageAt(20, 20, half_red, c.transparent);
    ExpectNear(At(23, 23), c.want, 2,
               "mode " + std::to_string(c.mode) + " param " + std::to_string(c.param));
    // The 8 x 8 image drawn at x = 20 covers 20 to 27, so 28 must keep the fill.
    ExpectNear(At(28, 23), {100, 100, 100}, 0, "beside the image");
  }
}

TEST_F(DrawingPixelTest, TintColoursImagesAndShapesAndIsClamped) {
  const int white = SolidImage("white.png", 4, 4, 0xFFFFFFFF);
  // Each channel is the white image scaled by tint/255, which gives the tint itself.
  SetDrawTint(226, 212, 183);
  DrawImageAt(10, 10, white, 1);
  // Out-of-range tint channels clamp: 300 to 255 and -5 to 0, as the rectangle and circle show.
  SetDrawTint(300, -5, 128);
  DrawRectangle(20, 10, 24, 14, MakeColorValue(255, 255, 255), 1);
  DrawCircleShape(40, 12, 3, MakeColorValue(255, 255, 255), 1);
  // Tint is lasting state; it is put back to white so no later draw picks it up.
  SetDrawTint(255, 255, 255);
  ExpectNear(At(11, 11), {226, 212, 183}, 1, "tinted image");
  ExpectNear(At(21, 11), {255, 0, 128}, 1, "tinted rectangle");
  ExpectNear(At(40, 12), {255, 0, 128}, 1, "tinted circle");
}

TEST_F(DrawingPixelTest, ClipIsRightAndBottomExclusiveAndAnEmptyClipDrawsNothing) {
  // Only x 10 to 29 and y 20 to 39 are drawn: the right and bottom bounds are excluded.
  SetClipRect(10, 20, 30, 40);
  DrawRectangle(0, 0, 640, 480, MakeColorValue(255, 255, 255), 1);
  // Left and right are both 50, a zero-width clip, so the full-screen draw leaves nothing.
  SetClipRect(50, 50, 50, 60);
  DrawRectangle(0, 0, 640, 480, MakeColorValue(255, 255, 255), 1);
  // Puts back the full-target clip.
  SetClipRect(0, 0, 640, 480);
  ExpectNear(At(10, 20), {255, 255, 255}, 0, "top-left inside");
  ExpectNear(At(29, 39), {255, 255, 255}, 0, "bottom-right inside");
  ExpectNear(At(30, 39), {0, 0, 0}, 0, "right edge");
  ExpectNear(At(29, 40), {0, 0, 0}, 0, "bottom edge");
  ExpectNear(At(9, 20), {0, 0, 0}, 0, "left of it");
  ExpectNear(At(50, 55), {0, 0, 0}, 0, "zero-width clip");
}

TEST_F(DrawingPixelTest, RotationIsClockwiseAndANegativeScaleTurnsTheImageOver) {
  // Left half red, right half blue.
  const int image = LoadPng("halves.png", 8, 8, PixelsOf(8, 8, [](int x, int) {
                              // An 8 x 8 image with columns 0 to 3 red and 4 to 7 blue.
                              return x < 4 ? 0xFFFF0000u : 0xFF0000FFu;
                            }));
  // Nearest sampling keeps the sampled pixels pure red or blue, so a tolerance of 0 holds.
  SetSamplingMode(kSampleNearest);
  struct Case {
    double scale, angle;
    int red_x, red_y, blue_x, blue_y;
  };
  // Offsets from the draw point (100, 100), which the image is centred on: unscaled, red sits 2
  // left and blue 2 right; at scale 2 the image is 16 wide, so ±7 still falls inside each half; a
  // clockwise quarter turn brings the left half to the top, with y growing downward.
  const Case cases[] = {
      {1.0, 0.0, -2, 0, 2, 0},
      {-1.0, 0.0, 2, 0, -2, 0},      // 180°: red now right
      {1.0, kHalfPi, 0, -2, 0, 2},   // a quarter turn clockwise: the left half goes up
      {2.0, 0.0, -7, 0, 7, 0},
  };
  for (const Case& c : cases) {
    ClearDrawTarget();
    DrawImageRotatedF(100.0f, 100.0f, c.scale, c.angle, image, 1);
    const std::string where = "scale " + std::to_string(c.scale) + " angle " + std::to_string(c.angle);
    ExpectNear(At(100 + c.red_x, 100 + c.red_y), {255, 0, 0}, 0, where + " red");
    ExpectNear(At(100 + c.blue_x, 100 + c.blue_y), {0, 0, 255}, 0, where + " blue");
  }
  ClearDrawTarget();
  // Scale 0 gives the image no area.
  DrawImageRotatedF(100.0f, 100.0f, 0.0, 0.0, image, 1);
  // Left and right edges are both at 200: zero width.
  DrawImageStretched(200, 100, 200, 140, image, 1);
  ExpectNear(At(100, 100), {0, 0, 0}, 0, "scale 0 draws nothing");
  ExpectNear(At(200, 120), {0, 0, 0}, 0, "zero width draws nothing");
  // Stretched to 40 x 20, the red half fills x 300 to 319 and the blue half 320 to 339.
  DrawImageStretched(300, 100, 340, 120, image, 1);
  ExpectNear(At(310, 110), {255, 0, 0}, 0, "stretched left half");
  ExpectNear(At(330, 110), {0, 0, 255}, 0, "stretched right half");
}

TEST_F(DrawingPixelTest, RectanglesCirclesLinesAndDots) {
  const int white = MakeColorValue(255, 255, 255);
  // The corners are given bottom-right first; the drawn area is still x 10 to 29, y 20 to 39.
  DrawRectangle(30, 40, 10, 20, white, 1);  // corners reversed
  ExpectNear(At(10, 20), {255, 255, 255}, 0, "reversed corners: first pixel");
  ExpectNear(At(29, 39), {255, 255, 255}, 0, "reversed corners: last pixel");
  ExpectNear(At(30, 40), {0, 0, 0}, 0, "reversed corners: past the end");

  // With the last argument 0 only a one-pixel border is drawn, on rows and columns 100 and 109.
  DrawRectangle(100, 100, 110, 110, white, 0);
  ExpectNear(At(100, 105), {255, 255, 255}, 0, "outline left");
  ExpectNear(At(109, 109), {255, 255, 255}, 0, "outline corner");
  ExpectNear(At(105, 105), {0, 0, 0}, 0, "outline inside");

  // Zero and negative radii both draw nothing.
  DrawCircleShape(200, 200, 0, white, 1);
  DrawCircleShape(200, 200, -5, white, 1);
  ExpectNear(At(200, 200), {0, 0, 0}, 0, "r <= 0 draws nothing");
  // An unfilled circle draws a ring that passes through (310, 300), one radius right of the
  // centre.
  DrawCircleShape(300, 300, 10, white, 0);
  ExpectNear(At(310, 300), {255, 255, 255}, 0, "ring");
  ExpectNear(At(300, 300), {0, 0, 0}, 0, "ring's middle");

  DrawLineSegment(400, 50, 450, 50, MakeColorValue(0, 255, 0), 1);
  ExpectNear(At(420, 50), {0, 255, 0}, 0, "line");
  ExpectNear(At(420, 51), {0, 0, 0}, 0, "one pixel thick");
  DrawDot(500, 60, MakeColorValue(0, 0, 255));
  ExpectNear(At(500, 60), {0, 0, 255}, 0, "dot");
  ExpectNear(At(501, 60), {0, 0, 0}, 0, "beside the dot");

  // The corner (0, 0) is 400 pixels from the centre, well inside the radius, so a circle this big
  // must still be drawn rather than dropped.
  DrawCircleShape(320, 240, 1500, MakeColorValue(9, 9, 9), 1);  // far beyond the screen
  ExpectNear(At(0, 0), {9, 9, 9}, 0, "huge circle covers the corner");
}

TEST_F(DrawingPixelTest, ACaptureHoldsOnlyWhatWasDrawnBeforeIt) {
  const int capture = MakeDrawableImage(20, 20, 0);
  DrawRectangle(5, 5, 10, 10, MakeColorValue(255, 0, 0), 1);  // still in the batch
  // The capture has to send the batched red rectangle first, or the image would miss it.
  ASSERT_EQ(CaptureDrawTarget(5, 5, 25, 25, capture), 0);
  DrawRectangle(0, 0, 40, 40, MakeColorValue(0, 0, 255), 1);
  // Image pixel (0, 0) came from target (5, 5): image 4 maps to target 9, the rectangle's last
  // pixel, and image 5 to target 10, outside it.
  DrawImageAt(100, 100, capture, 0);
  ExpectNear(At(100, 100), {255, 0, 0}, 0, "drawn before the capture");
  ExpectNear(At(104, 104), {255, 0, 0}, 0, "its last pixel");
  ExpectNear(At(105, 105), {0, 0, 0}, 0, "black at capture time, blue only later");

  // Off the target's edge: the part inside lands where it belongs in the image.
  const int edge = MakeDrawableImage(20, 20, 0);
  // Only target pixels 0 to 9 exist in this region; they land at image 10 to 19, and the rest of
  // the image stays as it was made.
  ASSERT_EQ(CaptureDrawTarget(-10, -10, 10, 10, edge), 0);
  DrawImageAt(200, 200, edge, 0);
  // Image (5, 5) lay at target (-5, -5), off the target.
  ExpectNear(At(205, 205), {0, 0, 0}, 0, "never captured");
  // Image (15, 15) came from target (5, 5), blue by then.
  ExpectNear(At(215, 215), {0, 0, 255}, 0, "captured blue");
}

TEST_F(DrawingPixelTest, ASubImageDrawsAfterItsParentIsReleased) {
  DrawRectangle(0, 0, 10, 10, MakeColorValue(255, 0, 0), 1);
  DrawRectangle(10, 0, 20, 10, MakeColorValue(0, 255, 0), 1);
  const int capture = MakeDrawableImage(20, 10, 0);
  ASSERT_EQ(CaptureDrawTarget(0, 0, 20, 10, capture), 0);
  // The right half of the capture, x 10 to 19, which is green.
  const int right = MakeSubImageHandle(10, 0, 10, 10, capture);
  // The parent is released first; the draw below shows that the sub-image still has its pixels.
  ASSERT_EQ(ReleaseImageHandle(capture), 0);
  DrawImageAt(300, 300, right, 0);
  ExpectNear(At(300, 300), {0, 255, 0}, 0, "the sub-image's own part");
  ExpectNear(At(309, 309), {0, 255, 0}, 0, "its last pixel");
  ExpectNear(At(310, 300), {0, 0, 0}, 0, "no more than the sub-image");
  // One texture stays alive for the sub-image and goes once it too is released.
  EXPECT_EQ(LiveTextureCount(), 1);
  ReleaseImageHandle(right);
  EXPECT_EQ(LiveTextureCount(), 0);
}

TEST_F(DrawingPixelTest, StripCellsRunLeftToRightThenDown) {
  const uint32_t colours[4] = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFF00};
  // Writes strip.png; the handle is released at once, since only the file is needed.
  const int path_handle = LoadPng("strip.png", 8, 8, PixelsOf(8, 8, [&](int x, int y) {
                                    // Cell index (y / 4) × 2 + x / 4: red top left, green top
                                    // right, blue bottom left, yellow bottom right.
                                    return colours[(y / 4) * 2 + x / 4];
                                  }));
  ReleaseImageHandle(path_handle);
  int cells[4];
  ASSERT_EQ(LoadImageStrip(dir_.File("strip.png"), 4, 2, 2, 4, 4, cells), 0);
  // The cells go 10 pixels apart from x = 10, so cell 1 being green shows the top row is read
  // before the bottom one.
  for (int i = 0; i < 4; ++i) DrawImageAt(10 + 10 * i, 10, cells[i], 1);
  ExpectNear(At(11, 11), {255, 0, 0}, 0, "cell 0");
  ExpectNear(At(21, 11), {0, 255, 0}, 0, "cell 1");
  ExpectNear(At(31, 11), {0, 0, 255}, 0, "cell 2");
  ExpectNear(At(41, 11), {255, 255, 0}, 0, "cell 3");
  // A cell drawn at 10 covers 10 to 13.
  ExpectNear(At(14, 11), {0, 0, 0}, 0, "a cell is 4 wide");
}

TEST_F(DrawingPixelTest, AFrameThatIsNotClearedKeepsItsPixels) {
  DrawRectangle(50, 50, 60, 60, MakeColorValue(255, 255, 255), 1);
  ASSERT_EQ(PresentFrame(), 0);
  DrawRectangle(70, 50, 80, 60, MakeColorValue(255, 0, 0), 1);
  ASSERT_EQ(PresentFrame(), 0);
  // Presenting does not clear the target, so the white from before both presents remains.
  ExpectNear(At(55, 55), {255, 255, 255}, 0, "two presents later");
  ExpectNear(At(75, 55), {255, 0, 0}, 0, "the next frame's draw");
  // Only an explicit clear blanks it.
  ASSERT_EQ(ClearDrawTarget(), 0);
  ExpectNear(At(55, 55), {0, 0, 0}, 0, "after a clear");
}

TEST_F(DrawingPixelTest, BlurAccumulatesAndStrengthZeroChangesNothing) {
  DrawRectangle(0, 0, 32, 64, MakeColorValue(255, 255, 255), 1);  // a hard edge at x = 32
  const int picture = MakeDrawableImage(64, 64, 0);
  ASSERT_EQ(CaptureDrawTarget(0, 0, 64, 64, picture), 0);
  // The texture's id, taken from the image table, lets the test read texels straight from the
  // texture.
  const TextureId texture = ImageTable().Get(picture)->texture->id;
  std::vector<uint8_t> before, once, twice;
  int w = 0, h = 0;
  ASSERT_TRUE(ReadTexturePixels(texture, w, h, before));

  // Strength 0 must leave every byte as it was.
  ASSERT_EQ(ApplyImageFilter(picture, kImageFilterGauss, 8, 0), 0);
  std::vector<uint8_t> after_zero;
  ASSERT_TRUE(ReadTexturePixels(texture, w, h, after_zero));
  EXPECT_EQ(after_zero, before) << "strength 0";

  ASSERT_EQ(ApplyImageFilter(picture, kImageFilterGauss, 8, 38), 0);
  ASSERT_TRUE(ReadTexturePixels(texture, w, h, once));
  std::vector<uint8_t> reference = before;
  // The same blur done on the CPU to a copy of the texels, with strength 38 passed as 38 / 16 =
  // 2.375; each GPU byte may differ from it by at most 2.
  BlurPixels(reference.data(), 64, 0, 0, 64, 64, 38 / 16.0f);
  for (size_t i = 0; i < once.size(); ++i) ASSERT_NEAR(once[i], reference[i], 2) << "texel byte " << i;

  // Applied again, the blur works on the already blurred texels, so its effect adds up.
  ASSERT_EQ(ApplyImageFilter(picture, kImageFilterGauss, 8, 38), 0);
  ASSERT_TRUE(ReadTexturePixels(texture, w, h, twice));
  // Red byte of column x on row 32, the middle row, at 4 bytes a texel.
  auto red_at = [](const std::vector<uint8_t>& p, int x) { return int(p[(32 * 64 + x) * 4]); };
  // Column 34 lies 2 past the hard edge at 32 and is black before blurring.
  EXPECT_EQ(red_at(before, 34), 0);
  EXPECT_GT(red_at(once, 34), 0) << "the edge spreads";
  EXPECT_GT(red_at(twice, 34), red_at(once, 34)) << "a second pass spreads it further";
  // Column 0 stays full white, so the blur treats samples beyond the image border as copies of the
  // edge texel rather than as black.
  EXPECT_EQ(red_at(twice, 0), 255) << "the rectangle's edge pixels extend outward";
}

TEST_F(DrawingPixelTest, TheWipeMaskRevealsBrightPartsFirst) {
  const int image = SolidImage("white.png", 8, 8, 0xFFFFFFFF);
  std::vector<uint8_t> grey(64);
  // Columns 0 to 3 of the mask are 0 and columns 4 to 7 are 200.
  for (int i = 0; i < 64; ++i) grey[i] = (i % 8) < 4 ? 0 : 200;
  const int mask = LoadWipeMaskImage(dir_.Write("mask.bmp", EncodeGreyBmp(8, 8, grey)));
  ASSERT_GT(mask, 0);
  struct Case {
    int border, width;
    int dark_half, bright_half;
  };
  // Each case gives border and width and the red expected over the 0 and 200 halves: border 255
  // hides both, 100 shows the 200 half fully, 180 with width 40 shows it at half strength (128),
  // and -42 brings even the 0 half up to 196.
  const Case cases[] = {{255, 55, 0, 0}, {100, 55, 0, 255}, {180, 40, 0, 128}, {-42, 55, 196, 255}};
  for (const Case& c : cases) {
    ClearDrawTarget();
    ASSERT_EQ(DrawImageThroughWipeMask(50, 20, image, mask, c.border, c.width), 0);
    const std::string where = "border " + std::to_string(c.border);
    // (51, 21) and (56, 21) are columns 1 and 6 of the image drawn at (50, 20), one in each half
    // of the mask.
    EXPECT_NEAR(At(51, 21)[0], c.dark_half, 2) << where << " dark half";
    EXPECT_NEAR(At(56, 21)[0], c.bright_half, 2) << where << " bright half";
  }
}

TEST_F(DrawingPixelTest, ATriangleStripTakesVertexColoursAndTheImage) {
  const int white = SolidImage("white.png", 4, 4, 0xFFFFFFFF);
  Vertex2D strip[4];
  // The four corners of a 20 x 20 square in strip order, so the two triangles cover it.
  const float xs[4] = {10, 30, 10, 30}, ys[4] = {10, 10, 30, 30};
  for (int i = 0; i < 4; ++i) {
    strip[i].x = xs[i];
    strip[i].y = ys[i];
    // u and v run from 0 to 1 over the square, spanning the whole image.
    strip[i].u = xs[i] > 10 ? 1.0f : 0.0f;
    strip[i].v = ys[i] > 10 ? 1.0f : 0.0f;
    // The red vertex colour times the white image gives pure red.
    strip[i].r = 255;
    strip[i].g = 0;
    strip[i].b = 0;
  }
  ASSERT_EQ(DrawPrimitiveList(strip, 4, kPrimitiveTriangleStrip, white, 1), 0);
  // (12, 28) is in the lower-left triangle and (28, 12) in the upper-right one.
  ExpectNear(At(12, 28), {255, 0, 0}, 0, "first triangle");
  ExpectNear(At(28, 12), {255, 0, 0}, 0, "second triangle");
  ExpectNear(At(31, 12), {0, 0, 0}, 0, "outside");
}

TEST_F(DrawingPixelTest, SpritesBatchUntilTheStateChanges) {
  const int a = SolidImage("a.png", 4, 4, 0xFFFFFFFF);
  const int b = SolidImage("b.png", 4, 4, 0xFFFFFFFF);
  // Flushes whatever earlier draws left pending, so the count covers only the draws that follow.
  FlushDrawBatch();
  ResetGlDrawCallCount();
  // One hundred rotated copies of one image make a single draw call.
  for (int i = 0; i < 100; ++i) DrawImageRotatedF(float(i * 5), 100.0f, 1.0, 0.1 * i, a, 1);
  FlushDrawBatch();
  EXPECT_EQ(GlDrawCallCount(), 1) << "one texture, one state";
  ResetGlDrawCallCount();
  for (int i = 0; i < 10; ++i) {
    // Blend mode cycles through 0, 1 and 2, with a different tint on every draw.
    SetBlendState(i % 3, 200);
    SetDrawTint(255, i * 20, 255);
    DrawImageAt(i * 5, 200, a, 1);
  }
  FlushDrawBatch();
  EXPECT_EQ(GlDrawCallCount(), 1) << "blends and tints switching one draw to the next stay one batch";
  ResetGlDrawCallCount();
  // Texture a to b, then b transparent to opaque, then a new clip: four batches.
  DrawImageAt(0, 300, a, 1);
  DrawImageAt(0, 300, b, 1);
  DrawImageAt(0, 300, b, 0);
  SetClipRect(0, 0, 100, 100);
  DrawImageAt(0, 0, b, 0);
  FlushDrawBatch();
  EXPECT_EQ(GlDrawCallCount(), 4) << "a texture, opacity or clip change starts a batch";
  // Quads wholly outside the clip are not sent at all.
  ResetGlDrawCallCount();
  // With the clip at 0 to 99, an image at x = 100 is wholly outside.
  DrawImageAt(100, 0, a, 0);
  // Rotated by 0.3, the 4 x 4 image reaches 2 × (cos 0.3 + sin 0.3) ≈ 2.5 pixels either side of
  // its centre, so centred at -3 its right edge is about -0.5, outside the clip; centred at -1 it
  // reaches about 1.5, inside.
  DrawImageRotatedF(-3.0f, 50.0f, 1.0, 0.3, a, 0);
  FlushDrawBatch();
  EXPECT_EQ(GlDrawCallCount(), 0);
  DrawImageRotatedF(-1.0f, 50.0f, 1.0, 0.3, a, 0);  // a corner reaches inside
  FlushDrawBatch();
  EXPECT_EQ(GlDrawCallCount(), 1);
  // Puts back the full-target clip.
  SetClipRect(0, 0, 640, 480);
}

// Every blend the game uses, with tints, parameters and partly transparent images, drawn by turns in
// one batch (one more for the opaque draws), gives the pixels of straight-alpha blending (colour x alpha over the target, or added
// to it) within one unit per channel.
TEST_F(DrawingPixelTest, EveryBlendModeGivesStraightAlphaPixelsWithinOneUnit) {
  struct Case {
    int mode, param, transparent;
    uint32_t argb;
    int tint[3];
  };
  const Case cases[] = {
      {kBlendNone, 0, 1, 0xFFC85A1E, {255, 255, 255}},  {kBlendNone, 0, 1, 0x80C85A1E, {255, 200, 100}},
      {kBlendNone, 0, 0, 0x80C85A1E, {255, 255, 255}},  {kBlendNone, 0, 0, 0xFFC85A1E, {90, 255, 30}},
      {kBlendAlpha, 255, 1, 0x80C85A1E, {255, 255, 255}}, {kBlendAlpha, 77, 1, 0xC0FF10A0, {200, 150, 255}},
      {kBlendAlpha, 200, 1, 0x10F0F0F0, {255, 255, 255}}, {kBlendAlpha, 130, 0, 0xFF3C78B4, {255, 128, 64}},
      {kBlendAdd, 255, 1, 0x80C85A1E, {255, 255, 255}},   {kBlendAdd, 99, 1, 0xE0FFFFFF, {30, 220, 140}},
      {kBlendAdd, 180, 0, 0xFF3C78B4, {255, 255, 255}},   {kBlendAdd, 255, 1, 0x03FFFFFF, {255, 255, 255}},
  };
  const Rgb under = {60, 110, 160};
  Fill(under[0], under[1], under[2]);
  // The fill is sent before the count is reset, so only the case draws are counted.
  FlushDrawBatch();
  // One sheet of 4x4 cells, one per case, so that the draws can share a texture.
  const int count = int(std::size(cases));
  // All four columns of cell i carry cases[i].argb.
  const int sheet = LoadPng("cells.png", 4 * count, 4, PixelsOf(4 * count, 4, [&](int x, int) {
                              return cases[x / 4].argb;
                            }));
  std::vector<int> images;
  // Sub-images of one sheet share its texture, so a texture change cannot split the batch.
  for (int i = 0; i < count; ++i) images.push_back(MakeSubImageHandle(4 * i, 0, 4, 4, sheet));
  // Nearest sampling keeps each cell's colour from bleeding into its neighbours.
  SetSamplingMode(kSampleNearest);
  ResetGlDrawCallCount();
  // All transparent draws come first, then the opaque ones, since a change of opacity starts a new
  // batch.
  for (int transparent : {1, 0})
    for (int i = 0; i < count; ++i) {
      const Case& c = cases[i];
      if (c.transparent != transparent) continue;
      SetBlendState(c.mode, c.param);
      SetDrawTint(c.tint[0], c.tint[1], c.tint[2]);
      DrawImageAt(10 + 10 * i, 10, images[i], c.transparent);
    }
  FlushDrawBatch();
  EXPECT_EQ(GlDrawCallCount(), 2) << "one batch each for the transparent and the opaque draws";
  SetDrawTint(255, 255, 255);
  for (size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    const double image_alpha = c.transparent ? (c.argb >> 24) / 255.0 : 1.0;
    // The parameter scales alpha only in the alpha and add modes. Worked: mode alpha 77 with
    // 0xC0FF10A0 and red tint 200 gives 192/255 × 77/255 ≈ 0.227, and red 200 × 0.227 + 60 × 0.773
    // ≈ 92.
    const double alpha = image_alpha * (c.mode == kBlendNone ? 1.0 : c.param / 255.0);
    Rgb want;
    for (int ch = 0; ch < 3; ++ch) {
      // Shifts of 16, 8 and 0 pick red, green and blue from the ARGB value, each scaled by its
      // tint channel.
      const double colour = ((c.argb >> (16 - 8 * ch)) & 0xFF) * c.tint[ch] / 255.0;
      const double out = c.mode == kBlendAdd ? under[ch] + colour * alpha : colour * alpha + under[ch] * (1 - alpha);
      // Added results above 255 clamp there, as the target's bytes do.
      want[ch] = static_cast<int>(std::lround(std::min(out, 255.0)));
    }
    // 11 + 10i lies inside the 4 x 4 draw at 10 + 10i.
    ExpectNear(At(11 + 10 * int(i), 11), want, 1, "case " + std::to_string(i));
  }
}

TEST_F(DrawingPixelTest, AnErrorLeftByAnotherGlCallFailsNoLaterOperation) {
  // The frame loop ends the game when a clear or a present fails.
  const auto leave_an_error = [] { glEnable(0x7FFF); };  // GL_INVALID_ENUM, kept until read
  leave_an_error();
  // The clear still reports success although an error was pending from the glEnable call.
  EXPECT_EQ(ClearDrawTarget(), 0);
  EXPECT_EQ(LastLogText(), L"OpenGL error 0x500 from an earlier call") << "not lost: it goes to the kit's log";
  leave_an_error();
  // Making an image is not failed by the pending error either.
  EXPECT_GT(MakeDrawableImage(8, 8, 0), 0);
  const int capture = MakeDrawableImage(8, 8, 0);
  leave_an_error();
  EXPECT_EQ(CaptureDrawTarget(0, 0, 8, 8, capture), 0);
  leave_an_error();
  EXPECT_EQ(PresentFrame(), 0);
}

TEST_F(DrawingPixelTest, PresentLetterboxesTheTarget) {
  DrawRectangle(0, 0, 640, 480, MakeColorValue(255, 255, 255), 1);
  // The 480 rows fit 240 at half scale, so the picture is 320 wide and centred at x 160 to 479,
  // leaving x 100 in the left bar.
  ASSERT_EQ(RenderPresentTarget(640, 240, false), 0);  // half height: a 320x240 picture in the middle
  uint8_t bar[4] = {}, picture[4] = {};
  // Framebuffer 0 is the window, not the draw target.
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  glReadPixels(100, 120, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, bar);
  glReadPixels(320, 120, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, picture);
  EXPECT_EQ(bar[0], 0);
  EXPECT_EQ(picture[0], 255);
}

TEST_F(DrawingPixelTest, PixelExactPresentShowsWholePixelsAtAWholeScale) {
  // Columns alternating red and blue. The window is a little over twice the target, so pixel-exact
  // scaling shows each column as two whole window columns inside a 10-pixel bar; smooth scaling
  // fills the width and blends neighbouring columns. Only the window's lower-left 640x480 exists
  // here, which is enough to see both.
  for (int x = 0; x < kScreenWidth; ++x)
    DrawRectangle(x, 0, x + 1, kScreenHeight, x % 2 ? MakeColorValue(0, 0, 255) : MakeColorValue(255, 0, 0), 1);
  auto window_row = [](int y) {
    std::vector<uint8_t> row(64 * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glReadPixels(0, y, 64, 1, GL_RGBA, GL_UNSIGNED_BYTE, row.data());
    return row;
  };
  // 1300 / 640 ≈ 2.03 and 980 / 480 ≈ 2.04 go down to the whole scale 2, a 1280 x 960 picture with
  // (1300 − 1280) / 2 = 10 pixels of bar on each side.
  ASSERT_EQ(RenderPresentTarget(1300, 980, true), 0);  // scale 2, picture at (10, 10)
  std::vector<uint8_t> row = window_row(200);
  std::string want, got;  // one letter per window column: k black, r red, b blue, ? anything else
  auto letter = [](const uint8_t* p) {
    if (p[0] == 0 && p[2] == 0) return 'k';
    if (p[0] == 255 && p[2] == 0) return 'r';
    return p[0] == 0 && p[2] == 255 ? 'b' : '?';
  };
  for (int x = 0; x < 64; ++x) {
    // Window column x shows target column (x − 10) / 2: x = 12 gives column 1, which is blue.
    want += x < 10 ? 'k' : ((x - 10) / 2) % 2 ? 'b' : 'r';
    got += letter(&row[x * 4]);
  }
  EXPECT_EQ(got, want);
  // Smooth scaling uses the smaller factor, 1300 / 640 ≈ 2.03, across the full width, so the
  // picture starts at column 0.
  ASSERT_EQ(RenderPresentTarget(1300, 980, false), 0);  // scale 2.03, full width
  row = window_row(200);
  EXPECT_GT(row[0] + row[2], 0) << "no bar";
  int blended = 0;
  // A pixel with both red and blue above 20 counts as a mix of two columns.
  for (int x = 0; x < 64; ++x) blended += row[x * 4] > 20 && row[x * 4 + 2] > 20;
  EXPECT_GT(blended, 10) << "smooth scaling mixes neighbouring columns";
}

}  // namespace
