// Model drawing on the OpenGL device (SDL's offscreen driver): placement under the camera and the
// projection centre, depth against order and passes, captures, fog, opacity, tint, blend, clip and
// textures. Each test reads the target back.
#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "model_writer/model_writer.h"
#include "platform/drawing.h"
#include "platform/drawing_3d.h"
#include "platform/drawing_images.h"
#include "platform/drawing_test_files.h"
#include "platform/sdl/gl_target.h"
#include "platform/window.h"
#include "support/gl_pixel_test.h"

namespace {

using Rgb = std::array<int, 3>;

class ModelPixelTest : public GlPixelTest {
 protected:
  void SetUp() override {
    GlPixelTest::SetUp();
    if (IsSkipped()) return;
    ClearDrawTarget();
  }
  // A flat square facing the camera (x-y), lit by its emission alone, in one colour.
  int Square(const std::string& name, float size, Rgb colour, const std::string& texture = "", float repeat = 1) {
    model_writer::Object o;
    model_writer::AddPlateXY(o, size, size, 0, 0, repeat);
    model_writer::Model m = model_writer::Single(texture, o, 1.0f);
    m.materials[0].dif = m.materials[0].amb = 0;
    for (int c = 0; c < 3; ++c) m.materials[0].colour[c] = colour[c] / 255.0f;
    const std::string text = model_writer::Write(m);
    const int h = LoadModelHandle(dir_.Write(name, std::vector<uint8_t>(text.begin(), text.end())));
    EXPECT_GT(h, 0) << name;
    return h;
  }
  static void Put(int model, float x, float y, float z) {
    SetModelPosition(model, {x, y, z});
    DrawModelHandle(model);
  }
  static Rgb At(int x, int y) {
    std::vector<uint8_t> p;
    EXPECT_TRUE(ReadTargetPixels(x, y, 1, 1, p));
    return p.size() == 4 ? Rgb{p[0], p[1], p[2]} : Rgb{-1, -1, -1};
  }
  static void ExpectNear(const Rgb& got, const Rgb& want, int tolerance, const std::string& where) {
    for (int c = 0; c < 3; ++c) EXPECT_NEAR(got[c], want[c], tolerance) << where << " channel " << c;
  }
  // The centre of the pixels brighter than half, in pixel-centre coordinates.
  static std::array<double, 2> Centre() {
    std::vector<uint8_t> p;
    EXPECT_TRUE(ReadTargetPixels(0, 0, kScreenWidth, kScreenHeight, p));
    double sx = 0, sy = 0;
    int n = 0;
    for (int y = 0; y < kScreenHeight; ++y)
      for (int x = 0; x < kScreenWidth; ++x)
        if (p[(size_t(y) * kScreenWidth + x) * 4] > 128) {
          sx += x + 0.5;
          sy += y + 0.5;
          ++n;
        }
    EXPECT_GT(n, 0);
    return {n ? sx / n : -1, n ? sy / n : -1};
  }
  TempDir dir_;
};

TEST_F(ModelPixelTest, PlacementFollowsTheCameraAndTheProjectionCentre) {
  const int square = Square("white.mqo", 20, {255, 255, 255});
  struct Case {
    const char* what;
    Vec3 camera_angles;  // vertical, horizontal, twist
    float cx, cy;
    Vec3 at;
    double x, y;
  } cases[] = {
      {"ahead lands on the centre", {0, 0, 0}, 320, 240, {0, 0, 1000}, 320, 240},
      {"a moved centre", {0, 0, 0}, 200, 100, {0, 0, 1000}, 200, 100},
      {"turned right: the square moves left", {0, 0.1f, 0}, 320, 240, {0, 0, 1000}, 320 - 415.692 * std::tan(0.1), 240},
      {"rolled: right goes up", {0, 0, 1.5707963f}, 320, 240, {100, 0, 1000}, 320, 240 - 41.569},
  };
  for (const Case& c : cases) {
    ClearDrawTarget();
    PlaceCamera({0, 0, 0}, c.camera_angles.x, c.camera_angles.y, c.camera_angles.z);
    SetCameraCentre(c.cx, c.cy);
    Put(square, c.at.x, c.at.y, c.at.z);
    const auto centre = Centre();
    EXPECT_NEAR(centre[0], c.x, 1.0) << c.what;
    EXPECT_NEAR(centre[1], c.y, 1.0) << c.what;
  }
  EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

TEST_F(ModelPixelTest, DepthOrderPassesAndCaptures) {
  const int red = Square("red.mqo", 100, {255, 0, 0});
  const int blue = Square("blue.mqo", 400, {0, 0, 255});
  Put(red, 0, 0, 500);
  Put(blue, 0, 0, 1000);
  ExpectNear(At(320, 240), {255, 0, 0}, 0, "the near model drawn first wins");
  ExpectNear(At(320, 170), {0, 0, 255}, 0, "the far one around it");
  // A capture right after a model draw holds it.
  const int capture = MakeDrawableImage(4, 4, 0);
  ASSERT_EQ(CaptureDrawTarget(318, 238, 322, 242, capture), 0);
  DrawRectangle(300, 220, 340, 260, MakeColorValue(0, 255, 0), 1);
  ExpectNear(At(320, 240), {0, 255, 0}, 0, "a 2D draw after both covers them");
  DrawImageAt(0, 0, capture, 0);
  ExpectNear(At(1, 1), {255, 0, 0}, 0, "the capture");
  // The next pass keeps the colour (trails) but starts with a clear depth buffer.
  ASSERT_EQ(PresentFrame(), 0);
  Put(blue, 0, 0, 1000);
  ExpectNear(At(320, 240), {0, 0, 255}, 0, "not hidden by the last pass's depth");
  EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

TEST_F(ModelPixelTest, FogOpacityTintBlendAndClip) {
  const int white = Square("white.mqo", 60, {255, 255, 255});
  const int red = Square("red.mqo", 60, {255, 0, 0});
  // White background on the right half, grey at the bottom left.
  DrawRectangle(320, 0, 640, 480, MakeColorValue(255, 255, 255), 1);
  DrawRectangle(0, 240, 320, 480, MakeColorValue(100, 100, 100), 1);
  // Top left: half fogged toward black.
  EnableFog(1);
  SetFogRgb(0, 0, 0);
  SetFogRange(500, 1500);
  Put(white, -200, 120, 1000);  // screen (237, 190)
  EnableFog(0);
  // Top right over white: red at opacity 0.5.
  SetModelOpacity(red, 0.5f);
  Put(red, 200, 120, 1000);  // screen (403, 190)
  SetModelOpacity(red, 1);
  // Bottom left over grey: red added.
  SetBlendState(kBlendAdd, 255);
  Put(red, -200, -120, 1000);  // screen (237, 290)
  SetBlendState(kBlendNone, 0);
  // Bottom right: a white square tinted blue, clipped at x = 403.
  SetDrawTint(0, 0, 255);
  SetClipRect(0, 0, 403, 480);
  Put(white, 200, -120, 1000);  // screen (403, 290)
  SetClipRect(0, 0, 640, 480);
  SetDrawTint(255, 255, 255);
  ExpectNear(At(237, 190), {128, 128, 128}, 2, "half fogged");
  ExpectNear(At(403, 190), {255, 128, 128}, 2, "half opaque over white");
  ExpectNear(At(237, 290), {255, 100, 100}, 1, "added over grey");
  ExpectNear(At(398, 290), {0, 0, 255}, 0, "tinted");
  ExpectNear(At(408, 290), {255, 255, 255}, 0, "clipped away");
  EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

TEST_F(ModelPixelTest, TexturesRepeatAndTheirTransparentTexelsWriteNoDepth) {
  // 2 x 2 checker: white and transparent.
  dir_.Write("checker.png",
             EncodePng(2, 2, PixelsOf(2, 2, [](int x, int y) { return (x + y) % 2 ? 0u : 0xFFFFFFFFu; })));
  const int checker = Square("checker.mqo", 200, {255, 255, 255}, "checker.png", 4);
  const int blue = Square("blue.mqo", 400, {0, 0, 255});
  SetSamplingMode(kSampleNearest);
  Put(checker, 0, 0, 500);  // 200 units at 500: 166 px, 4 repeats of 2 texels: about 21 px a texel
  Put(blue, 0, 0, 1000);
  int white = 0, through = 0;
  for (int x = 240; x < 400; x += 4) {
    const Rgb p = At(x, 240);
    white += p == Rgb{255, 255, 255};
    through += p == Rgb{0, 0, 255};
  }
  EXPECT_GT(white, 10) << "the white texels";
  EXPECT_GT(through, 10) << "the far model through the transparent ones";
  // Repeating: the colour changes at least 7 times across the square (8 texels).
  int changes = 0;
  Rgb last = At(240, 240);
  for (int x = 241; x < 400; ++x) {
    const Rgb p = At(x, 240);
    changes += p != last;
    last = p;
  }
  EXPECT_GE(changes, 7);
  SetSamplingMode(kSampleAnisotropic);
  Put(checker, 0, 0, 2000);
  PresentFrame();
  EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

}  // namespace
